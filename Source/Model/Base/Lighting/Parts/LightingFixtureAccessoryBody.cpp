/*
 * Builds the geometry of a fixture accessory from its kind, size, position and leaf settings.
 * Rebuild hashes these parameters and asks for a stored model under that hash, handing over
 * AddShapes to build one when needed. AddShapes places the builder and passes on to one shape
 * method for the kind. A parameter that alters a shape therefore has to enter the hash too, or a
 * model of other proportions could be found for it.
 */
#include "Model/Base/Lighting/Parts/LightingFixtureAccessoryBody.h"

#include "Core/Types/Angles.h"
#include "Core/Types/Hash.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Lighting/Parts/LightingFixtureBody.h"

namespace Model::Base {

namespace {

using SheetCorners = std::array<Vector3f, 4>;

void AddSheet(BodyModelBuilder& builder, const SheetCorners& corners) {
    constexpr std::uint8_t AllButTheDiagonal = 0b011;
    // Both triangles are listed so that their third edge is the diagonal between corners 2 and 0.
    // The mask has bits for the first two edges only, which keeps that inner edge out.
    builder.AddFlatTriangle({corners[0], corners[1], corners[2]}, {}, AllButTheDiagonal);
    builder.AddFlatTriangle({corners[2], corners[3], corners[0]}, {}, AllButTheDiagonal);
}

/// In radians: 40 degrees outwards when open, and 30 inwards when closed.
float GetHingeAngle(float depth) {
    // Depth 0 gives 40 degrees, 1 gives -30, and the leaf hangs straight down at 4/7.
    return Core::Types::ToRadians(40 - 70 * depth);
}

} // namespace

void LightingFixtureAccessoryBody::Rebuild() {
    const auto addShapes = [this](BodyModelBuilder& builder) { AddShapes(builder); };
    StoredModel.Set(StoredBodyModel::FindOrBuild(GetParameterHash(), GetProject(), addShapes), WithoutUndo);
}

std::uint32_t LightingFixtureAccessoryBody::GetParameterHash() const {
    std::uint32_t hash = BodyParameterHashSeed;
    // Feeds the words one by one from left to right, so their order is part of the result.
    const auto feed = [&hash](const auto&... words) { (Core::Types::SuperFastHashAccumulate(hash, words), ...); };
    feed(AccessoryKind, BodyColor, Position.x, Position.y, Position.z, Width, Height);
    feed(Depths[0], Depths[1], Depths[2], Depths[3], Angle);
    return hash;
}

void LightingFixtureAccessoryBody::AddShapes(BodyModelBuilder& builder) const {
    builder.Transformation = Matrix4f::Translation(Position);
    switch (AccessoryKind) {
    case Kinds::TopHat:
    case Kinds::ColorExtender: return AddHat(builder, false);
    case Kinds::HalfHat: return AddHat(builder, true);
    case Kinds::Barndoors: return AddBarndoors(builder);
    case Kinds::SoftBox: return AddSoftBox(builder);
    case Kinds::None: return;
    }
}

void LightingFixtureAccessoryBody::AddHat(BodyModelBuilder& builder, bool isHalf) const {
    // Serves as both diameter and length: an opening of 0.2 by 0.3 gives a hat 0.34 wide that
    // reaches 0.34 down along -y.
    const float size = std::max(Width, Height) + 0.04f;
    // Half a hat takes half the segments, so its facets are as wide as those of a full one.
    builder.AddCylinder({.End = {0, -size, 0},
                         .StartDiameter = size,
                         .EndDiameter = size,
                         .SweepGap = isHalf ? 0.5f : 0,
                         .OpenStart = true,
                         .OpenEnd = true,
                         .Segments = isHalf ? 5u : 10u,
                         .Rotation = isHalf ? 180.0f : 0,
                         .SideWalls = !isHalf});
}

void LightingFixtureAccessoryBody::AddBarndoors(BodyModelBuilder& builder) const {
    // Taken once before the leaves, because each leaf overwrites the transformation of the
    // builder.
    const Matrix4f frame = builder.Transformation * Matrix4f::RotationY(Core::Types::ToRadians(-Angle));
    const auto addLeaf = [&](const SheetCorners& leaf, const Matrix4f& swing, const Vector3f& hinge) {
        // A leaf is drawn with its hinge edge through the origin, so it must swing before it is
        // moved to its hinge.
        builder.Transformation = swing * Matrix4f::Translation(hinge) * frame;
        AddSheet(builder, leaf);
    };

    // The leaves across x flare, and the other two taper so that they fold between them.
    const float reach = -0.8f * Height;
    // The first two corners lie on the hinge. This pair widens from Width to 1.3 times Width, the
    // other narrows from Height to 0.7 times Height.
    const SheetCorners flared{
        {{-Width / 2, 0, 0}, {Width / 2, 0, 0}, {0.65f * Width, reach, 0}, {-0.65f * Width, reach, 0}}};
    const SheetCorners tapered{
        {{0, 0, -Height / 2}, {0, 0, Height / 2}, {0, reach, 0.35f * Height}, {0, reach, -0.35f * Height}}};
    // Depths run around the opening: -z, -x, +z, +x. Opposite leaves take opposite signs so that
    // both open outwards.
    addLeaf(flared, Matrix4f::RotationX(GetHingeAngle(Depths[0])), {0, 0, -Height / 2});
    addLeaf(flared, Matrix4f::RotationX(-GetHingeAngle(Depths[2])), {0, 0, Height / 2});
    addLeaf(tapered, Matrix4f::RotationZ(-GetHingeAngle(Depths[1])), {-Width / 2, 0, 0});
    addLeaf(tapered, Matrix4f::RotationZ(GetHingeAngle(Depths[3])), {Width / 2, 0, 0});
}

void LightingFixtureAccessoryBody::AddSoftBox(BodyModelBuilder& builder) const {
    // Each ring is given by its corner at +x and +z.
    const Vector3f rings[] = {{Width / 2, 0, Height / 2},
                              {1.05f * Width, -0.235f * (Width + Height), 1.05f * Height},
                              {1.335f * Width, -0.47f * (Width + Height), 1.335f * Height}};
    constexpr Vector3f Corners[] = {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}};

    // Multiplying by the signs puts the ring corner in each quadrant, and the 1 for y keeps its
    // depth. The remainder joins the last corner to the first. Four sides of two bands make eight
    // sheets, and the ends stay open.
    for (std::size_t side = 0; side < std::size(Corners); ++side) {
        const Vector3f& from = Corners[side];
        const Vector3f& to = Corners[(side + 1) % std::size(Corners)];
        for (std::size_t ring = 0; ring + 1 < std::size(rings); ++ring)
            AddSheet(builder, {rings[ring] * from, rings[ring + 1] * from, rings[ring + 1] * to, rings[ring] * to});
    }
}

} // namespace Model::Base
