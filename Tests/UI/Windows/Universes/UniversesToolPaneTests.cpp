/*
 * Exercises the universes pane in its tool window: the table, the preview that draws the selected
 * universe as a grid of channels, and the dialogs that patching opens. The fixture sets up
 * services and a project, then Open creates the window and selects row 0, so the preview starts on
 * the universe that holds the fixtures. A modal dialog blocks the call that shows it, so tests
 * queue their answers with WhenShown before making that call. Effects that depend on messages or
 * painting are polled with PumpUntil.
 */
#include "UI/Windows/Universes/UniversesToolPane.h"

#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Operations/PatchOperation.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Services/Configuration.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Graphics/DesktopDevice.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Dialogs/Patch/PatchDialog.h"
#include "UI/Dialogs/Patch/PatchOverflowDialog.h"
#include "UI/Support/Coordination/ModelViewRegistry.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Support/Dragging/ItemDragAndDrop.h"
#include "UI/Support/Dragging/SelectablesDragAndDrop.h"
#include "UI/Windows/Universes/ToolPaneWindow.h"
#include "UI/Windows/Universes/UniverseRow.h"
#include "UI/Windows/Universes/UniverseView.h"

namespace UI::Windows {
namespace {

using Core::Windows::DropEffect;
using Core::Windows::Window;
using Core::Windows::WindowHandle;
using Model::Base::PatchAddress;
using Model::Base::Universe;
using Model::Base::WithoutUndo;
using Support::SelectablesDragAndDrop;

/// Two universes, with three fixtures of 16 channels at the start of the first.
class UniversesToolPaneTest : public Tests::DesktopTest {
protected:
    UniversesToolPaneTest() {
        for (std::uint16_t index = 0; index < 3; ++index) {
            heads.push_back(&project->Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingHead(project.get())));
            // The heads get numbers 1 to 3 and start at channels 0, 16 and 32 without a gap, so
            // channel 48 is the first free one. The project owns them, and the list only points to
            // them.
            heads.back()->Patch(index + 1, &first, index * 16, WithoutUndo);
        }
        Open();
    }
    // The windows must close before the members are destroyed, because they were given references
    // to the project, coordinator, registry and device resources.
    ~UniversesToolPaneTest() override { ToolPaneWindow::CloseAll(slots); }

    // Also used to reopen the pane after CloseAll. It looks the pane up again each time, since the
    // old pointer refers to a closed window.
    void Open() {
        ToolPaneWindow::OpenUniversesPane(slots, {{}, *project, coordinator, *registry, *device.Resources});
        const auto* window = static_cast<ToolPaneWindow*>(Window::FromHandle(slots.Universes.Window));
        pane = static_cast<UniversesToolPane*>(Window::FromHandle(window->GetPane()));
        Tests::ShowAndActivate(*window);
        Select(0);
    }

    void Select(int row) {
        Table().SelectRow(*Table().GetRow(row));
        Tests::Settle();
    }

    UniversesToolPane::PropertyTable& Table() const { return pane->GetTable(); }
    UniverseView& Preview() const { return pane->GetPreview(); }
    // Reads the first controller, which stands for the whole head in these tests.
    PatchAddress AddressOf(std::size_t head) const { return heads[head]->Controllers.GetAt(0)->Patch.Get(); }

    /// The middle of the channel's band.
    Vector2i BandAt(int channel, int scrollPosition = 0) const {
        // The grid is built from the preview's present size, because the column count, and with it
        // a channel's place, changes with the width. In a cell of 50 by 60 pixels, 25 is half the
        // width and 44 falls in the band at the bottom.
        return UniverseGrid{Preview().GetClientSize(), 1, scrollPosition}.GetCellCorner(channel) + Vector2i{25, 44};
    }

    // Takes whatever is selected in the project, so select the heads first. With nothing selected
    // the drag is empty and the preview leaves it undecided.
    auto DragSelection() const {
        return SelectablesDragAndDrop::Create(*project, SelectablesDragAndDrop::LayerModes::None, false);
    }

    /// Acts on the next dialog of the class.
    template <typename Dialog>
    static void WhenShown(std::function<void(Dialog&)> act) {
        // The check runs later, from the message loop of the dialog, and queues itself again until
        // a dialog of the right class has the focus. The function is captured by value because
        // this call returns long before it is used. What it refers to must live until the dialog
        // has been answered.
        Tests::Later([act] {
            if (auto* dialog = dynamic_cast<Dialog*>(Window::FromHandle(WindowHandle::GetFocus().GetRoot())))
                act(*dialog);
            else
                WhenShown(act);
        });
    }

