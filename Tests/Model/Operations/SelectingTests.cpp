/*
 * Checks the operations that select objects by what they have in common with the selection, and
 * the queries that read the selection back. A test puts objects in the project, selects one or
 * more of them, runs the operation and compares the Selected flags with what should have joined or
 * left. Trusses are matched to each other and to fixtures by their place in space, other objects
 * by properties such as layer or type. Selecting is not an undoable change, so these runs must
 * leave the undo stack empty where it is checked.
 */
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/Selecting/LightingFixtureLocator.h"
#include "Model/Operations/Selecting/SelectionByCriteria.h"
#include "Model/Operations/Selecting/SelectionQueries.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Tests/Model/Operations/OperationTest.h"

namespace Model::Operations {

class SelectingTest : public OperationTest {
protected:
    // Puts a truss with a rectangular section at x on the axis. Its length is 2 and it is centred
    // on its position, so trusses placed 2 apart meet end to end.
    Truss& AddTruss(float x) {
        auto truss = Truss::Create(&project);
        truss->Type.Store(TrussTypes::RectangularSection);
        return Add(std::move(truss), {x, 0, 0});
    }
};

TEST_F(SelectingTest, AdjacencyFollowsJointsUpToAGap) {
    // The trusses are added from the far end to the near one, so the chain has to be followed by
    // position and cannot come out right by walking the list once in order. This one starts 0.002
    // beyond the end of its neighbour at 4, which is enough to break the chain.
    const Truss* last = &AddTruss(6.002f);
    const Truss* third = &AddTruss(4);
    const Truss* second = &AddTruss(2);
    AddTruss(0).SetSelected(true);
    SelectAdjacentTrussOperation::Run(project);
    // The third truss does not touch the selected one. It is reached through the second, so the
    // search has to go on from what it has just found.
    EXPECT_TRUE(second->Selected.Get() && third->Selected.Get());
    EXPECT_FALSE(last->Selected.Get());
}

TEST_F(SelectingTest, ASmallFixtureBelongsToATrussWithinHalfAMetre) {
    Truss& truss = AddTruss(0);
    AddTruss(2);
    // The fixtures differ in height alone. A drop of 0.545 is still within reach of the truss and
    // one of 0.745 is not, so the limit lies between the two.
    const auto addFixture = [&](float y) -> LightingFixture& {
        auto fixture = LightingFixture::Create(&project, LightingFixture::Types::Fixed);
        fixture->FinishLoading();
        return Add(std::move(fixture), {0, y, 0.145f});
    };
    const LightingFixture& near = addFixture(-0.545f);
    const LightingFixture& far = addFixture(-0.745f);
    const LightingFixtureLocator locator(project);
    // A neighbour begins where this truss ends, at x = 1. The fixture hangs at x = 0, so the first
    // truss is the right answer.
    EXPECT_EQ(locator.FindTruss(near), &truss);
    EXPECT_FALSE(locator.FindTruss(far));

    truss.SetSelected(true);
    // The operation has to agree with the locator: selecting the truss brings in the fixture that
    // was found for it and leaves the other out.
    SelectByTrussOperation::Run(project);
    EXPECT_TRUE(near.Selected.Get());
    EXPECT_FALSE(far.Selected.Get());
}

TEST_F(SelectingTest, AFixtureAmongManyTrussesFindsItsOwn) {
    // A field of trusses at several heights, a long one across it, and one hung twice in the same place, of which the
    // later is taken.
    std::vector<Truss*> field;
    // Makes 12 rows of 16 trusses, 192 in all. Columns are 4 apart and a truss is 2 long, which
    // leaves gaps of 2, and rows are 3 apart, so a fixture 0.545 below one row is still 2.455
    // above the next and has one possible owner.
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 16; ++column) {
            Truss& truss = AddTruss(0);
            truss.Transformation.Set(
                Matrix4f::Translation(
                    {4.0f * static_cast<float>(column), 3.0f * static_cast<float>(row), static_cast<float>(row % 3)}),
                WithoutUndo);
            field.push_back(&truss);
        }
    }
    Truss& twin = AddTruss(0);
    // Entry 5 is in row 0, column 5, at (20, 0, 0). The twin is added after it in exactly the same
    // place, so distance cannot decide between them and the order has to.
    twin.Transformation.Set(field[5]->Transformation.Get(), WithoutUndo);
    Truss& spine = AddTruss(0);
    // With a length of 60 it reaches from x = -30 to 30, far beyond the size of the others. A
    // search that looks just near a truss's centre would miss the fixtures at its end.
    spine.SectionLength.Set(60, WithoutUndo);
    spine.Transformation.Set(Matrix4f::Translation({0, -10, 0}), WithoutUndo);
    const auto addFixture = [&](const Vector3f& position) -> LightingFixture& {
        auto fixture = LightingFixture::Create(&project, LightingFixture::Types::Fixed);
        fixture->FinishLoading();
        return Add(std::move(fixture), position);
    };
    struct Case {
        const char* Where;
        Vector3f Offset;
        bool Belongs;
    };
    // The offsets are relative to a truss's centre. The second, 0.9 along, is still within the
    // half length of 1, and the third differs from the first in its drop alone.
    const Case cases[] = {{"beside the tube", {0, -0.545f, 0.145f}, true},
                          {"along the tube", {0.9f, -0.545f, 0.145f}, true},
                          {"too far from it", {0, -0.745f, 0.145f}, false}};
    std::vector<std::pair<const LightingFixture*, const Truss*>> expected;
    for (const Case& each : cases) {
        for (const Truss* truss : field) {
            // For the doubled place the later truss is expected, although the loop runs over the
            // earlier one.
            const Truss* owner = truss == field[5] ? &twin : truss;
            expected.emplace_back(&addFixture(truss->Transformation.Get().GetTranslation() + each.Offset),
                                  each.Belongs ? owner : nullptr);
        }
        // Near the end of the long truss: 29 + 0.9 = 29.9 is still within its half length of 30.
        expected.emplace_back(&addFixture(Vector3f(29, -10, 0) + each.Offset), each.Belongs ? &spine : nullptr);
    }
    // Made once, after the trusses are in place, and then asked about each fixture.
    const LightingFixtureLocator locator(project);
    for (const auto& [fixture, truss] : expected)
        EXPECT_EQ(locator.FindTruss(*fixture), truss) << fixture->GetPosition().x << " " << fixture->GetPosition().y;
}

