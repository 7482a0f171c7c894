/*
 * Runs the editing operations one after another on a single well-filled project and checks that
 * each is exactly one undo step. The fixture sets up objects that give each operation something to
 * change, and the test compares the whole project as serialized bytes before the run, after it,
 * after undo, after redo and after a second undo. That last undo also hands the next operation the
 * project it started with, so the operations share one set of objects and need no set-up of their
 * own.
 */
#include "Core/IO/Buffer.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/CrossProjectCloneSelectionOperation.h"
#include "Model/Operations/MaterialOperations.h"
#include "Model/Operations/Numbering/NumberChannelsOperation.h"
#include "Model/Operations/ObjectOperations.h"
#include "Model/Operations/PatchOperation.h"
#include "Model/Operations/Placement/AlignOperation.h"
#include "Model/Operations/Placement/SpreadEvenOperation.h"
#include "Model/Operations/Placement/TransformOperation.h"
#include "Model/Operations/Replacing/FixtureOperations.h"
#include "Model/Operations/Replacing/ReplaceOperations.h"
#include "Model/Plots/PlotSymbol.h"
#include "Tests/Model/Operations/OperationTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <functional>
#include <numbers>

namespace Model::Operations {
namespace {

// Answers the questions of a patch run without a user: it confirms and carries on when a universe
// is full, so that the run is never broken off halfway.
struct Agreeing final : PatchOperation::PromptHandler {
    bool Confirm(PatchOperation&) override { return true; }
    Answers AskOverflow(PatchOperation&, const Universe&, const Universe*) override { return Answers::Continue; }
};

// Gives the project in its stored form, so that comparing two results covers everything that is
// written to a file without listing properties one by one. State that is not stored is not
// compared.
std::vector<std::uint8_t> BytesOf(const Project& project) {
    ProjectSerializationContext context(LatestVersion);
    Buffer buffer;
    Core::IO::MemoryStreamWriter writer(buffer);
    Project::WriteStream(project, context, writer);
    // Two writes that failed at the same point could give equal bytes, so a failure has to be
    // reported here.
    EXPECT_FALSE(context.Failed(writer));
    return {buffer.Bytes().begin(), buffer.Bytes().end()};
}

} // namespace

/// A little of everything that the operations change, selected, highlighted and marked.
class UndoTest : public OperationTest {
protected:
    // The blocks have to be added first and in this order, because the lines below and the motion
    // operation fetch them by index from the project's list.
    UndoTest() {
        Universe& universe = AddUniverse(project, 1);
        AddUniverse(project, 2);
        // So near the end of a DMX universe of 512 channels, patching the fixtures can run over
        // into the second universe, which is why there are two.
        project.PatchStartAddress.Set({&universe, 500}, WithoutUndo);
        project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
        project.TextureGenerators.AddWithoutUndo(TextureGenerator::Create(&project));
        material.TextureGenerator.Set(project.TextureGenerators.GetAt(0), WithoutUndo);

        // The gaps are 1 and 4, so aligning and spreading both have something to move. Already
        // even places would leave the project unchanged, which counts as a failure.
        for (const float x : {0.0f, 1.0f, 5.0f})
            Pick(Add(CreateBlock(), {x, 0, 2}));
        Static& dressed = static_cast<Static&>(*project.Selectables.GetAt(0));
        dressed.Material.Material.Set(material.Clone(&project), WithoutUndo);
        dressed.Material.Style.Set(MaterialProperty::MappingStyle::Manual, WithoutUndo);
        ShowAllEdges(static_cast<Static&>(*project.Selectables.GetAt(1)));
        // Gives the operation that clears plot adjustments one to clear.
        project.Selectables.GetAt(2)->AsObject()->PlotTopTransformation.Store(Matrix4f::Translation(0, 0, 1));
        Group& group = project.Selectables.AddWithoutUndo(Group::Create(&project));
        for (const float x : {2.0f, 3.0f})
            Pick(group.Members.AddWithoutUndo(CreateBlock())).Transformation.Store(Matrix4f::Translation(x, 1, 0));
        // The group is picked as well as its members, so operations meet both nested objects and
        // the group that holds them.
        picked.push_back(&group);

        // Has a filter and a gobo in its slot, so that removing either kind changes the project.
        LightingFixture& profile = Pick(Add(Tools::Fixtures::CreateProfile(&project), {0, 4, 0}));
        Tools::Fixtures::AddToSlot(profile, Tools::Fixtures::Filters::Red);
        Tools::Fixtures::AddToSlot(profile, Tools::Fixtures::Gobos::Star);
        head = &Pick(Add(CreateHead(), {2, 4, 0}));
        // Patched beforehand so that unpatching has an address to take away.
        head->Patch(1, &universe, 0, WithoutUndo);
        Pick(Add(Tools::Fixtures::CreateBulb(&project), {4, 4, 0}));
        auto truss = Truss::Create(&project);
        truss->Type.Store(TrussTypes::RectangularSection);
        Pick(Add(std::move(truss), {0, 5, 0}));
        // Not picked and so never flagged. It serves as the carrier that the motion operation
        // links a block to.
        motion = &Add(std::make_unique<MotionFixture>(&project), {0, 6, 0});
    }

