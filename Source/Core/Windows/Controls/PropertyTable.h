#pragma once

#include "Core/Windows/Controls/PropertyTableRow.h"
#include "Core/Windows/Controls/PropertyView.h"

#include <span>
#include <vector>

namespace Core::Windows::Controls {

struct PropertyTableColumn {
    String Title;
    int Width = 0; ///< In 96-dpi units.
};

class PropertyTableHandler {
public:
    /// Comes a moment later, once for any number of rows.
    virtual void OnSelectionChanged(PropertyTable&) {}
    /// An edit of this cell has ended while several rows are selected, to which its value may be applied.
    virtual void OnMultiRowEdit(PropertyTable&, PropertyTableRow&, int /*column*/) {}
    /// The position is in the table's client area.
    virtual void OnContextMenu(PropertyTable&, Vector2i /*position*/) {}

protected:
    ~PropertyTableHandler() = default;
};

/// Rows of properties under column headers, sorted by one column in ascending order. The arrow keys move between cells.
class PropertyTable final : public PropertyView {
public:
    static constexpr int NoColumn = -1;

    /// The rows that are added while it lives are sorted once, when it ends.
    class [[nodiscard]] DeferredUpdates {
    public:
        explicit DeferredUpdates(PropertyTable& table);
        ~DeferredUpdates();
        DeferredUpdates(const DeferredUpdates&) = delete;
        DeferredUpdates& operator=(const DeferredUpdates&) = delete;

    private:
        PropertyTable& m_table;
    };

    /// The handler may be null.
    static PropertyTable* Create(WindowHandle parent, PropertyTableHandler* handler = nullptr);

    explicit PropertyTable(PropertyTableHandler* handler);

    // Columns.

    /// Leaves the table unsorted. A click on the header of a sortable table sorts it.
    void SetColumns(std::span<const PropertyTableColumn> columns, bool sortable);
    int GetColumnCount() const { return m_columnCount; }
    /// In pixels.
    int GetColumnWidth(int column) const { return Rows().ColumnWidth(column); }
    /// The part of a row's area that the column takes.
    Rect2i GetColumnSpan(int column, const Rect2i& rowArea) const;
    /// Makes the column as wide as its widest cell.
    void AutoSizeColumn(int column);

    int GetSortColumn() const { return m_sortColumn; }
    /// Rows that compare alike keep their order. `NoColumn`, or any other that is not there, ends the sorting.
    void SortByColumn(int column);

    /// The column that Return edits.
    int GetCurrentColumn() const { return m_currentColumn; }
    void SetCurrentColumn(int column);
    void ScrollToCurrentColumn();

    // Rows.

    /// Takes the row over and gives it back.
    template <std::derived_from<PropertyTableRow> Row>
    Row& AddRow(std::unique_ptr<Row> row) {
        Row& added = *row;
        Insert(std::move(row));
        return added;
    }
    void Clear();

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    /// In the order shown; null for an index that is not there.
    PropertyTableRow* GetRow(int index) const;

    /// In the order in which they were added.
    const std::vector<PropertyTableRow*>& GetSelectedRows() const { return m_selectedRows; }
    PropertyTableRow* GetSelectedRow() const { return m_selectedRows.empty() ? nullptr : m_selectedRows.front(); }
    int GetSelectedCount() const { return static_cast<int>(m_selectedRows.size()); }
    /// Makes it the only selected row and the focused one, and scrolls it into view.
    void SelectRow(const PropertyTableRow& row);

    /// Edits the focused row's cell in the current column.
    void BeginEditFocused();

private:
    friend class PropertyTableRow;

    static constexpr int RowPadding = 4;

    struct Press {
        Vector2i Position;
        int Row;
    };

    bool OnCreate(WindowEvent& event) override;
    void OnDestroy(WindowEvent& event) override;
    void OnDpiChanged() override;
    void OnMouse(WindowEvent& event, MouseKind kind, Vector2i position, Vector2f wheel, Modifiers modifiers) override;
    void OnContextMenu(WindowEvent& event, Vector2i position) override;
    bool OnControlKey(const KeyInput& input) override;
    void OnEditRequested() override { BeginEditFocused(); }
    void OnEditorClosed() override;
    void OnRowsSelected() override;
    void OnHeaderClick(int column) override;
    void OnDividerDoubleClick(int column) override { AutoSizeColumn(column); }
    void PaintRow(Platform::Desktop::Painter& painter, int row, const Platform::Desktop::Rect& area, bool selected,
                  bool focused) override;

    void Insert(std::unique_ptr<PropertyTableRow> row);
    bool SortsBefore(PropertyTableRow& a, PropertyTableRow& b) const;
    void Renumber(int firstIndex);
    void RequestSort();
    void SortIfNeeded();
    void InvalidateRow(const PropertyTableRow& row);
    void MoveToColumn(int column);
    void ReportSelection();
    /// Between the left edge of a cell and its value.
    int GetIndent() const { return ToPixels(4); }

    PropertyTableHandler* m_handler;
    int m_dpi = ReferenceDpi; ///< What the columns' widths are scaled for.
    int m_columnCount = 0;
    int m_currentColumn = 0;
    int m_sortColumn = NoColumn;
    bool m_isSortable = false;
    bool m_isSortNeeded = false;
    int m_deferrals = 0;
    std::vector<std::unique_ptr<PropertyTableRow>> m_rows; ///< In the order shown.
    std::vector<PropertyTableRow*> m_selectedRows;
    bool m_isSelectionChangePending = false;
    PropertyTableRow* m_editedRow = nullptr;
    std::optional<Press> m_press; ///< Of the left button, until it has become a drag.
};

} // namespace Core::Windows::Controls