// Each case creates four objects, selects the first, runs one operation and expects the first
// AlikeCount of them to be selected. Several cases check that a missing value is no criterion:
// objects without a type or a block name are not alike for that reason.
TEST_F(SelectingTest, ASelectionByCriteriaAddsWhatIsAlike) {
    Layer& stage = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    Layer& rig = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    const auto onLayer = [&](Layer* layer) -> Object& {
        Static& object = Add(CreateBlock());
        object.Layer.Set(layer, WithoutUndo);
        return object;
    };
    // Names are compared without regard to case, so "Chair" finds "cHAIR", but they have to match
    // in full, so "Chairs" stays out.
    const auto named = [&](const char* block) -> Object& {
        Static& object = Add(CreateBlock());
        object.DrawingBlock.Store(block);
        return object;
    };
    // Clearing the identifier leaves a fixture of no known type. Selecting such a fixture must not
    // bring in others that lack a type too.
    const auto untyped = [&]() -> Object& {
        LightingFixture& fixture = Add(Tools::Fixtures::CreateFresnel(&project));
        fixture.LibraryIdentifier = {};
        return fixture;
    };
    // Made once before the table, since the motion case needs the same object both as the selected
    // carrier and as the target of the carried block's link.
    MotionFixture& lift = Add(std::make_unique<MotionFixture>(&project));
    const auto carried = [&](Object* carrier) -> Object& {
        Static& object = Add(CreateBlock());
        object.MotionFixture.Set(carrier, WithoutUndo);
        return object;
    };

    const struct {
        const char* Name;
        void (*Run)(Project&);
        std::function<Object&()> Create[4]; // The first is selected, and those alike to it follow.
        // Counts the selected object itself, so 1 means that nothing was added.
        std::size_t AlikeCount;
    } cases[] = {
        {"layer",
         SelectByLayerOperation::Run,
         {[&]() -> Object& { return onLayer(&stage); }, [&]() -> Object& { return onLayer(&stage); },
          [&]() -> Object& { return onLayer(&rig); }, [&]() -> Object& { return onLayer(nullptr); }},
         2},
        {"fixture type",
         SelectByFixtureTypeOperation::Run,
         {[&]() -> Object& { return Add(Tools::Fixtures::CreateProfile(&project)); },
          [&]() -> Object& { return Add(Tools::Fixtures::CreateProfile(&project)); },
          [&]() -> Object& { return Add(Tools::Fixtures::CreateFresnel(&project)); }, untyped},
         2},
        {"no fixture type", SelectByFixtureTypeOperation::Run, {untyped, untyped, untyped, untyped}, 1},
        {"drawing block",
         SelectByDrawingBlockNameOperation::Run,
         {[&]() -> Object& { return named("Chair"); }, [&]() -> Object& { return named("cHAIR"); },
          [&]() -> Object& { return named("Chairs"); }, [&]() -> Object& { return named(""); }},
         2},
        {"no drawing block",
         SelectByDrawingBlockNameOperation::Run,
         {[&]() -> Object& { return named(""); }, [&]() -> Object& { return named(""); },
          [&]() -> Object& { return named("Chair"); }, [&]() -> Object& { return named(""); }},
         1},
        {"motion",
         SelectMotionControlledOperation::Run,
         {[&]() -> Object& { return lift; }, [&]() -> Object& { return carried(&lift); },
          [&]() -> Object& { return carried(nullptr); }, [&]() -> Object& { return onLayer(&stage); }},
         2},
    };
    for (const auto& [name, run, create, alikeCount] : cases) {
        SCOPED_TRACE(name);
        std::vector<Object*> objects;
        // The order of creation matters, as the index in this list is what gets compared with
        // alikeCount.
        for (const auto& each : create)
            objects.push_back(&each());
        objects.front()->SetSelected(true);
        run(project);
        for (std::size_t index = 0; index < objects.size(); ++index)
            EXPECT_EQ(objects[index]->Selected.Get(), index < alikeCount) << index;
        // Nothing clears the undo stack between the cases, so a step recorded by an earlier one
        // would show up here as well.
        EXPECT_EQ(UndoCount(), 0u);
        // The objects of this case stay in the project, so their selection has to be cleared or it
        // would act as a criterion in the next case.
        for (Selectable& selectable : project.Selectables)
            selectable.SetSelected(false, true);
    }
}

