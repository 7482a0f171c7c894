/*
 * Checks the operations that put dropped items in place of, or onto, the highlighted objects of a
 * project, and the one that copies objects into another project. A test fills a project, raises
 * Highlighted on its targets without recording undo, runs an operation through its static Run, and
 * then looks at the object lists, the links between objects and, in many cases, the selection and
 * the undo stack. Highlighted decides what gets changed, while Selected shows where the result
 * went. Dropped items are made with a null project and stay owned by the test, so what ends up in
 * the project has to be another object.
 */
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/CrossProjectCloneSelectionOperation.h"
#include "Model/Operations/MaterialOperations.h"
#include "Model/Operations/Replacing/FixtureOperations.h"
#include "Model/Operations/Replacing/ReplaceOperations.h"
#include "Model/Wizards/Scenery/Speaker.h"
#include "Tests/Model/Operations/OperationTest.h"

#include <numbers>

namespace Model::Operations {

using Tools::Fixtures::Filters, Tools::Fixtures::Gobos;
using ReplacingTest = OperationTest;

TEST_F(ReplacingTest, AFixtureHangsFromTheTopOfTheStaticThatItReplaces) {
    // The block is 0.4 high, so without scale its top is 0.2 above its centre: 6 + 0.2 = 6.2. The
    // fixture's body reaches 0.18 above its origin, which puts that origin at 6.2 - 0.18 = 6.02.
    // Had the scale of 2 counted, the top would be at 6.4 and the fixture at 6.22.
    Static& block = Add(CreateBlock({1, 0.4f, 1}));
    const Matrix4f turn = Matrix4f::RotationY(std::numbers::pi_v<float> / 2);
    block.Transformation.Store(Matrix4f::Scaling(2, 2, 2) * turn * Matrix4f::Translation(2, 6, 0));
    block.DrawingName.Store("Pipe clamp");
    // This block is not highlighted and has to stay. It also shows where the replacement goes: the
    // new fixture is expected at index 1, behind it, and not at index 0 where the replaced block
    // was.
    Add(CreateBlock());
    block.Highlighted.Set(true, WithoutUndo);
    const auto item = Tools::Fixtures::CreateFresnel(nullptr);
    // The expected height below rests on this bound, so a change of the fixture's body stops the
    // test here instead of showing up as a wrong position.
    ASSERT_FLOAT_EQ(item->GetBodyBounds({}).Max.y, 0.18f);
    ReplaceWithLightingFixtureOperation::Run(project, *item);

    ASSERT_EQ(project.Selectables.GetCount(), 2u);
    const LightingFixture* fresnel = LightingFixture::AsLightingFixture(project.Selectables.GetAt(1));
    ASSERT_TRUE(fresnel);
    EXPECT_TRUE(fresnel->Selected.Get());
    // Both tops are at 6.2: the block's scale is left out.
    EXPECT_THAT(fresnel->GetPosition(), IsNear(Vector3f(2, 6.02f, 0)));
    // The rotation is taken over although the scale is not; the axis is compared with that of the
    // pure turn, which has length 1.
    EXPECT_THAT(fresnel->Transformation.Get().GetAxis(0), IsNear(turn.GetAxis(0)));
    EXPECT_EQ(fresnel->ExternalIdentifier.Get(), "Pipe clamp");
    Undo();
    // Undo has to restore the same object at its old index, not a copy and not an entry at the end
    // of the list.
    EXPECT_EQ(project.Selectables.GetAt(0), &block);
    EXPECT_EQ(project.Selectables.GetCount(), 2u);
}

// Replacing inside a group has to work on the group's own member list. The first of two members is
// replaced, so the second moves to index 0 and the truss is appended at index 1, while the
// project's list keeps its two entries, the group and the loose block.
TEST_F(ReplacingTest, AReplacementInAGroupBecomesItsLastMember) {
    Group& group = project.Selectables.AddWithoutUndo(Group::Create(&project));
    Static& first = group.Members.AddWithoutUndo(CreateBlock());
    const Static& second = group.Members.AddWithoutUndo(CreateBlock());
    Add(CreateBlock());
    // Just the member is highlighted, not the group, so the operation has to find a target nested
    // below the project's top level.
    first.Highlighted.Set(true, WithoutUndo);
    auto item = Truss::Create(nullptr);
    item->Type.Store(TrussTypes::RectangularSection);
    ReplaceWithTrussOperation::Run(project, *item);

    ASSERT_EQ(group.Members.GetCount(), 2u);
    EXPECT_EQ(group.Members.GetAt(0), &second);
    const Selectable* truss = group.Members.GetAt(1);
    EXPECT_EQ(truss->AsObject()->GetObjectKind(), ObjectKinds::Truss);
    EXPECT_TRUE(truss->Selected.Get());
    EXPECT_EQ(project.Selectables.GetCount(), 2u);
    Undo();
    EXPECT_EQ(group.Members.GetAt(0), &first);
}

// Runs one table through both ways of dropping an accessory: attaching it to a highlighted
// fixture, which needs an empty slot and a suitable host, and replacing, which needs an accessory
// already in the slot. A drop that does not fit must leave slot and selection as they were.
TEST_F(ReplacingTest, AnAccessoryGoesOnlyWhereItsTypeFits) {
    using namespace Tools::Fixtures;
    using Mount = DocumentNodeProperty<LightingFixture> LightingFixture::*;
    enum class Drops { Attach, Replace };
    const struct {
        const char* Name;
        FixturePointer (*CreateHost)(Project*); // Types 10, 20 and 30.
        FixturePointer (*CreateItem)(Project*); // Types 40 and 50.
        // A pointer to member lets the loop read whichever slot the case is about, with
        // (host.*slot).Get(), without a branch for each accessory type.
        Mount Slot;
        // Whether the host has an accessory in the slot before the drop. It makes an attachment
        // fail and is what a replacement needs.
        bool IsCarrying;
        Drops Drop;
        bool Fits;
    } cases[] = {
        {"front mount on a fixed fixture", CreateProfile, CreateScroller, &LightingFixture::FrontMount, false,
         Drops::Attach, true},
        {"front mount on a full slot", CreateProfile, CreateScroller, &LightingFixture::FrontMount, true, Drops::Attach,
         false},
        {"front mount on a moving mirror", CreateScanner, CreateScroller, &LightingFixture::FrontMount, false,
         Drops::Attach, false},
        {"front mount for another", CreateProfile, CreateScroller, &LightingFixture::FrontMount, true, Drops::Replace,
         true},
        {"front mount for none", CreateProfile, CreateScroller, &LightingFixture::FrontMount, false, Drops::Replace,
         false},
        {"yoke on a fixed fixture", CreateFresnel, CreateMovingYoke, &LightingFixture::Yoke, false, Drops::Attach,
         true},
        {"yoke on a moving head", CreateMovingHead, CreateMovingYoke, &LightingFixture::Yoke, false, Drops::Attach,
         false},
        {"yoke for another", CreateFresnel, CreateMovingYoke, &LightingFixture::Yoke, true, Drops::Replace, true},
    };
    for (const auto& [name, createHost, createItem, slot, isCarrying, drop, fits] : cases) {
        SCOPED_TRACE(name);
        // Each case gets a project of its own, so neither objects nor undo steps carry over from
        // the case before.
        const auto target = Project::Create();
        LightingFixture& host = target->Selectables.AddWithoutUndo(createHost(target.get()));
        host.Highlighted.Set(true, WithoutUndo);
        // The host starts out selected so that the loop can tell a successful drop, which moves
        // the selection to the accessory, from a refused one, which leaves it here.
        host.SetSelected(true);
        if (isCarrying && slot == &LightingFixture::Yoke)
            host.SetYoke(createItem(target.get()), WithoutUndo);
        else if (isCarrying)
            host.SetFrontMount(createItem(target.get()), WithoutUndo);
        // Null when the slot is empty. It serves as the reference for both outcomes: a refusal
        // leaves the slot equal to it, and undo has to bring exactly this pointer back.
        LightingFixture* const old = (host.*slot).Get();
        const auto item = createItem(nullptr);
        if (drop == Drops::Attach)
            AttachLightingFixtureOperation::Run(*target, *item);
        else
            ReplaceWithLightingFixtureOperation::Run(*target, *item);

        LightingFixture* const mounted = (host.*slot).Get();
        // One comparison covers both kinds of drop. Attaching to an empty slot turns null into an
        // accessory, replacing turns one accessory into another, and a refusal changes neither. It
        // is an assertion because the checks on a fitting drop go on to dereference mounted.
        ASSERT_EQ(mounted != old, fits);
        // Accessories hang on their host and are not entries in the project's list, so the host
        // stays the single object whether or not the drop fits.
        EXPECT_EQ(target->Selectables.GetCount(), 1u);
        EXPECT_EQ(host.Selected.Get(), !fits);
        if (!fits)
            continue;
        EXPECT_EQ(mounted->LibraryIdentifier, item->LibraryIdentifier);
        EXPECT_EQ(mounted->Host.Get(), &host);
        EXPECT_TRUE(mounted->Selected.Get());
        // The accessory taken off must no longer point to the host. It can still be read here
        // because undo has to be able to put the same object back.
        if (old) {
            EXPECT_FALSE(old->Host.Get());
        }
        target->GetUndo().Undo();
        EXPECT_EQ((host.*slot).Get(), old);
    }
}

// Replacing a fixture hands its accessories on to the new one, so a replacement that cannot carry
// them is refused as a whole. The same fresnel with a yoke is tried first with a moving head,
// which leaves it in place, and then with a profile, which takes over the yoke.
TEST_F(ReplacingTest, AFixtureReplacesOnlyOneThatItsAccessoriesFit) {
    LightingFixture& fresnel = Add(Tools::Fixtures::CreateFresnel(&project));
    fresnel.SetYoke(Tools::Fixtures::CreateMovingYoke(&project), WithoutUndo);
    fresnel.Highlighted.Set(true, WithoutUndo);
    // Remembered by library identifier and before any replacement, since the fresnel is no longer
    // in the project when the yoke is compared at the end.
    const Uuid yoke = fresnel.Yoke->LibraryIdentifier;

    ReplaceWithLightingFixtureOperation::Run(project, *CreateHead()); // A moving head takes no yoke.
    EXPECT_EQ(project.Selectables.GetAt(0), &fresnel);
    ReplaceWithLightingFixtureOperation::Run(project, *Tools::Fixtures::CreateProfile(nullptr));
    const LightingFixture* profile = LightingFixture::AsLightingFixture(project.Selectables.GetAt(0));
    ASSERT_NE(profile, &fresnel);
    EXPECT_EQ(profile->LibraryIdentifier, Tools::Fixtures::CreateProfile(nullptr)->LibraryIdentifier);
    ASSERT_TRUE(profile->Yoke);
    EXPECT_EQ(profile->Yoke->LibraryIdentifier, yoke);
}

// The three frames cover the possible contents: a filter alone, a gobo alone, and both together.
// Removing filters takes out whole frames that have a filter, so the third goes too, gobo
// included, and 3 - 2 = 1 frame is left.
TEST_F(ReplacingTest, RemovingFiltersLeavesTheGobos) {
    using Tools::Fixtures::CreateFilter, Tools::Fixtures::CreateGobo;
    LightingFixture& profile = AddSelected(Tools::Fixtures::CreateProfile(&project));
    auto& frames = profile.SlotFrames->Frames;
    frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, CreateFilter(&project, Filters::Red)));
    const FrameList::Frame& gobo =
        frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, nullptr, CreateGobo(&project, Gobos::Star)));
    frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, CreateFilter(&project, Filters::Green),
                                                             CreateGobo(&project, Gobos::Bars)));

    RemoveSlotFramesOperation::Run(project, RemoveSlotFramesOperation::Frames::Filters);
    ASSERT_EQ(frames.GetCount(), 1u);
    // Compared by address: the remaining frame has to be the original one, not a rebuilt frame
    // with the same gobo.
    EXPECT_EQ(frames.GetAt(0), &gobo);
    RemoveSlotFramesOperation::Run(project, RemoveSlotFramesOperation::Frames::Gobos);
    EXPECT_EQ(frames.GetCount(), 0u);

    // Each removal is one undo step however many frames it takes out: the first removed two and
    // the second one, so two undos restore all three.
    EXPECT_EQ(UndoCount(), 2u);
    Undo();
    Undo();
    EXPECT_EQ(frames.GetCount(), 3u);
}

