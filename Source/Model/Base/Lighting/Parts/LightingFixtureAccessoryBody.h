#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Bodies/Body.h"

#include <array>

namespace Model::Base {

/// The generated solid of the accessory on a fixed fixture's front. The beam leaves it along -y. Set the fields and
/// call `Rebuild`, all under the document write lock. None of it is stored.
class LightingFixtureAccessoryBody final : public Body {
public:
    enum class Kinds : std::int32_t {
        None = 0,
        TopHat = 1,
        HalfHat = 2,
        ColorExtender = 3,
        Barndoors = 4,
        SoftBox = 5
    };

    explicit LightingFixtureAccessoryBody(Project* project) : Body(project) {}

    Kinds AccessoryKind = Kinds::None;
    Color BodyColor;
    Vector3f Position;             ///< The centre of the fixture's front, in the space of its part.
    float Width = 0;               ///< Of the aperture along x, in metres.
    float Height = 0;              ///< Of the aperture along z, in metres.
    std::array<float, 4> Depths{}; ///< Of the barndoors' leaves, from 0 (open) to 1.
    float Angle = 0;               ///< Of the barndoors about the beam, in degrees.

    /// Takes the model that the fields describe, which equal accessories of the project share.
    void Rebuild();

private:
    std::uint32_t GetParameterHash() const;
    void AddShapes(BodyModelBuilder& builder) const;
    void AddHat(BodyModelBuilder& builder, bool isHalf) const;
    void AddBarndoors(BodyModelBuilder& builder) const;
    void AddSoftBox(BodyModelBuilder& builder) const;
};

} // namespace Model::Base
