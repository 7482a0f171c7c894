/*
 * Drags things over a simulator view and checks what the view answers, what a drop changes in the
 * project and how many undo steps it leaves. A drag goes through the view in a fixed order: one or
 * more queries, perhaps a drop, and then a leave, which takes away whatever the queries put in the
 * scene for show. Expected positions are worked out from the cursor's distance in pixels to the
 * middle of the view at (400, 300), times PixelSize. Where a drop opens a menu, a shell command
 * running beside the test presses the keys.
 */
#include "Tests/UI/Windows/Simulator/ViewTest.h"

#include "Library/TableEntry.h"
#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Plots/PlotSymbol.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Support/Dragging/ConsolePatchDragAndDrop.h"
#include "UI/Support/Dragging/ItemDragAndDrop.h"
#include "UI/Support/Dragging/SelectablesDragAndDrop.h"

namespace UI::Windows {

using Support::SelectablesDragAndDrop;

// Plays the part of the desktop's drag and drop for the view. Each call goes through Invoke, which
// has run it by the time it returns, so results captured by reference can be read at once.
class DropTest : public ViewTest {
protected:
    // Moves the drag to the cursor and gives the view's answer. This can change the scene, as with
    // the copies of dragged objects, so a Query that no drop follows needs a Leave.
    DropEffect Query(DragAndDrop& drag, Vector2i cursor) {
        DropEffect effect{};
        view->Invoke([&] { effect = view->DragQuery(drag, cursor); });
        return effect;
    }

    void Leave() {
        view->Invoke([&] { view->DragLeave(); });
    }

    // A complete drop: query, drop, leave. The comparison lets through AcceptedHere as well as
    // Accepted. It is an EXPECT, so after a wrong answer the drop is still made and the later
    // checks report too.
    void DropAt(DragAndDrop& drag, Vector2i cursor) {
        EXPECT_GE(Query(drag, cursor), DropEffect::Accepted);
        view->Invoke([&] { view->Drop(drag, cursor); });
        Leave();
    }

    std::unique_ptr<SelectablesDragAndDrop> DragSelection() {
        return SelectablesDragAndDrop::Create(project, SelectablesDragAndDrop::LayerModes::Used, true);
    }

    // The objects stand in the order in which they were added, so a drop's result comes after
    // those the test made itself. Nothing is checked here, so the tests ASSERT the count first.
    Object& ObjectAt(std::size_t index) const { return *project.Selectables.GetAt(index)->AsObject(); }