TEST_F(ReplacingTest, ADroppedFrameGoesIntoTheSlotsThatTakeIt) {
    LightingFixture& profile = Add(Tools::Fixtures::CreateProfile(&project)); // Takes filters and gobos.
    LightingFixture& fresnel = Add(Tools::Fixtures::CreateFresnel(&project)); // Takes filters.
    LightingFixture& head = Add(CreateHead());                                // Has no slot.
    // Could take both a filter and a gobo but is not highlighted, so it shows that being able to
    // take a frame is not enough.
    const LightingFixture& elsewhere = Add(Tools::Fixtures::CreateProfile(&project));
    for (LightingFixture* fixture : {&profile, &fresnel, &head})
        fixture->Highlighted.Set(true, WithoutUndo);
    // A fixture without a slot has no frame list at all, so it counts as 0 instead of being
    // dereferenced.
    const auto slotCount = [](const LightingFixture& fixture) {
        return fixture.SlotFrames ? fixture.SlotFrames->Frames.GetCount() : 0;
    };

    const auto filter = Tools::Fixtures::CreateFilter(nullptr, Filters::Red);
    AddFilterOperation::Run(project, *filter);
    const auto gobo = Tools::Fixtures::CreateGobo(nullptr, Gobos::Star);
    AddGoboOperation::Run(project, *gobo);

    // The filter and the gobo were dropped one after the other and make two frames in that order,
    // so the gobo does not join the frame that already holds the filter. The fresnel refuses the
    // gobo and stays at one.
    ASSERT_EQ(slotCount(profile), 2u);
    EXPECT_EQ(slotCount(fresnel), 1u);
    EXPECT_EQ(slotCount(head), 0u);
    EXPECT_EQ(slotCount(elsewhere), 0u);
    const FrameList::Frame& first = *profile.SlotFrames->Frames.GetAt(0);
    const FrameList::Frame& second = *profile.SlotFrames->Frames.GetAt(1);
    ASSERT_TRUE(first.Filter && second.Gobo);
    EXPECT_FALSE(first.Gobo || second.Filter);
    // The project gets a copy that equals the dropped filter. The original has no project, while
    // the copy in the fresnel is expected to belong to this one.
    EXPECT_NE(first.Filter.Get(), filter.get());
    EXPECT_TRUE(first.Filter->Equals(*filter));
    EXPECT_EQ(second.Gobo->GetIdentifier(), gobo->GetIdentifier());
    EXPECT_EQ(fresnel.SlotFrames->Frames.GetAt(0)->Filter->GetProject(), &project);

    // The filter went into two fixtures in one step. Undoing the gobo leaves one frame in the
    // profile, and undoing the filter then empties both fixtures.
    EXPECT_EQ(UndoCount(), 2u);
    Undo();
    EXPECT_EQ(slotCount(profile), 1u);
    Undo();
    EXPECT_EQ(slotCount(profile) + slotCount(fresnel), 0u);
}

