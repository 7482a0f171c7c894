/*
 * Builds a triangular prism from three side lengths and a thickness. MakeTriangular first makes
 * the lengths fit together, then the law of cosines gives the angle at the left corner, from which
 * the apex and the depth follow. Two triangles cover the top and the underside, and addSide adds
 * the three walls.
 */
#include "Model/Wizards/Shapes/Triangle.h"

#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

#include <algorithm>
#include <cmath>

namespace Model::Wizards {
namespace {

struct TriangleSides {
    float Left;
    float Right;
    float Bottom;
};

/// Shortens a side that is longer than the other two together.
TriangleSides MakeTriangular(TriangleSides sides) {
    // These names refer to the by-value copy, so the stored properties keep their values. Sides of
    // 2, 2 and 10 become 2, 2 and 4, a triangle with no area.
    auto& [left, right, bottom] = sides;
    if (bottom > right + left)
        bottom = right + left;
    else if (left > bottom + right)
        left = bottom + right;
    else
        right = std::min(right, bottom + left);
    return sides;
}

} // namespace

void Triangle::ListFields(WizardFields& fields) {
    fields.Add("LeftSide", LeftSide);
    fields.Add("RightSide", RightSide);
    fields.Add("BottomSide", BottomSide);
    fields.Add("Extrusion", Extrusion);
    fields.AddMainMaterial(*Part);
}

std::uint32_t Triangle::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0xAD901C81;
    return HashAll(Seed, LeftSide, RightSide, BottomSide, Extrusion);
}

void Triangle::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    const auto [left, right, bottom] = MakeTriangular({LeftSide.Get(), RightSide.Get(), BottomSide.Get()});
    // Three sides of 2 give 4 / 8 = 0.5 and so 60 degrees. If the left or bottom side is zero, the
    // next line takes 0 and ignores this quotient. The clamp keeps rounding from pushing acos out
    // of its range.
    const float cosine = (bottom * bottom + left * left - right * right) / (2 * left * bottom);
    const float leftAngle = bottom * left == 0 ? 0 : std::acos(std::clamp(cosine, -1.0f, 1.0f));
    const float halfDepth = left * std::sin(leftAngle) / 2;

    const Vector3f leftCorner(-bottom / 2, 0, halfDepth);
    const Vector3f rightCorner(bottom / 2, 0, halfDepth);
    const Vector3f apex(-bottom / 2 + left * std::cos(leftAngle), 0, -halfDepth);
    const float thickness = Extrusion.Get();
    const Vector3f up(0, thickness / 2, 0);

    const Vector2f apexCoordinate(apex.x + bottom / 2, -2 * halfDepth);
    builder.AddFlatTriangle({leftCorner + up, apex + up, rightCorner + up}, {{{0, 0}, apexCoordinate, {bottom, 0}}},
                            AllTriangleEdges);
    // The corners run in reverse, so this face looks the other way.
    builder.AddFlatTriangle({rightCorner - up, apex - up, leftCorner - up}, {{{bottom, 0}, apexCoordinate, {0, 0}}},
                            AllTriangleEdges);

    // The second triangle leaves its lower edge unmarked, since the underside already marks that
    // edge.
    const auto addSide = [&](const Vector3f& from, const Vector3f& to, float length) {
        builder.AddFlatTriangle({from - up, from + up, to + up}, {{{0, 0}, {0, thickness}, {length, thickness}}},
                                HalfQuadEdges);
        builder.AddFlatTriangle({to + up, to - up, from - up}, {{{length, thickness}, {length, 0}, {0, 0}}}, FirstEdge);
    };
    addSide(leftCorner, rightCorner, bottom);
    addSide(apex, leftCorner, left);
    addSide(rightCorner, apex, right);
}

} // namespace Model::Wizards
