#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Bodies/Body.h"

namespace Model::Base {

/// The solid that is drawn for one part of a lighting fixture: a stored model, or one generated from a few sizes and
/// shared by all equal bodies of the project. It never changes, so any thread may read its fields.
class LightingFixtureBody final : public Body {
public:
    /// The generated shapes. An unknown code gives a box.
    enum class BodyModels : std::int32_t {
        Box = 0,
        Cylinder = 1,
        TaperedCylinder = 2, ///< It narrows to a cone at the back.
        Profile = 20,        ///< A lens tube below a lamp house.
        NosedCylinder = 21,  ///< It narrows to a tube of the aperture's width.
        BarrelHead = 100,
        DomedHead = 101, ///< Two thirds of it lie in front of the origin.
        WashHead = 102,  ///< As `DomedHead`, with a wide front.
        Base = 200,      ///< A box with a display and a power connector.
        Yoke = 220,
        HangingBox = 250,
        HangingCylinder = 251,
        OpenFrame = 252, ///< Two plates joined at the back.
        Scanner = 300,   ///< A box along z with a mirror at its end.
    };

    /// The side of a base that has the power connector.
    enum class PowerConnectorLocations : std::int32_t {
        None = 0,
        NegativeZ = 1,
        PositiveX = 2,
        PositiveZ = 3,
        NegativeX = 4
    };

    /// What a file holds of a body, in metres.
    struct Shape {
        BodyModels BodyModel = BodyModels::Box;
        Color BodyColor{48, 48, 48, 0};
        float BodyWidth = 0.3f;          ///< Along x.
        float BodyHeight = 0.3f;         ///< Along z.
        float BodyLength = 0.5f;         ///< Along y, the beam's axis.
        float BodyApertureWidth = 0.25f; ///< Of the lens, or between the arms of a yoke.
    };

    /// Without a `storedGeometry` the model is generated.
    static std::unique_ptr<LightingFixtureBody> Create(Project* project, Ref<StoredBodyModel> storedGeometry,
                                                       const Vector3f& origin,
                                                       PowerConnectorLocations powerConnectorLocation,
                                                       const Shape& shape);

    /// Leaves the body without a model. Use `Create`.
    LightingFixtureBody(Project* project, bool hasStoredGeometry, const Vector3f& origin,
                        PowerConnectorLocations powerConnectorLocation, const Shape& shape);

    const bool HasStoredGeometry;
    const Vector3f Origin; ///< Where the body sits in its part.
    const PowerConnectorLocations PowerConnectorLocation;

    const BodyModels BodyModel;
    const Color BodyColor;
    const float BodyWidth;
    const float BodyHeight;
    const float BodyLength;
    const float BodyApertureWidth;

    // Where light sources emit, in the part's space. Bases, yokes and the hanging shapes have both at (0, 0, 0).
    const Vector3f LowerAnchor;
    const Vector3f UpperAnchor;

    Shape GetShape() const { return {BodyModel, BodyColor, BodyWidth, BodyHeight, BodyLength, BodyApertureWidth}; }

    std::unique_ptr<LightingFixtureBody> Clone(Project* project) const;

    /// The key of the generated model in the project's store.
    std::uint32_t GetBodyParameterHash() const;

    /// Both give null after an error, and the first also for an element that is not called `name`.
    static std::unique_ptr<LightingFixtureBody> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                              const String& name, Project* project,
                                                              const Vector3f& origin,
                                                              PowerConnectorLocations powerConnectorLocation);
    static std::unique_ptr<LightingFixtureBody> ReadStream(StreamingContext& context, StreamReader& reader,
                                                           Project* project, const Vector3f& origin,
                                                           PowerConnectorLocations powerConnectorLocation);

    /// A generated model is never written.
    BlockTree* WriteBlockTree(ProjectSerializationContext& context, const String& name, BlockTree& parent) const;
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;

private:
    void AddShapes(BodyModelBuilder& builder) const;
};

/// The start of the hash of every generated body's parameters.
inline constexpr std::uint32_t BodyParameterHashSeed = 0x0BE80795;

} // namespace Model::Base