// A group follows its members: it becomes selected when all of them are, and one that was selected
// before stays so as long as at least one member is. The groups differ in how many members are on
// the layer and in whether they start out selected.
TEST_F(SelectingTest, AGroupIsSelectedWithAllOfItsMembers) {
    Layer& layer = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    const auto addGroup = [&](std::initializer_list<Layer*> layers, bool isSelected) -> Group& {
        Group& group = project.Selectables.AddWithoutUndo(Group::Create(&project));
        // A null entry makes a member that is on no layer and so is not picked by the operation.
        for (Layer* each : layers)
            group.Members.AddWithoutUndo(CreateBlock()).Layer.Set(each, WithoutUndo);
        group.Selected.Store(isSelected);
        return group;
    };
    const Group& whole = addGroup({&layer, &layer}, false);
    const Group& part = addGroup({&layer, nullptr}, false);
    const Group& partSelected = addGroup({nullptr, &layer}, true);
    const Group& none = addGroup({nullptr}, true);
    const Group& empty = addGroup({}, false);
    // The layer of this block is the criterion; the groups' own flags give none.
    AddSelected(CreateBlock()).Layer.Set(&layer, WithoutUndo);

    SelectByLayerOperation::Run(project);
    EXPECT_TRUE(whole.Selected.Get());
    EXPECT_FALSE(part.Selected.Get());
    EXPECT_TRUE(partSelected.Selected.Get());
    EXPECT_FALSE(none.Selected.Get());
    // With no members there is none that is left unselected, so an empty group counts as whole.
    EXPECT_TRUE(empty.Selected.Get());
}

