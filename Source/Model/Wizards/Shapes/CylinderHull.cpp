/*
 * Builds a curved wall that stands on the floor and may change in height and thickness along its
 * way. BuildPart computes a cut across the wall at both ends of each section and spans the top,
 * the two sides and the bottom between them. The helpers add the sides, whose texture runs on from
 * section to section, and the flat ends.
 */
#include "Model/Wizards/Shapes/CylinderHull.h"

#include "Core/Types/Angles.h"
#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

#include <cmath>

namespace Model::Wizards {
namespace {

/// A cut across a curved wall.
struct WallCut {
    Vector3f Inner; ///< On the floor.
    Vector3f Outer; ///< On the floor.
    // Leads from either floor point to the top of the wall, so both sides are equally high at a
    // cut.
    Vector3f Up;
    // Horizontal and of length 1, pointing away from the axis.
    Vector3f Normal;
};

/// The texture goes on from `run` in `direction`. Returns where it has got to.
float AddWallSide(BodyModelBuilder& builder, const WallCut& from, const WallCut& to, Vector3f WallCut::*side, float run,
                  float direction) {
    // The member pointer selects the inner or the outer points of both cuts, so one function
    // serves both sides.
    const float nextRun = run + direction * Distance(from.*side, to.*side);
    AddSmoothQuad(builder, {{{from.*side, from.Normal, {run, 0}},
                             {from.*side + from.Up, from.Normal, {run, from.Up.y}},
                             {to.*side + to.Up, to.Normal, {nextRun, to.Up.y}},
                             {to.*side, to.Normal, {nextRun, 0}}}});
    return nextRun;
}

void AddWallEnd(BodyModelBuilder& builder, const Vector3f& first, const Vector3f& second, const Vector3f& up) {
    // Keeps the texture coordinates from going below 0 if the height is negative.
    const float height = std::abs(up.y);
    const float thickness = Distance(first, second);
    builder.AddQuad({first, first + up, second + up, second},
                    {{{0, 0}, {0, height}, {thickness, height}, {thickness, 0}}});
}

} // namespace

void CylinderHull::ListFields(WizardFields& fields) {
    fields.Add("StartHeight", StartHeight);
    fields.Add("EndHeight", EndHeight);
    fields.Add("StartThickness", StartThickness);
    fields.Add("EndThickness", EndThickness);
    fields.Add("Rotation", Rotation);
    fields.Add("CenterRadius", CenterRadius);
    fields.Add("Sections", Sections);
    fields.AddMainMaterial(*Part);
}

std::uint32_t CylinderHull::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0xA2BB9EAC;
    return HashAll(Seed, StartHeight, EndHeight, StartThickness, EndThickness, Rotation, CenterRadius, Sections);
}

void CylinderHull::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    // The 8 matches the triangles of a section's four quads, the 4 those of the two ends.
    const int sections = LimitCount(Sections.Get(), 8, 4);
    const auto cutAt = [&](int index) {
        const float angle = index * Core::Types::ToRadians(Rotation.Get() / sections);
        // Each side takes half of the change, so the middle of the wall stays at CenterRadius.
        // With a radius of 5 and a thickness from 1 to 2, the wall starts between 4.5 and 5.5 and
        // ends between 4 and 6.
        const float growth = index * ((EndThickness.Get() - StartThickness.Get()) / (2 * sections));
        const float height = StartHeight.Get() + index * ((EndHeight.Get() - StartHeight.Get()) / sections);
        const Vector3f outwards(std::cos(angle), 0, std::sin(angle));
        return WallCut{.Inner = outwards * (CenterRadius.Get() - StartThickness.Get() / 2 - growth),
                       .Outer = outwards * (CenterRadius.Get() + StartThickness.Get() / 2 + growth),
                       .Up = {0, height, 0},
                       .Normal = outwards};
    };

    float innerRun = 0;
    float outerRun = 0;
    for (int section = 0; section < sections; ++section) {
        const WallCut from = cutAt(section);
        const WallCut to = cutAt(section + 1);
        // The texture is projected straight down, so a sloping top doesn't affect it.
        AddViewedQuad(
            builder, {from.Outer + from.Up, to.Outer + to.Up, to.Inner + to.Up, from.Inner + from.Up},
            [](const Vector3f& point) { return Vector2f(-point.x, point.z); }, NoEdges);
        innerRun = AddWallSide(builder, from, to, &WallCut::Inner, innerRun, 1);
        // The outer side is seen from the opposite direction, where the sections follow each other
        // from right to left. Its texture therefore runs backwards, or it would appear mirrored.
        outerRun = AddWallSide(builder, from, to, &WallCut::Outer, outerRun, -1);
        AddViewedQuad(builder, {from.Inner, to.Inner, to.Outer, from.Outer}, FromBelow, NoEdges);
        // The ends face opposite ways, hence the swapped order of inner and outer. The two tests
        // are independent, so a lone section would get both ends.
        if (section == 0)
            AddWallEnd(builder, from.Outer, from.Inner, from.Up);
        if (section == sections - 1)
            AddWallEnd(builder, to.Inner, to.Outer, to.Up);
    }
}

} // namespace Model::Wizards
