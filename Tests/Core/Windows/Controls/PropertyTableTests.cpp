/*
 * Checks how a property table sorts, selects, scrolls, edits and drags its rows, mostly with real
 * mouse and key input. Each row owns the properties that serve as its cells, and the table reaches
 * them through GetCell. The fixture is the table's handler and writes what it is told to Events,
 * whose order the tests compare. A negative y in a mouse position points at the column headers,
 * which lie above the client area.
 */
#include "Core/Windows/Controls/PropertyTable.h"
#include "Core/Windows/Properties/IntProperty.h"
#include "Core/Windows/Properties/StringProperty.h"
#include "Tests/Core/Windows/Controls/ControlTest.h"

namespace Core::Windows::Controls {
namespace {

/// Counts how often it is compared.
class SortKey final : public Types::IntProperty {
public:
    using IntProperty::IntProperty;

    // Shared by all keys, so it has to be set to zero before a measurement.
    static inline int Comparisons = 0;

    int Compare(const Property& other) const override {
        ++Comparisons;
        return IntProperty::Compare(other);
    }
};

class SampleRow final : public PropertyTableRow {
public:
    SampleRow(int number, const String& name) : Number("", number, 0, 0, this), Name("", name, this) {}

    // The last column has no property, which makes its cells empty. Any column outside 0 to 2
    // throws, because of at().
    Types::Property* GetCell(int column) override {
        return std::array<Types::Property*, 3>{&Number, &Name, nullptr}.at(column);
    }
    bool AllowsEditWithSelection(int column) const override { return column == 1; }
    // The number serves as the kind of the drag, so a drop target can tell which row it was given.
    std::unique_ptr<DragAndDrop> GetDragObject() override { return std::make_unique<DragAndDrop>(Number.GetValue()); }

    SortKey Number;
    Types::StringProperty Name;
};

class PropertyTables : public ControlTest, public PropertyTableHandler {
protected:
    PropertyTables() {
        Table.Move(0, 0, 300, 200);
        // The columns take 400 pixels in a table 300 wide, so the last one, from 250 to 400, is
        // partly out of view until the table scrolls.
        Table.SetColumns({{{"Number", 100}, {"Name", 150}, {"Empty", 150}}}, true);
    }

    void OnSelectionChanged(PropertyTable&) override { Events.Add(Format("{0} selected", Table.GetSelectedCount())); }
    void OnMultiRowEdit(PropertyTable&, PropertyTableRow& row, int column) override {
        Events.Add(Format("edit {0}, {1}", row.GetIndex(), column));
    }
    void OnContextMenu(PropertyTable&, Vector2i) override { Events.Add("menu"); }

    SampleRow& Add(int number, const String& name = "") {
        return Table.AddRow(std::make_unique<SampleRow>(number, name));
    }

    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (int index = 0; index < Table.GetRowCount(); ++index)
            numbers.push_back(static_cast<SampleRow*>(Table.GetRow(index))->Number.GetValue());
        return numbers;
    }

    // Multiplies before it halves: with rows 20 high, row 0 gives 10 and row 1 gives 20 * 3 / 2 =
    // 30.
    static int MiddleOfRow(int row) { return (Platform::Desktop::LineHeight({}) + 4) * (2 * row + 1) / 2; }