// A wheel is replaced when its frame list has the identifier of the dropped one, which a clone
// keeps. The dropped list is a clone of wheel 1 with a frame taken out, so wheel 1 changes and
// wheel 0, with another list, does not.
TEST_F(ReplacingTest, ADroppedFrameListReplacesTheWheelsThatStartedAsIt) {
    LightingFixture& head = Add(CreateHead());
    const LightingFixture& other = Add(CreateHead());
    head.Highlighted.Set(true, WithoutUndo);
    const auto wheelOf = [](const LightingFixture& fixture, std::size_t index) {
        return fixture.Wheels.GetAt(index)->FrameList.Get();
    };
    const FrameList* const colors = wheelOf(head, 0);
    const FrameList* const gobos = wheelOf(head, 1);
    auto dropped = gobos->Clone(nullptr);
    // Makes the new list one frame shorter than the old, so that the count tells the two apart
    // although their identifiers are equal.
    dropped->Frames.RemoveWithoutUndo(*dropped->Frames.GetAt(1));

    ReplaceFrameListOperation::Run(project, *dropped);
    EXPECT_EQ(wheelOf(head, 0), colors);
    const FrameList* replaced = wheelOf(head, 1);
    ASSERT_NE(replaced, gobos);
    EXPECT_EQ(replaced->GetIdentifier(), dropped->GetIdentifier());
    EXPECT_EQ(replaced->Frames.GetCount(), gobos->Frames.GetCount() - 1);
    // The second head has the same kind of wheel but is not highlighted, so its list keeps its
    // full length.
    EXPECT_EQ(wheelOf(other, 1)->Frames.GetCount(), gobos->Frames.GetCount());

    Undo();
    EXPECT_EQ(wheelOf(head, 1), gobos);
}

