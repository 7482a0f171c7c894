/*
 * Checks a truss shape and passes it to the three family builders, which skip types that are not
 * theirs. Both helpers below end in `AddCylinder`, so facets and side walls are set in one place.
 */
#include "Model/Base/Trusses/TrussGeometry.h"

#include <algorithm>
#include <cmath>

namespace Model::Base::TrussGeometry {
namespace {

constexpr std::uint32_t TubeFacets = 10;

bool IsFinite(const TrussShape& shape) {
    const auto isFinite = [](float value) { return std::isfinite(value); };
    const std::array dimensions = {shape.TubeDiameter, shape.BraceDiameter,     shape.Width, shape.Height, shape.Length,
                                   shape.CircleAngle,  shape.CentreLineDiameter};
    return std::ranges::all_of(dimensions, isFinite) && std::ranges::all_of(shape.ArmLengths, isFinite);
}

} // namespace

void AddTruss(BodyModelBuilder& builder, const TrussShape& shape) {
    // The corner block does not check its lengths itself, so an infinite or NaN value has to stop
    // here.
    if (!IsFinite(shape))
        return;
    AddSection(builder, shape);
    AddAnglePiece(builder, shape);
    AddCornerBlock(builder, shape);
}

void AddTube(BodyModelBuilder& builder, float diameter, BodyModelBuilder::Cylinder tube) {
    // Whatever diameters, facets or side walls the caller put into its copy are overwritten here.
    tube.StartDiameter = tube.EndDiameter = diameter;
    tube.Segments = TubeFacets;
    tube.SideWalls = true;
    builder.AddCylinder(tube);
}

void AddBrace(BodyModelBuilder& builder, const TrussShape& shape, const Vector3f& start, const Vector3f& end) {
    AddTube(
        builder, shape.BraceDiameter,
        {.Start = start, .End = end, .OpenStart = true, .OpenEnd = true, .SoftStartRing = true, .SoftEndRing = true});
}

} // namespace Model::Base::TrussGeometry