    Tests::DesktopDevice device;
    Application::Configuration configuration;
    Model::RealTime::Manager mechanics;
    // Holds pointers to the configuration and the manager, so it is declared after them and is
    // destroyed before them.
    Model::ServicesScope services{{.Configuration = &configuration, .RealTimeManager = &mechanics}};
    std::unique_ptr<Model::Base::Project> project = Model::Base::Project::Create();
    // Declared and added before "Stage 2", whose natural place is still ahead of "Stage 10". That
    // puts the other universe in row 0, where Open selects it.
    Universe& second = Tests::AddUniverse(*project, 2, "Stage 10");
    Universe& first = Tests::AddUniverse(*project, 1, "Stage 2");
    std::vector<Model::Base::LightingFixture*> heads;
    Support::ProjectCoordinator coordinator;
    Ref<Support::ModelViewRegistry> registry = MakeRef<Support::ModelViewRegistry>();
    ToolPaneWindow::Slots slots;
    UniversesToolPane* pane = nullptr;
};

TEST_F(UniversesToolPaneTest, ThePreviewShowsLevelsUntilTheyAreReset) {
    const auto showsLevel = [&] {
        const Tests::Screenshot shot(Preview());
        // Looks along one pixel row of the first cell for a colour other than the background at x
        // = 2. A level of zero draws no text, so a difference means that a level is shown.
        for (int x = 20; x < 50; ++x) {
            if (shot.At(x, 34) != shot.At(2, 34))
                return true;
        }
        return false;
    };
    EXPECT_EQ(Preview().GetUniverse(), &first);
    EXPECT_TRUE(Tests::PumpUntil([&] { return !showsLevel(); }));
    Tests::ReceiveLevels(first, 0, {128, 255, 0, 30});
    EXPECT_TRUE(Tests::PumpUntil(showsLevel));

    EXPECT_TRUE(pane->ResetLevelsAction.IsEnabled());
    pane->HandleUserAction(pane->ResetLevelsAction);
    EXPECT_TRUE(Tests::PumpUntil([&] { return !showsLevel(); }));

    // At 60 pixels the preview has room for a single column. The new layout must not bring back
    // levels that were reset.
    Preview().Move(0, 0, 60, 200);
    Tests::Settle();
    EXPECT_TRUE(Tests::PumpUntil([&] { return !showsLevel(); }));
}

TEST_F(UniversesToolPaneTest, ABandIsSelectedByAClickAndPatchedByADrag) {
    // Thirty pixels above the middle of the band is still inside the cell but outside the band, so
    // this click must not select the head.
    Tests::Click(Preview(), BandAt(1) - Vector2i{0, 30});
    EXPECT_FALSE(heads[0]->Selected.Get());
    Tests::Click(Preview(), BandAt(1));
    EXPECT_TRUE(Tests::PumpUntil([&] { return heads[0]->Selected.Get(); }));
    // The alpha is forced to opaque so that the setting can equal a pixel of the screenshot.
    const Color selected = configuration.NavigatorColor.GetValue().WithAlpha(255);
    EXPECT_TRUE(Tests::PumpUntil([&] { return Tests::Screenshot(Preview()).At(20, 65) == selected; }));

    // The head is grabbed at its channel 8 and released over channel 10. It then starts at 10, the
    // channel under the pointer, and not at 2, as it would if the grabbed channel stayed under it.
    Tests::MouseAt(Preview(), BandAt(8), "mousedown 1");
    Tests::MouseAt(Preview(), BandAt(9));
    Tests::MouseAt(Preview(), BandAt(10));
    Tests::MouseAt(Preview(), BandAt(10), "mouseup 1");
    EXPECT_TRUE(Tests::PumpUntil([&] { return AddressOf(0) == (PatchAddress{&first, 10}); }));
}

TEST_F(UniversesToolPaneTest, ADropThatOverflowsAsksWhetherToContinue) {
    EXPECT_EQ(Preview().DragQuery(*DragSelection(), BandAt(0)), DropEffect::Undecided) << "an empty drag";

    for (auto* head : heads)
        head->SetSelected(true);
    auto& frame = *static_cast<Core::Windows::Controls::ScrollWindow*>(Window::FromHandle(Preview().GetParent()));
    // The distance is far more than the height of the grid, so the view ends up at the bottom,
    // where channel 500 is visible. The resulting position is passed to BandAt to turn the channel
    // into a point in the client area.
    frame.ScrollBy(100000);

    // The answer is declared as a std::function on its dialog class so that WhenShown can deduce
    // which dialog to wait for. A bare lambda would need the class spelled out.
    const auto dropAnswering = [&](std::function<void(Dialogs::PatchOverflowDialog&)> answer) {
        const auto drag = DragSelection();
        const Vector2i position = BandAt(500, frame.GetPosition());
        ASSERT_EQ(Preview().DragQuery(*drag, position), DropEffect::AcceptedHere);
        WhenShown<Dialogs::PatchDialog>([&](Dialogs::PatchDialog& dialog) {
            // Three heads of 16 channels need 48, but from channel 500 only 12 are left, so
            // accepting this dialog leads to the question about overflow.
            EXPECT_EQ(dialog.GetChannelsRequired(), 48);
            Window::SendCommand(dialog, {}, 0, Core::Windows::OkCommand);
            // Queued from within the first answer, so that it waits for the overflow dialog, which
            // follows the patch dialog.
            WhenShown(answer);
        });
        // Blocks until both dialogs are done, which keeps the locals captured by reference alive
        // for the answers.
        Preview().Drop(*drag, position);
    };
    const auto command = [](int id) { return [id](WindowHandle dialog) { Window::SendCommand(dialog, {}, 0, id); }; };

    dropAnswering(command(Core::Windows::CancelCommand));
    // Closing the window must count as Cancel: after both attempts the heads are still at 0, 16
    // and 32 in the first universe.
    dropAnswering([](WindowHandle dialog) { dialog.PostClose(); });
    for (std::uint16_t index = 0; index < 3; ++index)
        EXPECT_EQ(AddressOf(index), (PatchAddress{&first, static_cast<std::uint16_t>(index * 16)}));

    // Not even one head fits into the 12 channels that are left, so the whole group moves to the
    // start of the next universe.
    dropAnswering(command(Core::Windows::OkCommand));
    for (std::uint16_t index = 0; index < 3; ++index)
        EXPECT_EQ(AddressOf(index), (PatchAddress{&second, static_cast<std::uint16_t>(index * 16)}));
}

TEST_F(UniversesToolPaneTest, ADeviceOrTheGeneratorOfAMaterialIsPatchedWhereItIsDropped) {
    auto& generator = project->TextureGenerators.AddWithoutUndo(Model::Base::TextureGenerator::Create(project.get()));
    auto& textured = project->Materials.AddWithoutUndo(std::make_unique<Model::Base::Material>(project.get()));
    textured.TextureGenerator.Set(&generator, WithoutUndo);
    auto& plain = project->Materials.AddWithoutUndo(std::make_unique<Model::Base::Material>(project.get()));
    Model::Base::UniversePatchable& head = *heads[1]->Controllers.GetAt(0);

    Support::PatchableDragAndDrop device(head);
    EXPECT_EQ(Preview().DragQuery(device, {3, 3}), DropEffect::Undecided) << "over no channel";
    // A drop outside the channels must change nothing even when it is made despite the undecided
    // query.
    Preview().Drop(device, {3, 3});
    EXPECT_EQ(AddressOf(1), (PatchAddress{&first, 16}));

    EXPECT_EQ(Preview().DragQuery(device, BandAt(100)), DropEffect::AcceptedHere);
    Preview().Drop(device, BandAt(100));
    EXPECT_EQ(AddressOf(1), (PatchAddress{&first, 100}));
    // A single undo must restore channel 16, so the drop has to be recorded as one edit.
    project->GetUndo().Undo();
    EXPECT_EQ(AddressOf(1), (PatchAddress{&first, 16}));

    Support::MaterialDragAndDrop bare(plain);
    // A material without a generator has nothing to patch and is refused outright, unlike a drag
    // that is merely over no channel.
    EXPECT_EQ(Preview().DragQuery(bare, BandAt(200)), DropEffect::Refused);
    Support::MaterialDragAndDrop material(textured);
    EXPECT_EQ(Preview().DragQuery(material, BandAt(200)), DropEffect::AcceptedHere);
    Preview().Drop(material, BandAt(200));
    EXPECT_EQ(generator.Patch.Get(), (PatchAddress{&first, 200}));
}

TEST_F(UniversesToolPaneTest, AChannelNameTooLongForItsCellShowsThatItIsCut) {
    // Channel 1 of the generator is "Green 1" and channel 28 is "Green 10", which no cell holds whole.
    auto& generator = project->TextureGenerators.AddWithoutUndo(Model::Base::TextureGenerator::Create(project.get()));
    auto& material = project->Materials.AddWithoutUndo(std::make_unique<Model::Base::Material>(project.get()));
    material.TextureGenerator.Set(&generator, WithoutUndo);
    material.Name.Set(String::Empty, WithoutUndo);
    // Ten columns are needed for "Green 10" to exist: green recurs every third channel, so the
    // tenth is 1 + 9 * 3 = 28.
    generator.MatrixColumns.Set(10, WithoutUndo);
    ASSERT_EQ(generator.GetChannelName(28), "Green 10");
    // Channel 48 is the first one after the three heads, so no other band covers the names that
    // are compared.
    generator.Patch.Set({&first, 48}, WithoutUndo);
    // The window is enlarged to bring channel 76 into view without scrolling. The grid below must
    // be built after this, since it takes the new client size.
    WindowHandle(slots.Universes.Window).Move(0, 0, 1200, 1000);
    Tests::Settle();

    const UniverseGrid grid{Preview().GetClientSize(), 1, 0};
    // What a cell's channel name shows, as rows of its letters' pixels, wherever in the cell they stand.
    const Color band = Core::Windows::Desktop::GetSystemColor(Core::Windows::SystemColor::Highlight);
    const auto letters = [&](const Tests::Screenshot& shot, int channel) {
        const Vector2i corner = grid.GetCellCorner(channel);
        std::vector<std::string> rows;
        std::size_t left = std::string::npos;
        for (int y = corner.y + 42; y < corner.y + 57; ++y) {
            std::string& row = rows.emplace_back();
            for (int x = corner.x + 3; x < corner.x + 47; ++x)
                row += shot.At(x, y) == band ? '.' : '#';
            // A row without letters yields npos, the largest value, and so does not affect the
            // common left edge.
            left = std::min(left, row.find('#'));
        }
        std::string shown;
        for (const std::string& row : rows) {
            // Cuts from the common left edge to the last letter pixel of the row. For the rows
            // "..#.#." and "...#.." the edge is 2, which leaves "#.#" and ".#", so the same text
            // compares equal wherever it starts. Blank rows keep only their line break, which
            // preserves the vertical shape.
            if (const std::size_t right = row.find_last_of('#'); right != std::string::npos)
                shown += row.substr(left, right + 1 - left);
            shown += '\n';
        }
        return shown;
    };

    const int cut = 48 + 28;
    // A cell is 60 pixels high, so this makes sure that the whole cell is on screen before its
    // pixels are read.
    ASSERT_LT(grid.GetCellCorner(cut).y + 60, grid.ClientSize.y);
    std::string whole, shortened;
    // Both names are read from the same screenshot, and an empty one is not accepted, since two
    // unpainted cells would say nothing about the cut.
    EXPECT_TRUE(Tests::PumpUntil([&] {
        const Tests::Screenshot shot(Preview());
        whole = letters(shot, 48 + 1);
        shortened = letters(shot, cut);
        return whole.find('#') != std::string::npos && shortened.find('#') != std::string::npos;
    }));
    EXPECT_NE(shortened, whole) << "Green 10 reads as Green 1:\n" << shortened;
}

TEST_F(UniversesToolPaneTest, ADragLightsUpTheChannelsThatItWouldTake) {
    using Core::Windows::SystemColor;
    const auto backgroundOf = [&](int channel) {
        const Vector2i corner = UniverseGrid{Preview().GetClientSize(), 1, 0}.GetCellCorner(channel);
        // A point close to the cell's corner, away from the texts and the band, shows the plain
        // background.
        return Tests::Screenshot(Preview()).At(corner.x + 3, corner.y + 3);
    };
    const Color hover = Core::Windows::Desktop::GetSystemColor(SystemColor::InactiveCaption);
    const Color window = Core::Windows::Desktop::GetSystemColor(SystemColor::Window);
    // With equal system colours the checks below could not tell a lit channel from an unlit one.
    ASSERT_NE(hover, window);

    Support::PatchableDragAndDrop device(*heads[1]->Controllers.GetAt(0));
    // The drag starts at channel 3 and takes 16 channels, so 3 to 18 light up while 2 and 19 keep
    // the window colour.
    EXPECT_EQ(Preview().DragQuery(device, BandAt(3)), DropEffect::AcceptedHere);
    EXPECT_TRUE(Tests::PumpUntil([&] { return backgroundOf(18) == hover; }));
    EXPECT_EQ(backgroundOf(2), window);
    EXPECT_EQ(backgroundOf(19), window) << "sixteen channels from the fourth";

    Preview().DragLeave();
    EXPECT_TRUE(Tests::PumpUntil([&] { return backgroundOf(18) == window; }));
}

TEST_F(UniversesToolPaneTest, AStartAddressThatNamesNoUniverseChangesNothing) {
    WhenShown<Dialogs::PatchDialog>([&](Dialogs::PatchDialog&) {
        // Return opens the editor of the start address, and the second Return commits the text. No
        // universe is called "Stage 9", so the address must stay empty.
        Tests::Xdotool("key Return");
        Tests::Xdotool("type 'Stage 9.17'");
        Tests::Xdotool("key Return");
        EXPECT_EQ(project->PatchStartAddress.Get(), PatchAddress{});
        // The editor is still open with the rejected text, which is selected here so that the next
        // input replaces it.
        Tests::Xdotool("key ctrl+a");
        // The channel is typed one-based, so 17 becomes address 16.
        Tests::Xdotool("type 'Stage 10.17'");
        Tests::Xdotool("key Return");
        EXPECT_TRUE(Tests::PumpUntil([&] { return project->PatchStartAddress.Get() == PatchAddress{&second, 16}; }));
        Window::SendCommand(WindowHandle::GetFocus().GetRoot(), {}, 0, Core::Windows::CancelCommand);
    });
    // Cancel makes Show return false and patches nothing, but the start address entered in the
    // dialog remains in the project.
    EXPECT_FALSE(Dialogs::PatchDialog::Show(*pane, Model::Operations::PatchOperation(*project)));
    EXPECT_EQ(project->PatchStartAddress.Get(), (PatchAddress{&second, 16})) << "kept after Cancel";
}

TEST_F(UniversesToolPaneTest, ThePatchDialogCountsTheBlocksAndResetsThemWithoutUndo) {
    for (auto* head : heads)
        head->SetSelected(true);
    // An overlap of 3 puts the three heads into one block of 16 channels. The reset brings it back
    // to 1, which makes three blocks and 48 channels.
    project->PatchFixtureOverlap.Store(3);
    // Counted after the setup, so that only edits made through the dialog could change the number.
    const std::uint32_t edits = project->GetUndo().GetUndoCount();

    WhenShown<Dialogs::PatchDialog>([&](Dialogs::PatchDialog& dialog) {
        EXPECT_EQ(dialog.GetChannelsRequired(), 16) << "three heads in one block";
        Window::SendCommand(dialog, {}, 0, Dialogs::PatchDialog::ResetCommand);
        EXPECT_TRUE(Tests::PumpUntil([&] { return dialog.GetChannelsRequired() == 48; }));
        Window::SendCommand(dialog, {}, 0, Core::Windows::OkCommand);
        Tests::Settle();
        // The project has no start address yet, so OK must leave the dialog open, and Cancel is
        // needed to end it.
        EXPECT_TRUE(dialog.Exists()) << "Patch needs a start universe";
        Window::SendCommand(dialog, {}, 0, Core::Windows::CancelCommand);
    });
    EXPECT_FALSE(Dialogs::PatchDialog::Show(*pane, Model::Operations::PatchOperation(*project)));
    EXPECT_EQ(project->PatchFixtureOverlap.Get(), 1);
    EXPECT_EQ(project->GetUndo().GetUndoCount(), edits);
}

TEST_F(UniversesToolPaneTest, CellsEditTheUniverseWithUndo) {
    Table().SetFocus();
    Tests::Xdotool("key Return");
    Tests::Xdotool("type Truss");
    Tests::Xdotool("key Return");
    EXPECT_TRUE(Tests::PumpUntil([&] { return first.Name.Get() == "Truss"; }));
    // "Truss" sorts after "Stage 10", so the renamed universe moves from row 0 to row 1. The keys
    // that follow rely on the focus moving with it.
    EXPECT_TRUE(Tests::PumpUntil([&] { return &static_cast<UniverseRow*>(Table().GetRow(1))->Universe == &first; }))
        << "sorted anew";

    // Two cells to the right of the name is the patch style. Return opens its choices, and Down
    // followed by Return takes the next one.
    Tests::Xdotool("key Right Right Return");
    Tests::Xdotool("key Down Return");
    EXPECT_TRUE(Tests::PumpUntil([&] { return first.PatchStyle.Get() == Universe::PatchStyles::Contiguous; }));

    // The edits are undone newest first, the style and then the name, so both cells must have
    // recorded exactly one edit.
    project->GetUndo().Undo();
    project->GetUndo().Undo();
    EXPECT_EQ(first.PatchStyle.Get(), Universe::PatchStyles::Indexed);
    EXPECT_EQ(first.Name.Get(), "Stage 2");
}

TEST_F(UniversesToolPaneTest, AddingAndNamingAUniverseIsOneEdit) {
    EXPECT_FALSE(pane->AddAction.IsEnabled());
    pane->HandleUserAction(pane->AddAction);
    // The text is typed without a Return first, because adding a universe opens the editor of its
    // name at once.
    Tests::Xdotool("type Floor");
    Tests::Xdotool("key Return");
    const Universe* added = project->Universes.GetAt(2);
    ASSERT_TRUE(added);
    EXPECT_TRUE(Tests::PumpUntil([&] { return added->Name.Get() == "Floor"; }));
    // Patch bases 1 and 2 are taken, so the new universe gets 3.
    EXPECT_EQ(added->PatchBase.Get(), 3);

    // One undo removes the row altogether. If naming were an edit of its own, the universe would
    // stay behind with its earlier name.
    project->GetUndo().Undo();
    EXPECT_TRUE(Tests::PumpUntil([&] { return Table().GetRowCount() == 2; }));
}

TEST_F(UniversesToolPaneTest, AUniverseWindowFollowsItsUniverse) {
    Window::SendCommand(*pane, {}, 0, UniversesToolPane::EditCommand);
    const WindowHandle window = registry->Universes.Find(first);
    EXPECT_EQ(window.GetText(), "Universe - Stage 2");
    // A second command for the same universe must reuse the open window, so the coordinator still
    // has only two handlers.
    Window::SendCommand(*pane, {}, 0, UniversesToolPane::EditCommand);
    EXPECT_EQ(coordinator.Handlers.Count(), 2) << "the pane and one window";

    first.Name.Set("Floor", WithoutUndo);
    EXPECT_TRUE(Tests::PumpUntil([&] { return window.GetText() == "Universe - Floor"; }));

    pane->HandleUserAction(pane->DeleteAction);
    // Deleting the universe closes its window and takes it out of the registry, yet the window's
    // placement is kept under the universe's identifier.
    EXPECT_TRUE(Tests::PumpUntil([&] { return !window.Exists() && Table().GetRowCount() == 1; }));
    EXPECT_TRUE(registry->Universes.Find(first).IsNull());
    EXPECT_TRUE(project->UISettings.GetPlacement("UniverseWindow", first.GetIdentifier()));
}

TEST_F(UniversesToolPaneTest, ColumnsAndSizeSurviveReopening) {
    Table().AutoSizeColumn(UniverseRow::ExternalUniverseColumn);
    Table().SortByColumn(UniverseRow::PatchBaseColumn);
    const int width = Table().GetColumnWidth(UniverseRow::ExternalUniverseColumn);
    // Guards the test itself: if sizing the column gave 120 again, a pane that forgot its widths
    // could still pass.
    ASSERT_NE(width, 120);
    slots.Universes.Window.Move(20, 30, 700, 450);
    Tests::Settle();

    // The width was read before this, because closing ends the pane and its table. They may be
    // used again only after Open has looked up the new ones.
    ToolPaneWindow::CloseAll(slots);
    EXPECT_TRUE(coordinator.Handlers.IsEmpty());
    Open();
    EXPECT_EQ(Table().GetColumnWidth(UniverseRow::ExternalUniverseColumn), width);
    EXPECT_EQ(Table().GetSortColumn(), UniverseRow::PatchBaseColumn);
    // The outer size of 700 by 450 must come back, of which the pane gets 24 pixels less in both
    // directions.
    EXPECT_EQ(pane->GetClientSize(), Vector2i(676, 426));
}

} // namespace
} // namespace UI::Windows