// Two blocks share a layer and got the same material, which uses a texture generator. In the
// target those must arrive once each, not once for each block, giving 2 objects, 1 material, 1
// generator and 1 layer. The second layer is unused and stays behind.
TEST_F(ReplacingTest, ACloneIntoAnotherProjectBringsWhatItUses) {
    Layer& used = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    Material material(&project);
    material.TextureGenerator.Set(&project.TextureGenerators.AddWithoutUndo(TextureGenerator::Create(&project)),
                                  WithoutUndo);
    std::vector<Selectable*> blocks;
    for (int count = 0; count < 2; ++count) {
        Static& block = AddSelected(CreateBlock());
        block.Layer.Set(&used, WithoutUndo);
        block.Highlighted.Set(true, WithoutUndo);
        blocks.push_back(&block);
    }
    SetMaterialOperation::Run(project, material);

    const auto target = Project::Create();
    const auto countItems = [&] {
        return std::array<std::size_t, 4>{target->Selectables.GetCount(), target->Materials.GetCount(),
                                          target->TextureGenerators.GetCount(), target->Layers.GetCount()};
    };
    CrossProjectCloneSelectionOperation::Run(blocks, &project, *target,
                                             CrossProjectCloneSelectionOperation::LayerModes::Used, {});
    ASSERT_THAT(countItems(), testing::ElementsAre(2, 1, 1, 1));
    for (Selectable& copy : target->Selectables) {
        EXPECT_TRUE(copy.Marked.Get());
        // A copied material must point to the generator in its new project. A pointer left at the
        // source's generator would tie the two projects together.
        EXPECT_EQ(static_cast<Static&>(copy).Material.Material->TextureGenerator.Get(),
                  target->TextureGenerators.GetAt(0));
    }
    // The objects and all that came with them have to form a single undo step, which empties the
    // four lists again.
    target->GetUndo().Undo();
    EXPECT_THAT(countItems(), testing::Each(0));
}

