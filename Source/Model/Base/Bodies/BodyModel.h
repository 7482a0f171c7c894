#pragma once

#include "Core/Types/Composite/Polygon3f.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Bodies/Line.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Model::Base {

class Project;

/// The geometry of something solid, in metres: unindexed triangles in material blocks, coloured lines, and the places
/// where trusses join. Normals and windings may face either way.
///
/// One owner builds a model and finishes it. From then on it never changes, and any thread may read it.
class BodyModel final : public Core::ReferenceCounted {
public:
    /// The material of a run of triangles.
    struct PolygonBlock {
        Core::Types::Color Color{200, 200, 200};
        Ref<ImageStoredImage> Texture;
        float Smoothness = 0.2f;
        float Metallic = 0;
        std::uint32_t TriangleCount = 0;

        /// The nil identity when there is no texture.
        Uuid GetTextureId() const;

        static std::optional<PolygonBlock> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                         ImageStore* images);
        void WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const;
    };

    struct Triangle {
        Core::Types::Composite::Polygon3f Polygon;
        std::array<Vector2f, 3> TextureCoordinates{};
        std::uint8_t EdgeBits = 0; ///< Bit e is set when the edge from corner e to the next is drawn.
    };

    struct AssemblyPoint {
        Vector3f Position;
        Vector3f Direction;
    };

    struct AssemblyLine {
        Vector3f Start;
        Vector3f End;
    };

    static constexpr std::uint8_t AllEdges = 0b111;

    std::uint32_t Hash = 0;        ///< Of the content as built or read. Readers register the model under it.
    std::uint32_t CurrentHash = 0; ///< Of the content with its blocks merged. Writers refer to the model by it.

    std::vector<PolygonBlock> PolygonBlocks;  ///< In triangle order.
    std::vector<Vector3f> Positions;          ///< Three for each triangle.
    std::vector<Vector3f> Normals;            ///< One for each position.
    std::vector<Vector2f> TextureCoordinates; ///< One for each position.
    std::vector<std::uint8_t> EdgeFlags;      ///< For each position, 1 when the edge to the next corner is drawn.
    std::vector<Line> Lines;

    // Worked out by `Finish`.
    std::vector<std::uint32_t> EdgeIndices; ///< Two indices of positions for each drawn edge.
    Vector3f Center;                        ///< Of the axis-aligned bounds.
    float Radius = 0;                       ///< Half the diagonal of those bounds.

    // Neither hashed nor stored.
    Vector3f AssemblyCenter;
    std::vector<AssemblyPoint> AssemblyPoints;
    std::vector<AssemblyLine> AssemblyLines;

    std::size_t GetTriangleCount() const { return Positions.size() / 3; }
    Triangle GetTriangle(std::size_t index) const;

    /// Extends the last block when it has this texture, and else opens a new one.
    void AddTriangle(const Triangle& triangle, Ref<ImageStoredImage> texture = nullptr);

    /// Hashes the model, merges blocks of equal material, and works out the bounds and the edge indices.
    void Finish();

    /// Files refer to models by this value, so it must never change. It leaves out smoothness and metallic.
    std::uint32_t ComputeHash() const;

    /// A copy whose textures belong to `project`, which may be null. Its blocks get the default finish.
    Ref<BodyModel> Clone(Project* project) const;

    /// A finished model of one block's triangles alone, in the default material.
    Ref<BodyModel> ExtractBlock(std::size_t blockIndex) const;

    /// The readers give a finished model, or null with the context's error flag set. `project` may be null.
    static Ref<BodyModel> ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project);
    static Ref<BodyModel> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);

    /// False, with no element left behind, when the context's error flag is set.
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent, const String& name) const;
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;

private:
    void AppendCorners(const Triangle& triangle);
    void AppendTriangles(const BodyModel& source, std::size_t first, std::size_t count);

    void ConsolidateBlocks();
    void ComputeBounds();
    void BuildEdgeIndices();

    void ReadLegacyPolygons(StreamingContext& context, const BlockTree& element, ImageStore* images);
    bool IsConsistent() const;
    Ref<BodyModel> FinishReading(StreamingContext& context);
};

} // namespace Model::Base
