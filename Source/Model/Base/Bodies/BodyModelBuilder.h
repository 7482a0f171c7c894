#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Types/Composite/Mesh.h"
#include "Model/Base/Bodies/BodyModel.h"

namespace Model::Base {

/// Makes a body model from shapes, each of which passes through `Transformation`. The normals of boxes and cylinders
/// point inwards. One thread uses a builder.
///
///     BodyModelBuilder builder;
///     builder.Transformation = Matrix4f::Translation(0, 1, 0);
///     builder.AddBox({2, 2, 2});
///     builder.AddCylinder({.End = {0, 3, 0}, .StartDiameter = 0.1f, .EndDiameter = 0.1f, .Segments = 8});
///     Ref<BodyModel> model = builder.Finish();
class BodyModelBuilder {
public:
    /// A round, elliptic or conical tube. Angles are in degrees.
    struct Cylinder {
        Vector3f Start{};
        Vector3f End{};
        float StartDiameter = 0;
        float EndDiameter = 0;
        float SweepGap = 0;         ///< The share of the full turn that is left out.
        float Squash = 0;           ///< The share by which the section is flattened.
        bool OpenStart = false;     ///< No cap.
        bool OpenEnd = false;       ///< No cap.
        bool SoftStartRing = false; ///< The rim is not drawn as edges.
        bool SoftEndRing = false;   ///< The rim is not drawn as edges.
        std::uint32_t Segments = 0;
        float StartCutAngle = 0; ///< The mitre of the start face.
        float EndCutAngle = 0;   ///< The mitre of the end face.
        float Rotation = 0;      ///< Of the section, about the tube's axis.
        bool SideWalls = false;  ///< Closes the sides of a sweep gap.
    };

    static constexpr std::uint8_t AllQuadEdges = 0b1111;

    /// Applies to the positions and normals of the shapes that follow. A mirror keeps their winding.
    Matrix4f Transformation;

    BodyModelBuilder() = default;

    /// Goes on with a model that nobody else holds, such as a clone.
    explicit BodyModelBuilder(Ref<BodyModel> model) : m_model(std::move(model)) {}

    BodyModelBuilder(const BodyModelBuilder&) = delete;
    BodyModelBuilder& operator=(const BodyModelBuilder&) = delete;

    void AddTriangle(BodyModel::Triangle triangle);

    /// A triangle with its face's normal at every corner.
    void AddFlatTriangle(const std::array<Vector3f, 3>& corners, const std::array<Vector2f, 3>& textureCoordinates,
                         std::uint8_t edgeBits);

    /// Two flat triangles. Bit e of `edgeBits` draws the side from corner e to the next.
    void AddQuad(const std::array<Vector3f, 4>& corners, const std::array<Vector2f, 4>& textureCoordinates,
                 std::uint8_t edgeBits = AllQuadEdges);

    /// A parallelogram of cells with every grid line drawn. Mind that the counts come in the opposite order.
    void AddGrid(const Vector3f& origin, const Vector3f& sideA, const Vector3f& sideB, std::uint32_t cellsAlongB,
                 std::uint32_t cellsAlongA);

    /// Centred on the origin. With a size of 0 on an axis it is a single face.
    void AddBox(const Vector3f& size);

    void AddCylinder(const Cylinder& cylinder);

    /// The triangles alone, without their materials and without the lines.
    void AddBodyModel(const BodyModel& source);

    void AddMesh(const Core::Types::Composite::Mesh& mesh);

    /// Hides the edges between triangles that lie in one plane.
    void EdgeRefine();

    /// Hides each edge that two triangles share when they face the same way, or opposite ways, within `maximumAngle`
    /// radians. The model must be finished afterwards.
    static void EdgeRefine(BodyModel& model, float maximumAngle);

    // These three do not pass through `Transformation`.
    void SetAssemblyCenter(const Vector3f& center);
    void AddAssemblyPoint(const Vector3f& position, const Vector3f& direction);
    void AddAssemblyLine(const Vector3f& start, const Vector3f& end);

    /// Hands out the finished model. Later shapes are ignored, and nothing else may be called.
    Ref<BodyModel> Finish();

private:
    Ref<BodyModel> m_model = MakeRef<BodyModel>();
};

} // namespace Model::Base