TEST_F(ReplacingTest, ACloneBringsTheLayersOfItsModeAndOnlyTheProjectsOwnLibraryItems) {
    Layer* layers[3];
    for (Layer*& layer : layers)
        layer = &project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    Static& block = AddSelected(CreateBlock(), {1, 2, 3});
    block.Layer.Set(layers[0], WithoutUndo);
    LightingFixture& profile = AddSelected(Tools::Fixtures::CreateProfile(&project));
    profile.Layer.Set(layers[1], WithoutUndo);
    // The slot holds two gobos, but just the star is also listed in the project. The target
    // therefore lists one gobo, and the same goes for the head's wheels, of which one has its
    // frame list in the project's library.
    AddToSlot(profile, Gobos::Star);
    AddToSlot(profile, Gobos::Bars);
    project.Gobos.AddWithoutUndo(Tools::Fixtures::CreateGobo(&project, Gobos::Star));
    LightingFixture& head = AddSelected(CreateHead());
    project.FrameLists.AddWithoutUndo(head.Wheels.GetAt(1)->FrameList->Clone(&project));
    Camera& camera = AddSelected(Camera::Create(&project)); // A camera has no copy.
    // The block comes first so that its copy is at index 0 in the target, where position and layer
    // are checked. The camera sits between the others to show that skipping it does not end the
    // run: 4 dragged objects give 3 copies.
    const std::vector<Selectable*> dragged{&block, &camera, &profile, &head};

    using enum CrossProjectCloneSelectionOperation::LayerModes;
    const struct {
        CrossProjectCloneSelectionOperation::LayerModes Mode;
        Vector3f Offset;
        std::size_t LayerCount;
    } cases[] = {{All, {}, 3}, {Used, {-1, 0, 0}, 2}, {None, {}, 0}};
    for (const auto& [mode, offset, layerCount] : cases) {
        SCOPED_TRACE(layerCount);
        const auto target = Project::Create();
        CrossProjectCloneSelectionOperation::Run(dragged, &project, *target, mode, offset);
        EXPECT_EQ(target->Layers.GetCount(), layerCount);
        ASSERT_EQ(target->Gobos.GetCount(), 1u);
        EXPECT_EQ(target->Gobos.GetAt(0)->GetIdentifier(), project.Gobos.GetAt(0)->GetIdentifier());
        ASSERT_EQ(target->FrameLists.GetCount(), 1u);
        EXPECT_EQ(target->FrameLists.GetAt(0)->GetIdentifier(), project.FrameLists.GetAt(0)->GetIdentifier());
        ASSERT_EQ(target->Selectables.GetCount(), 3u);
        const Object& copy = *target->Selectables.GetAt(0)->AsObject();
        EXPECT_THAT(copy.GetPosition(), IsNear(Vector3f(1, 2, 3) + offset));
        EXPECT_EQ(copy.Layer.Get() != nullptr, mode != None);
        EXPECT_TRUE(copy.Selected.Get() && copy.Marked.Get());
        EXPECT_EQ(target->GetUndo().GetUndoCount(), 1u);
    }
}