TEST_F(SelectingTest, SelectingOnlyTheLabelsMovesTheSelectionToThem) {
    LightingFixture& labelled = AddSelected(Tools::Fixtures::CreateProfile(&project));
    LightingFixture& other = Add(Tools::Fixtures::CreateProfile(&project));
    // Selected but without a label, so it has to lose its selection with nothing taking its place.
    Static& block = AddSelected(CreateBlock());
    SelectOnlyAnnotationsOperation::Run(project);
    EXPECT_TRUE(labelled.PlotBlock->Selected.Get());
    EXPECT_FALSE(labelled.Selected.Get() || block.Selected.Get());
    EXPECT_FALSE(other.PlotBlock->Selected.Get());
}

TEST_F(SelectingTest, TheSelectionComesInTheOrderOfSelecting) {
    LightingFixture& first = Add(Tools::Fixtures::CreateProfile(&project));
    Static& second = Add(CreateBlock());
    LightingFixture& third = Add(Tools::Fixtures::CreateProfile(&project));
    Add(CreateBlock());
    // The second argument keeps what is already selected. The objects are picked in the reverse
    // order of their creation, so a query that walks the project's list would give the wrong
    // order.
    third.SetSelected(true, true);
    second.SetSelected(true, true);
    first.SetSelected(true, true);
    EXPECT_THAT(GetSelectionObjectsOperation::Run(project), testing::ElementsAre(&third, &second, &first));
    // Leaves out the block and keeps the order of the rest, third before first.
    EXPECT_THAT(GetSelectionFixturesOperation::Run(project), testing::ElementsAre(&third, &first));
    // Highlighting is separate from selecting: three objects are selected, but the query gives
    // just the one that is highlighted.
    second.Highlighted.Set(true, WithoutUndo);
    EXPECT_THAT(GetHighlightedObjectsOperation::Run(project), testing::ElementsAre(&second));
}

TEST_F(SelectingTest, TheInformationSumsTheSelection) {
    // The channels are out of order and have a gap, so the text has to sort them and join
    // neighbours: 5, 1, 2, 3 becomes "1-3, 5".
    for (const int channel : {5, 1, 2, 3})
        AddSelected(Tools::Fixtures::CreateProfile(&project)).Channel.Set(channel, WithoutUndo);
    // This profile is added without being selected. It supplies the weight of one lamp and must
    // not be counted itself, or the total would hold five instead of four.
    const float lamps = 4 * Add(Tools::Fixtures::CreateProfile(&project)).Weight.Get();
    AddSelected(std::make_unique<Wizards::Panel>(&project));

    Universe& universe = AddUniverse(project, 3);
    Layer& layer = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    // Two of the three share address 5, which has to be listed once, giving the patches 0 and 5 in
    // universe 3. The shared layer is likewise listed once.
    for (const std::uint16_t channel : {0, 5, 5}) {
        LightingFixture& fresnel = AddSelected(Tools::Fixtures::CreateFresnel(&project));
        fresnel.Patch(1, &universe, channel, WithoutUndo);
        fresnel.Layer.Set(&layer, WithoutUndo);
        AddToSlot(fresnel, Tools::Fixtures::Filters::Red);
    }
    const float fresnels = 3 * Add(Tools::Fixtures::CreateFresnel(&project)).Weight.Get();
    const float fresnelRating = 3 * 2000;

    const Information information = GetSelectionInformationOperation::Run(project);
    // Four profiles and three fresnels; the selected panel is not a fixture.
    EXPECT_EQ(information.FixtureCount, 7u);
    EXPECT_THAT(information.Patches, testing::ElementsAre(Information::PatchInfo{3, 0}, Information::PatchInfo{3, 5}));
    EXPECT_THAT(information.Layers, testing::ElementsAre(&layer));
    ASSERT_EQ(information.FilterCounts.size(), 1u);
    // The map has one entry for the red filter, and its count of 3 comes from the three slots.
    EXPECT_EQ(information.FilterCounts.begin()->second, 3u);
    EXPECT_FLOAT_EQ(information.TotalWeight, lamps + fresnels + 10);
    // 4 * 750 + 3 * 2000 = 9000 for the fixtures and 400 beyond them, 9400 in all. The panel is
    // the one other object selected.
    EXPECT_FLOAT_EQ(information.TotalRating, 4 * 750 + fresnelRating + 400);
    EXPECT_THAT(information.GetText().ToUtf8(), testing::HasSubstr("Channels used: 1-3, 5"));
}

} // namespace Model::Operations