    const Tests::TemporaryFolder toolFolder;
};

TEST_F(DropTest, APresentationRefusesDrops) {
    Selection::Select(AddBox({}), true);
    Open();
    // Open without Levels::Editing makes the difference: the same kind of drag is accepted by the
    // editing views in the tests below.
    EXPECT_EQ(Query(*DragSelection(), {100, 100}), DropEffect::Refused);
    Leave();
}

TEST_F(DropTest, CopiesGoWhenTheDragLeavesAndStayAsOneEditWhenItDrops) {
    Box& box = AddBox({0, 0, 3});
    Selection::Select(box, true);
    Open(Levels::Editing);
    const auto drag = DragSelection();

    Query(*drag, {500, 100});
    // The first query adds the copy and the second only moves it, so the count is 2, the box and
    // one copy, and not 3.
    Query(*drag, {550, 100});
    EXPECT_EQ(project.Selectables.GetCount(), 2u);
    Leave();
    EXPECT_EQ(project.Selectables.GetCount(), 1u);
    EXPECT_EQ(UndoCount(), 0u);

    Query(*drag, {500, 100});
    DropAt(*drag, {600, 100});
    ASSERT_EQ(project.Selectables.GetCount(), 2u);
    // The cursor is 600 - 400 = 200 pixels to the right of the middle and 300 - 100 = 200 above
    // it, and the copy lies within half a pixel of that. Its z is still the 3 of the original.
    EXPECT_THAT(ObjectAt(1).GetPosition(), IsNear({200.5f * PixelSize, 199.5f * PixelSize, 3}, 1e-3f));
    EXPECT_TRUE(ObjectAt(1).Selected.Get());
    EXPECT_FALSE(box.Selected.Get());
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(DropTest, ALayerGoesToTheObjectUnderTheCursor) {
    Box& box = AddBox({});
    Layer& layer = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    node.Type.Set(Types::Custom, WithoutUndo);
    Open(Levels::Editing);

    Support::LayerDragAndDrop drag(layer);
    EXPECT_EQ(Query(drag, {100, 100}), DropEffect::Undecided);
    DropAt(drag, {400, 300});
    EXPECT_EQ(box.Layer.Get(), &layer);
    EXPECT_FALSE(box.Highlighted.Get());
}

TEST_F(DropTest, ConsoleFixturesWithoutAPositionLandInARow) {
    const Tests::TemporaryFolder folder;
    Tests::WriteFile(folder.Path() / "Head", Library::TableEntry::Encode(*Tools::Fixtures::CreateMovingHead(nullptr)));
    Library::EntryDescription description;
    description.Folder = Tests::PathString(folder.Path());
    description.FileName = "Head";
    const Library::TableEntry entry(description);
    Open(Levels::Editing);

    // The three items point to one entry, which has to outlive the drag.
    Support::ConsolePatchDragAndDrop drag({{.Entry = &entry}, {.Entry = &entry}, {.Entry = &entry}});
    DropAt(drag, {100, 300});
    ASSERT_EQ(project.Selectables.GetCount(), 3u);
    // The row starts at the cursor, 100 - 400 = -300 pixels from the middle, and goes on in steps
    // of 30 pixels: -300, -270 and -240.
    for (int index = 0; index < 3; ++index)
        EXPECT_THAT(ObjectAt(index).GetPosition(), IsNear({(30 * index - 300) * PixelSize, 0, 0}, 1e-3f));
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(DropTest, LibraryItemsNeedTheirKindOfTarget) {
    auto ladder = std::make_unique<Truss>(&project);
    ladder->Type.Set(TrussTypes::LadderSection, WithoutUndo);
    Add(std::move(ladder), {-4, 0, 0});
    LightingFixture& head = Add(Tools::Fixtures::CreateMovingHead(&project), {4, 0, 0});
    node.Type.Set(Types::Custom, WithoutUndo);
    Open(Levels::Editing);

    Filter filter(&project);
    FilterSet& filters = project.FilterSets.AddWithoutUndo(std::make_unique<FilterSet>(&project));
    const Ref<Model::Plots::PlotSymbol> symbol =
        MakeRef<Model::Plots::PlotSymbol>(Model::Plots::PlotSymbol::NotFromLibrary, "Mark");
    Support::FilterDragAndDrop filterDrag(filter);
    Support::FilterSetDragAndDrop filterSetDrag(filters);
    Support::PlotSymbolDragAndDrop symbolDrag(symbol);
    Support::ConsolePatchDragAndDrop consoleDrag({});

    // The truss is at x = 255, the moving head at x = 545, and nothing at x = 400.
    const struct {
        DragAndDrop& Drag;
        Vector2i Cursor;
        DropEffect Effect;
    } queries[] = {
        {filterDrag, {255, 300}, DropEffect::Undecided},    {filterDrag, {400, 300}, DropEffect::Undecided},
        {filterSetDrag, {400, 300}, DropEffect::Accepted},  {symbolDrag, {545, 300}, DropEffect::AcceptedHere},
        {symbolDrag, {400, 300}, DropEffect::AcceptedHere}, {consoleDrag, {400, 300}, DropEffect::Refused},
    };
    // Each query is ended by a Leave, so that no answer depends on the one before.
    for (const auto& [drag, cursor, effect] : queries) {
        EXPECT_EQ(Query(drag, cursor), effect) << std::hex << drag.GetKind() << " at " << cursor.x;
        Leave();
    }

    // On the moving head the symbol becomes the fixture's own and no object is added; on an empty
    // place it becomes a third object. The filter set goes to the view's node wherever it is
    // dropped. That makes three drops and three undo steps.
    DropAt(symbolDrag, {545, 300});
    EXPECT_EQ(head.PlotSymbol.Get(), symbol);
    EXPECT_EQ(project.Selectables.GetCount(), 2u);
    DropAt(symbolDrag, {400, 300});
    ASSERT_EQ(project.Selectables.GetCount(), 3u);
    EXPECT_EQ(static_cast<Symbol*>(&ObjectAt(2))->PlotSymbol.Get(), symbol);
    EXPECT_TRUE(ObjectAt(2).Selected.Get());
    DropAt(filterSetDrag, {400, 300});
    EXPECT_EQ(node.LayerSet.Get(), &filters);
    EXPECT_EQ(UndoCount(), 3u);
}

TEST_F(DropTest, ObjectsFromAnotherProjectGoWhereTheUserChooses) {
    const std::unique_ptr<Project> other = Project::Create();
    auto original = std::make_unique<Box>(other.get());
    original->Transformation.Store(Matrix4f::Translation(1, 2, 3));
    original->Generate();
    other->Selectables.AddWithoutUndo(std::move(original)).SetSelected(true);
    // At the drop point the copy's left edge is 0.2 from this box's right edge, and snaps to it.
    AddBox(Vector3f(150, 200, 0) * PixelSize + Vector3f(-2.2f, 3, 0));
    Open(Levels::Editing);

    // The menu is the main thread's, which waits for the view meanwhile; so another thread answers it, once a window
    // has come up that was not there before.
    const auto dropAnswering = [&](const std::string& keys) {
        const auto drag = SelectablesDragAndDrop::Create(*other, SelectablesDragAndDrop::LayerModes::Used, true);
        Query(*drag, {500, 100});
        EXPECT_EQ(Query(*drag, {550, 100}), DropEffect::AcceptedHere);
        // Sorted, so that the same windows give the same text whatever order they are listed in.
        const std::string windows = "xdotool search --onlyvisible --maxdepth 1 --name '' | sort";
        const Tests::ByteVector listed = Tests::RunTool(toolFolder.Path(), windows);
        std::string before(listed.begin(), listed.end());
        // The shell's $(...) drops newlines at the end. If they stayed in `before`, the two lists
        // would differ at once and the keys would be sent before the menu is there.
        while (before.ends_with('\n'))
            before.pop_back();
        // Keys that come before the menu has taken the keyboard are lost, so the user waits a moment once it shows.
        const std::string answer =
            "before='" + before + "'; for attempt in $(seq 400); do [ \"$(" + windows +
            ")\" != \"$before\" ] && break; sleep 0.05; done; xdotool sleep 0.3 key --delay 50 " + keys;
        Tests::WhileAnswering(answer, [&] { view->Invoke([&] { view->Drop(*drag, {550, 100}); }); });
        Leave();
    };

    // Escape drops nothing. The first item puts the copy at the cursor, where it snaps 0.2 to the
    // left, to x = 150 * 0.027614 - 0.2 = 3.94, with z = 0. The second keeps the position that the
    // object has in its own project.
    const struct {
        std::string Keys;
        std::size_t Copies;
        Vector3f Position;
    } choices[] = {{"Escape", 0, {}},
                   {"Down Return", 1, Vector3f(150, 200, 0) * PixelSize + Vector3f(-0.2f, 0, 0)},
                   {"Down Down Return", 1, {1, 2, 3}}};
    for (const auto& [keys, copies, position] : choices) {
        dropAnswering(keys);
        ASSERT_EQ(project.Selectables.GetCount(), 1 + copies) << keys;
        EXPECT_EQ(UndoCount(), copies) << keys;
        if (copies == 0)
            continue;
        EXPECT_THAT(ObjectAt(1).GetPosition(), IsNear(position, 1e-3f)) << keys;
        EXPECT_TRUE(ObjectAt(1).Selected.Get());
        // Takes the copy away again, so that the next choice also starts with one object and no
        // undo steps.
        Perform(actions.Undo);
    }
}

} // namespace UI::Windows
