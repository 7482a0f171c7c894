/*
 * Builds a straight or a curved flight of steps as a single mesh. BuildPart goes through the steps
 * from the lowest up and asks GetStepEdge for the lines on the floor where a step begins and ends.
 * With sides, each step is a column that stands on the floor; without them it is just a tread. A
 * step ends on the line where the next one begins, so the columns join up.
 */
#include "Model/Wizards/Scenery/Staircase.h"

#include "Core/Types/Angles.h"
#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

#include <cmath>

namespace Model::Wizards {

void Staircase::ListFields(WizardFields& fields) {
    constexpr FileVersion FirstWithOneByteSides = 220000009;
    fields.Add("Height", Height);
    fields.Add("StartWidth", StartWidth);
    fields.Add("EndWidth", EndWidth);
    fields.Add("Length", Length);
    fields.Add("Rotation", Rotation);
    fields.Add("CenterRadius", CenterRadius);
    fields.Add("Sections", Sections);
    fields.AddWideFlag("Sides", Sides, FirstWithOneByteSides);
    fields.AddColoredMaterial("Color", *Part, WizardFields::ColorOrders::RedFirst);
}

// The part is ignored, as there is just the main one.
std::uint32_t Staircase::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0x7EDDB2DD;
    return HashAll(Seed, Height, StartWidth, EndWidth, Length, Rotation, CenterRadius, Sections, Sides);
}

void Staircase::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    // The limits match the triangles made below: five quads, or 10 triangles, for a step and 2
    // more for the back, or just 2 for a bare tread. They have to change along with the quads.
    const int steps = Sides.Get() ? LimitCount(Sections.Get(), 10, 2) : LimitCount(Sections.Get(), 2);
    // In a straight flight the side quads of all steps lie in one plane, even if it widens, so
    // edges between them would mark no corner. In a curve each step turns a little.
    const std::uint8_t sideEdges = Rotation.Get() != 0 ? BodyModelBuilder::AllQuadEdges : NoEdges;
    float innerRun = 0;
    float outerRun = 0;
    for (int step = 0; step < steps; ++step) {
        const auto [frontInner, frontOuter] = GetStepEdge(step, steps);
        const auto [backInner, backOuter] = GetStepEdge(step + 1, steps);
        const Vector3f low(0, step * (Height.Get() / steps), 0);
        const Vector3f high(0, (step + 1) * (Height.Get() / steps), 0);
        AddViewedQuad(builder, {frontInner + high, backInner + high, backOuter + high, frontOuter + high}, FromAbove);
        if (!Sides.Get())
            continue;

        const float half = Distance(frontInner, frontOuter) / 2;
        // The old run becomes the start and the new one the end of this step's texture. Inner and
        // outer side are counted apart, since in a curve they differ in length.
        const float innerStart = std::exchange(innerRun, innerRun + Distance(frontInner, backInner));
        const float outerStart = std::exchange(outerRun, outerRun + Distance(frontOuter, backOuter));
        AddViewedQuad(builder, {frontInner, backInner, backOuter, frontOuter}, FromBelow);
        // The riser starts at the height of the step before, which hides what is below. With the
        // defaults step 2 has its riser from 0.4 to 0.6.
        builder.AddQuad({frontInner + low, frontInner + high, frontOuter + high, frontOuter + low},
                        {{{-half, low.y}, {-half, high.y}, {half, high.y}, {half, low.y}}});
        builder.AddQuad({backInner, backInner + high, frontInner + high, frontInner},
                        {{{innerRun, 0}, {innerRun, high.y}, {innerStart, high.y}, {innerStart, 0}}}, sideEdges);
        builder.AddQuad({backOuter, frontOuter, frontOuter + high, backOuter + high},
                        {{{outerRun, 0}, {outerStart, 0}, {outerStart, high.y}, {outerRun, high.y}}}, sideEdges);
        // Only the last column has a back that no other step covers.
        if (step == steps - 1) {
            builder.AddQuad({backInner, backOuter, backOuter + high, backInner + high},
                            {{{half, 0}, {-half, 0}, {-half, high.y}, {half, high.y}}});
        }
    }
}

std::pair<Vector3f, Vector3f> Staircase::GetStepEdge(int step, int steps) const {
    // Half of the growth goes to either side. From a width of 2 to 3 the last line has a widening
    // of 0.5, so a curve with a CenterRadius of 1 ends between the radii 0.5 and 3.5.
    const float widening = step * ((EndWidth.Get() - StartWidth.Get()) / steps * 0.5f);
    if (Rotation.Get() == 0) {
        const float x = StartWidth.Get() * 0.5f + widening;
        const float z = Length.Get() * 0.5f - step * (Length.Get() / steps);
        return {{-x, 0, z}, {x, 0, z}};
    }
    const float angle = step * Core::Types::ToRadians(Rotation.Get() / steps);
    const Vector3f outwards(std::cos(angle), 0, std::sin(angle));
    return {outwards * (CenterRadius.Get() - widening), outwards * (CenterRadius.Get() + StartWidth.Get() + widening)};
}

} // namespace Model::Wizards