// Setting a material gives each block a copy of its own, while the project's list gains an entry
// only for a material it does not have yet. The listed one leaves the count at 1, and the new one
// raises it to 2 until undo removes it again.
TEST_F(ReplacingTest, AMaterialThatTheProjectHasIsNotListedTwice) {
    Material& listed = project.Materials.AddWithoutUndo(std::make_unique<Material>(&project));
    Static& first = Add(CreateBlock());
    Static& second = Add(CreateBlock());
    for (Static* block : {&first, &second})
        block->Highlighted.Set(true, WithoutUndo);
    SetMaterialOperation::Run(project, listed);
    EXPECT_EQ(project.Materials.GetCount(), 1u);
    ASSERT_TRUE(first.Material.Material && second.Material.Material);
    EXPECT_NE(first.Material.Material.Get(), second.Material.Material.Get());
    EXPECT_EQ(first.Material.Style.Get(), MaterialProperty::MappingStyle::Manual);

    const Material dropped(&project);
    SetMaterialOperation::Run(project, dropped);
    EXPECT_EQ(project.Materials.GetCount(), 2u);
    Undo();
    EXPECT_EQ(project.Materials.GetCount(), 1u);
}

TEST_F(ReplacingTest, AMaterialGoesOnTheChosenPartsOfAWizard) {
    using Wizards::Speaker, Wizards::WizardPart;
    Speaker& speaker = Add(std::make_unique<Speaker>(&project));
    Wizards::Box& box = Add(std::make_unique<Wizards::Box>(&project));
    // The casts give both elements one pointer type, without which the type of the braced list
    // could not be deduced.
    for (Selectable* wizard : {static_cast<Selectable*>(&speaker), static_cast<Selectable*>(&box)})
        wizard->Highlighted.Set(true, WithoutUndo);
    // The ids of the highlighted wizards come in one list: two for the speaker and the main part
    // for the box, which has a single part here.
    EXPECT_THAT(SetMaterialOperation::GetPartIds(project),
                testing::ElementsAre(Speaker::CabinetId, Speaker::FrontId, WizardPart::MainPartId));
    const auto dressed = [&] {
        return std::array{static_cast<bool>(speaker.Cabinet->Material.Material),
                          static_cast<bool>(speaker.Front->Material.Material),
                          static_cast<bool>(box.Part->Material.Material)};
    };

    const Material material(&project);
    // With a part id the material goes only on that part. The box has no front, so it stays bare
    // although it is highlighted.
    SetMaterialOperation::Run(project, material, Speaker::FrontId);
    EXPECT_THAT(dressed(), testing::ElementsAre(false, true, false));
    EXPECT_EQ(project.Materials.GetCount(), 1u);
    Undo();
    // Without a part id each part is dressed. The undo before it matters, as the front would
    // otherwise still have its material from the first run.
    SetMaterialOperation::Run(project, material);
    EXPECT_THAT(dressed(), testing::ElementsAre(true, true, true));
}

} // namespace Model::Operations
