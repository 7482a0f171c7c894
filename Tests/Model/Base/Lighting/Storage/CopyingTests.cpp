/*
 * Checks what passes from one fixture to another, by cloning or by copying instance values onto a
 * different fixture, and two matters that rest on the contents of a fixture: animation wheels and
 * plot labels. Clones are compared as stream bytes after clearing what must differ. Copies go into
 * fixtures of other kinds, to show what each accepts and what it keeps of its own. The label test
 * changes one input at a time and measures the layout again.
 */
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Model/Plots/PlotStyle.h"
#include "Tests/Model/Base/Lighting/Storage/LoadedFixture.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {
namespace {

using namespace Tools::Fixtures;
using FixtureCopies = Tests::ProjectTest;
using Accessories = LightingFixture::AccessoryTypes;

TEST_F(FixtureCopies, ACloneIsCompleteAndIndependent) {
    auto original = CreateLoadedFixture(nullptr);
    const auto clone = original->CloneFixture(&project);
    ASSERT_TRUE(clone->FrontMount && clone->Yoke);
    // The front mount must point back to the clone, not to the fixture it was copied from.
    // Likewise the body model has to move into the project's store, although the original was made
    // without a project.
    EXPECT_EQ(clone->FrontMount->Host.Get(), clone.get());
    EXPECT_EQ(clone->Parts.GetAt(0)->Body->StoredModel.Get()->GetStore(), &project.GetBodyModelStore());
    EXPECT_EQ(UndoCount(), 0u);

    // What is left to differ is what names a single node, or its place in the rig.
    const auto makeAlike = [](LightingFixture& fixture) {
        fixture.Circuit.Store("");
        for (LightingFixture* each : {&fixture, fixture.FrontMount.Get(), fixture.Yoke.Get()})
            each->SetIdentifier({});
        for (FrameList* list : {fixture.SlotFrames.Get(), fixture.FrontMount->Wheels.GetAt(0)->FrameList.Get()}) {
            for (FrameList::Frame& frame : list->Frames) {
                if (frame.Filter)
                    frame.Filter->SetIdentifier({});
            }
        }
        return Tests::StreamOf(fixture);
    };
    // The original's bytes are taken before it is destroyed, and the clone is written only
    // afterwards. A clone that still leaned on the original could not be relied on to pass.
    const auto expected = makeAlike(*original);
    original.reset();
    EXPECT_TRUE(makeAlike(*clone) == expected);
}

TEST_F(FixtureCopies, AReplacementTakesWhatItCanUse) {
    const auto old = CreateLoadedFixture(&project);
    LightingFixture& fresnel = project.Selectables.AddWithoutUndo(CreateFresnel(&project));
    fresnel.CopyInstanceFrom(*old, false);

    EXPECT_EQ(fresnel.SlotFrames->GetFramesText(true, true), "F22") << "it has no gobo slot";
    EXPECT_EQ(fresnel.GetInstanceValues().XKeystone, 0.8f);
    EXPECT_EQ(fresnel.LimitTiltEnd.Get(), 4);
    EXPECT_EQ(fresnel.PlotSymbolFocus.Get(), "DSC");
    EXPECT_EQ(fresnel.ExternalAccessory.Get(), Accessories::Gitter);
    // The optics of the old fixture have no counterpart here, so the fresnel stays with its own.
    // The profile below does have optics named Wide and selects them.
    EXPECT_EQ(fresnel.GetActiveOptics()->Name, "2 kW");
    ASSERT_TRUE(fresnel.FrontMount && fresnel.Yoke);
    EXPECT_TRUE(fresnel.Yoke->IsAttached());

    const auto profile = CreateProfile(&project);
    profile->CopyInstanceFrom(*old, false);
    EXPECT_EQ(profile->GetActiveOptics()->Name, "Wide");
    profile->CopyInstanceFrom(*CreateFresnel(&project), false);
    EXPECT_EQ(profile->ExternalAccessory.Get(), Accessories::None) << "barndoors give way to shutters";
    EXPECT_TRUE(profile->FrontMount && profile->Yoke);
}

TEST_F(FixtureCopies, OnlyAFullCopyTakesEditedWheels) {
    LightingFixture& edited = project.Selectables.AddWithoutUndo(CreateScanner(&project));
    auto& frames = edited.Wheels.GetAt(0)->FrameList->Frames;
    // The scanner's wheel has eight frames. With one removed, a full copy brings seven into
    // another scanner, while a partial copy leaves the target's eight alone.
    frames.Remove(*frames.GetAt(1));

    const auto countAfterCopy = [&](std::unique_ptr<LightingFixture> target, bool full) {
        // The target is owned by the lambda and destroyed on return, so only the count gets out
        // and each call needs a fresh fixture.
        target->CopyInstanceFrom(edited, full);
        return target->Wheels.GetAt(0)->FrameList->Frames.GetCount();
    };
    EXPECT_EQ(countAfterCopy(CreateScanner(&project), true), 7u);
    EXPECT_EQ(countAfterCopy(CreateScanner(&project), false), 8u);
    EXPECT_EQ(countAfterCopy(CreateMovingHead(&project), true), 8u) << "its wheel is another";
}

// The answer is yes only if there is at least one frame and each frame carries an animation disc.
// A missing list, an empty list, a gobo of the default type and a frame without a gobo all give
// no.
TEST(AnimationWheel, HoldsNothingButAnimationDiscs) {
    const auto wheel = LightingFixtureWheel::Create(nullptr);
    EXPECT_FALSE(wheel->HasOnlyGoboType1Frames());
    wheel->FrameList.Set(std::make_unique<FrameList>(nullptr), WithoutUndo);
    EXPECT_FALSE(wheel->HasOnlyGoboType1Frames());

    auto& frames = wheel->FrameList->Frames;
    frames.Add(std::make_unique<FrameList::Frame>(nullptr, nullptr, std::make_unique<Gobo>(nullptr)));
    EXPECT_FALSE(wheel->HasOnlyGoboType1Frames());
    frames.GetAt(0)->Gobo->Type.Store(Gobo::Types::AnimationDisc);
    EXPECT_TRUE(wheel->HasOnlyGoboType1Frames());
    frames.Add(std::make_unique<FrameList::Frame>(nullptr));
    EXPECT_FALSE(wheel->HasOnlyGoboType1Frames());
}

using FixtureLabel = Tests::ProjectTest;

TEST_F(FixtureLabel, StacksItsBoxesFromTheTailOfTheSymbol) {
    struct SquareLetters final : TextMetrics {
        // A letter is one unit wide whatever the text size, which makes the measurements
        // independent of real fonts.
        float GetTextWidth(const String& text) const override { return static_cast<float>(text.Length()); }
    } metrics;
    Plots::PlotStyle style(&project);
    style.TextSize.Store(0.1f);
    style.SymbolScale.Store(2);
    LightingFixture& fixture = project.Selectables.AddWithoutUndo(CreateFresnel(&project));
    // The style is passed by pointer and the layout is computed anew on each call, so later
    // changes to the style or the fixture show in the next result.
    const auto layOut = [&] {
        return fixture.PlotBlock->LayoutLabel({.Direction = PlotDirections::Top, .Style = &style, .Metrics = &metrics},
                                              Matrix4f::Translation(0, 10, 0));
    };
    // With neither circuit nor patch there is nothing to place, and the layout reports itself as
    // not valid.
    EXPECT_FALSE(layOut().Valid);

    const float line = 0.122f;
    const float gap = 0.045f;
    fixture.Circuit.Set("C7", WithoutUndo);
    // The 10 comes from the translation and the factor 2 from the symbol scale, so the label
    // starts exactly at the scaled tail of the symbol.
    EXPECT_NEAR(layOut().Min.y, 10 + 2 * fixture.PlotSymbol.Get()->GetTailAnchor().y, 1e-5f);
    EXPECT_NEAR(layOut().GetSize().y, line, 1e-5f);

    fixture.Patch(101, &Tests::AddUniverse(project, 1), 0, WithoutUndo);
    const float circle = Annotation::MeasureCircularLabel(metrics, "101", 0.1f).y;
    // Circuit, patch and the circled number are stacked with a gap between neighbours: 0.122 +
    // 0.045 + 0.122 + 0.045 = 0.334 plus the circle. Hiding the patch removes one line and one
    // gap, leaving 0.167 plus the circle.
    EXPECT_NEAR(layOut().GetSize().y, line + gap + line + gap + circle, 1e-5f);
    style.LightingFixturePatch.Store(false);
    EXPECT_NEAR(layOut().GetSize().y, line + gap + circle, 1e-5f);
}

} // namespace
} // namespace Model::Base