    PropertyTable& Table = *PropertyTable::Create(Frame, this);
};

TEST_F(PropertyTables, DeferredRowsAreSortedOnce) {
    constexpr int Count = 2000;
    Table.SortByColumn(0);
    SortKey::Comparisons = 0;
    {
        // Holds the sorting back until the end of this block.
        const PropertyTable::DeferredUpdates deferred(Table);
        // 7919 and 2000 have no common factor, so each number from 0 to 1999 comes up once, out of
        // order: 0, 1919, 1838 and so on.
        for (int row = 0; row < Count; ++row)
            Add(row * 7919 % Count);
        EXPECT_EQ(SortKey::Comparisons, 0);
    }
    Settle();
    EXPECT_TRUE(std::ranges::is_sorted(Numbers()));
    // One sort of 2000 rows takes about 2000 * 11 comparisons; sorting again for each added row
    // would take far more.
    EXPECT_LT(SortKey::Comparisons, 13 * Count);
}

TEST_F(PropertyTables, TheSelectionFollowsItsRowWhenItMoves) {
    SampleRow& row = Add(5, "b");
    Add(3, "c");
    Add(9, "a");
    Table.SelectRow(row);
    // The header at x = 150 belongs to the names. After both clicks they stand as a, b, c, which
    // puts the numbers at 9, 5, 3.
    for (int click = 0; click < 2; ++click)
        MouseAt(Table, {150, -8}, "click 1 sleep 0.5");
    EXPECT_THAT(Numbers(), ElementsAre(9, 5, 3));

    Table.SortByColumn(0);
    Add(4);
    EXPECT_EQ(row.GetIndex(), 2);
    Table.SetFocus();
    Xdotool("key Return 1 Return");
    // Changing 5 to 1 moves the row from index 2 to 0 as soon as it is committed. It stays
    // selected without a second event, and Down goes on from its new place.
    EXPECT_THAT(Numbers(), ElementsAre(1, 3, 4, 9));
    EXPECT_THAT(Table.GetSelectedRows(), ElementsAre(&row));
    EXPECT_THAT(TakeEvents(), ElementsAre("1 selected"));

    Xdotool("key Down");
    EXPECT_EQ(Table.GetSelectedRow(), Table.GetRow(1));
    EXPECT_FALSE(row.IsSelected());
}

TEST_F(PropertyTables, SeveralRowsAreEditedOnlyWhereTheRowAllowsIt) {
    Add(1);
    const SampleRow& second = Add(2);
    Click(Table, {20, MiddleOfRow(0)});
    // Two rows are selected now. Column 0 refuses to be edited that way; column 1, one step to the
    // right, allows it.
    Xdotool("key shift+Down Return");
    EXPECT_EQ(Table.GetEditedProperty(), nullptr);
    Xdotool("key Right Return x Return");
    EXPECT_EQ(second.Name.GetValue(), "x");
    // Row 0 is already part of the selection, so the right click opens the menu without a
    // selection event.
    MouseAt(Table, {20, MiddleOfRow(0)}, "click 3");
    Table.Clear();
    EXPECT_THAT(TakeEvents(), ElementsAre("1 selected", "2 selected", "edit 1, 1", "menu", "0 selected"));
}

TEST_F(PropertyTables, ArrowKeysKeepTheCurrentColumnInView) {
    Table.SelectRow(Add(1));
    Add(2);
    Table.SetFocus();
    // Two steps reach the last column and the third has nowhere to go. The column is kept when the
    // row changes.
    Xdotool("key Right Right Right Down Return");
    EXPECT_EQ(Table.GetCurrentColumn(), 2);
    EXPECT_EQ(Table.GetColumnSpan(2, {}).Right, Table.GetClientArea().Right);
    Xdotool("key Left Left Left");
    EXPECT_EQ(Table.GetCurrentColumn(), 0);
    EXPECT_EQ(Table.GetColumnSpan(0, {}).Left, 0);
}

TEST_F(PropertyTables, ColumnsFitTheirCellsAndFollowTheDpi) {
    Add(1, "Quite a long name for a column");
    // These are the last pixels of columns 1 and 0. The right one goes first, since fitting column
    // 0 would move it.
    for (const int divider : {249, 99})
        MouseAt(Table, {divider, -8}, "click --repeat 2 --delay 30 1");
    EXPECT_EQ(Table.GetColumnWidth(0), 20);
    EXPECT_NEAR(Table.GetColumnWidth(1), MeasureText("Quite a long name for a column", {}).x + 5, 5);

    Desktop::OverrideDpi(144);
    // Column 2 was not fitted and still has its 150, which at 144 instead of 96 dpi makes 225.
    EXPECT_EQ(Table.GetColumnWidth(2), 225);
    // Takes the override back, so that it does not last beyond this test.
    Desktop::OverrideDpi(std::nullopt);
}

TEST_F(PropertyTables, ARowIsDraggedOut) {
    struct Target final : Window {
        DropEffect DragQuery(DragAndDrop&, Vector2i) override { return DropEffect::Accepted; }
        void Drop(DragAndDrop& drag, Vector2i) override { Dropped = drag.GetKind(); }

        int Dropped = 0;
    };
    const Target& target = *Window::Create(std::make_unique<Target>(), Frame, {}, WindowFlags::Child, 0, 250, 100, 100);
    Add(1);
    Add(2);
    MouseAt(Table, {20, MiddleOfRow(1)}, "mousedown 1");
    // Moves with the button held, still inside the table, before going on to the target below it.
    MouseAt(Table, {20, 150});
    MouseAt(target, {50, 50}, "mouseup 1");
    EXPECT_EQ(target.Dropped, 2);
}

} // namespace
} // namespace Core::Windows::Controls