    template <typename Class>
    Class& Pick(Class& selectable) {
        picked.push_back(&selectable);
        return selectable;
    }

    /// So that refining its edges changes it.
    void ShowAllEdges(Static& object) {
        // Works on a clone, so the flags of the model that the object has now stay untouched.
        const Ref<BodyModel> copy = object.Body->GetModel()->Clone(&project);
        std::ranges::fill(copy->EdgeFlags, 1);
        const Ref<BodyModel> model = BodyModelBuilder(copy).Finish();
        // The finished model is stored under its hash, so the builder has to run after the flags
        // are filled.
        object.Body->StoredModel.Set(StoredBodyModel::FindOrCreate(model->Hash, model, &project.GetBodyModelStore()),
                                     WithoutUndo);
    }

    /// Removing an object, as a replacement does, clears its flags, and undo does not set them again.
    void RaiseFlags() {
        for (Selectable* selectable : picked) {
            // The second argument keeps the others selected; without it the loop would end with
            // one object selected.
            selectable->SetSelected(true, true);
            selectable->Highlighted.Set(true, WithoutUndo);
            selectable->Marked.Set(true, WithoutUndo);
        }
    }

    // Built with the project of the base class, which is constructed before the members here and
    // outlives them.
    Material material{&project};
    // Plain pointers to objects that the project owns. They stay usable across the operations
    // because undo brings back the same objects that a replacement took out.
    std::vector<Selectable*> picked;
    LightingFixture* head = nullptr;
    MotionFixture* motion = nullptr;
};

TEST_F(UndoTest, OneUndoBringsBackTheProjectAsItWasAndARedoAsItWasMade) {
    const auto target = Project::Create();
    // Collected before any operation runs; the clone at the end of the table still uses these
    // pointers, which again relies on undo restoring the objects themselves.
    std::vector<Selectable*> dragged;
    for (Selectable& selectable : project.Selectables)
        dragged.push_back(&selectable);
    const Matrix4f turn = Matrix4f::RotationY(std::numbers::pi_v<float> / 2);
    const auto transform = [&](TransformModes mode, TransformOperation::Targets target) {
        // Captures by copy, since mode and target are parameters and are gone by the time the
        // returned function runs.
        return [=, this] { TransformOperation::Run(project, TransformViews::Model, turn, mode, target, WithUndo); };
    };
    const auto item = [](auto create) { return std::shared_ptr(create(nullptr)); };
    const auto spot = item(Tools::Fixtures::CreateMovingSpot);
    const auto shape = item(Tools::Fixtures::CreateBulb);
    const auto scroller = item(Tools::Fixtures::CreateScroller);
    auto libraryTruss = Truss::Create(nullptr);
    libraryTruss->Type.Store(TrussTypes::RectangularSection);
    const auto filter = Tools::Fixtures::CreateFilter(nullptr, Tools::Fixtures::Filters::Green);
    const auto gobo = Tools::Fixtures::CreateGobo(nullptr, Tools::Fixtures::Gobos::Bars);
    const auto wheel = head->Wheels.GetAt(1)->FrameList->Clone(nullptr);
    // Without this the dropped list would have the same content as the one on the wheel, and
    // replacing it might not change anything.
    wheel->Frames.RemoveWithoutUndo(*wheel->Frames.GetAt(1));
    const Ref<Plots::PlotSymbol> symbol = MakeRef<Plots::PlotSymbol>(Plots::PlotSymbol::NotFromLibrary, "Mark");
    const Matrix4f mapping = Matrix4f::Scaling(2, 3, 1);

    const struct {
        const char* Name;
        std::function<void()> Run;
        // Names the project whose bytes and undo stack are compared. Cloning is the one case that
        // sets it, because it changes the target and not the source.
        Project* Changed = nullptr; ///< The project itself when null.
    } operations[] = {
        {"transform all", transform(TransformModes::World, TransformOperation::Targets::All)},
        {"turn the selection", transform(TransformModes::AboutOwnPosition, TransformOperation::Targets::Selected)},
        {"move the marked", transform(TransformModes::PositionOnly, TransformOperation::Targets::Marked)},
        {"plot adjustment",
         [&] {
             TransformOperation::Run(project, TransformViews::PlotTop, turn, TransformModes::World,
                                     TransformOperation::Targets::Selected, WithUndo);
         }},
        {"clear plot adjustments", [&] { ResetTransformationOperation::Run(project, TransformViews::PlotTop); }},
        {"align", [&] { AlignOperation::Run(project, {}, AlignOperation::Anchors::Maximum, 7); }},
        {"spread", [&] { SpreadEvenOperation::Run(project, {}); }},
        {"patch",
         [&] {
             Agreeing prompts;
             PatchOperation(project).Run(prompts);
         }},
        {"unpatch", [&] { UnpatchOperation::Run(project); }},
        {"number channels", [&] { NumberChannelsOperation::Run(project); }},
        {"replace by a fixture", [&] { ReplaceWithLightingFixtureOperation::Run(project, *spot); }},
        {"replace by a shape", [&] { ReplaceWithLightingShapeOperation::Run(project, *shape); }},
        {"replace by a truss", [&] { ReplaceWithTrussOperation::Run(project, *libraryTruss); }},
        {"attach", [&] { AttachLightingFixtureOperation::Run(project, *scroller); }},
        {"focus",
         [&] {
             // A patched moving head aims through the levels of its universe, as a console would, and no undo
             // covers those.
             head->SetSelected(false, true);
             FocusOperation::Run(project, {1, 0, 3}, nullptr, WithUndo);
         }},
        {"add a filter", [&] { AddFilterOperation::Run(project, *filter); }},
        {"add a gobo", [&] { AddGoboOperation::Run(project, *gobo); }},
        {"replace a frame list", [&] { ReplaceFrameListOperation::Run(project, *wheel); }},
        {"plot symbol", [&] { SetPlotSymbolOperation::Run(project, symbol); }},
        {"remove filters",
         [&] { RemoveSlotFramesOperation::Run(project, RemoveSlotFramesOperation::Frames::Filters); }},
        {"remove gobos", [&] { RemoveSlotFramesOperation::Run(project, RemoveSlotFramesOperation::Frames::Gobos); }},
        {"material", [&] { SetMaterialOperation::Run(project, material); }},
        {"map a material", [&] { TransformMaterialMappingOperation::Run(project, mapping, WithUndo); }},
        {"set a mapping", [&] { SetMaterialMappingTransformationOperation::Run(project, mapping); }},
        {"reset a mapping", [&] { ResetMaterialMappingTransformationOperation::Run(project); }},
        {"layer",
         [&] { SetLayerOperation::Run(project, FilterModes::Highlighted, project.Layers.GetAt(0), WithUndo); }},
        {"motion", [&] { SetMotionFixtureOperation::Run(*project.Selectables.GetAt(0), *motion); }},
        {"edge refine", [&] { EdgeRefineOperation::Run(project); }},
        {"clone",
         [&] {
             CrossProjectCloneSelectionOperation::Run(dragged, &project, *target,
                                                      CrossProjectCloneSelectionOperation::LayerModes::All, {1, 0, 0});
         },
         target.get()},
    };
    for (const auto& [name, run, changed] : operations) {
        SCOPED_TRACE(name);
        Project& edited = changed ? *changed : project;
        // Needed before each operation, since one that removed the objects has cleared their
        // flags. It comes before the bytes are taken, so that raising the flags cannot pass for a
        // change made by the operation.
        RaiseFlags();
        const auto before = BytesOf(edited);
        const std::uint32_t undoCount = edited.GetUndo().GetUndoCount();
        run();
        // An operation may touch many objects, but must add one step: none would make the undo
        // below hit something else, and two would leave half of the change in place.
        EXPECT_EQ(edited.GetUndo().GetUndoCount(), undoCount + 1);
        const auto after = BytesOf(edited);
        // Guards the comparisons that follow, which would hold trivially for an operation that did
        // nothing.
        EXPECT_TRUE(after != before) << "nothing changed";
        edited.GetUndo().Undo();
        EXPECT_TRUE(BytesOf(edited) == before) << "not brought back";
        edited.GetUndo().Redo();
        // Redo has to give the very same bytes as the first run, so anything that the operation
        // made new has to come back as it was and not be made afresh.
        EXPECT_TRUE(BytesOf(edited) == after) << "not done again";
        // Shows that a redone step can be undone too, and returns the project to its starting
        // state for the next entry in the table.
        edited.GetUndo().Undo();
        EXPECT_TRUE(BytesOf(edited) == before) << "not brought back after a redo";
    }
}

} // namespace Model::Operations
