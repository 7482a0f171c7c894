#include "Core/Windows/Controls/PropertyTable.h"

#include "Core/Windows/PaintContext.h"

#include <algorithm>

namespace Core::Windows::Controls {

PropertyTable::DeferredUpdates::DeferredUpdates(PropertyTable& table) : m_table(table) {
    ++m_table.m_deferrals;
}

PropertyTable::DeferredUpdates::~DeferredUpdates() {
    --m_table.m_deferrals;
    m_table.SortIfNeeded();
}

PropertyTable* PropertyTable::Create(WindowHandle parent, PropertyTableHandler* handler) {
    return CreateControl(std::make_unique<PropertyTable>(handler), parent);
}

PropertyTable::PropertyTable(PropertyTableHandler* handler)
    : PropertyView(RowsPeer::Kind::Table, RowPadding), m_handler(handler) {}

bool PropertyTable::OnCreate(WindowEvent& event) {
    m_dpi = GetDpi();
    return PropertyView::OnCreate(event);
}

void PropertyTable::OnDestroy(WindowEvent&) {
    m_handler = nullptr;
    Clear();
}

void PropertyTable::OnDpiChanged() {
    PropertyView::OnDpiChanged();
    const int before = std::exchange(m_dpi, GetDpi());
    for (int column = 0; column < m_columnCount; ++column)
        Rows().SetColumnWidth(column, (GetColumnWidth(column) * m_dpi + before / 2) / before);
}

void PropertyTable::SetColumns(std::span<const PropertyTableColumn> columns, bool sortable) {
    EndEdit();
    std::vector<std::u16string> titles;
    for (const PropertyTableColumn& column : columns)
        titles.push_back(column.Title.ToWideBuffer());
    m_columnCount = static_cast<int>(columns.size());
    Rows().SetColumns(std::move(titles));
    for (int column = 0; column < m_columnCount; ++column)
        Rows().SetColumnWidth(column, ToPixels(columns[column].Width));
    m_isSortable = sortable;
    SortByColumn(NoColumn);
    SetCurrentColumn(m_currentColumn);
}

Rect2i PropertyTable::GetColumnSpan(int column, const Rect2i& rowArea) const {
    return Rect2i::FromSize({Rows().ColumnLeft(column), rowArea.Top}, {GetColumnWidth(column), rowArea.GetHeight()});
}

void PropertyTable::AutoSizeColumn(int column) {
    constexpr int LeastWidth = 20;
    PaintContext context(nullptr, GetDpi());
    const int rowHeight = GetRowHeight();
    const int padding = 2 * GetIndent();
    int width = LeastWidth;
    for (const auto& row : m_rows)
        width = std::max(width, row->MeasureCell(context, column, rowHeight) + padding);
    Rows().SetColumnWidth(column, width);
}

void PropertyTable::SetCurrentColumn(int column) {
    m_currentColumn = std::clamp(column, 0, std::max(m_columnCount - 1, 0));
    Invalidate();
}

void PropertyTable::ScrollToCurrentColumn() {
    const int left = Rows().ColumnLeft(m_currentColumn);
    const int excess = left + GetColumnWidth(m_currentColumn) - GetClientSize().x;
    if (left < 0)
        Rows().ScrollSideways(left);
    else if (m_currentColumn > 0 && excess > 0)
        Rows().ScrollSideways(excess);
}

void PropertyTable::MoveToColumn(int column) {
    if (column == m_currentColumn || column < 0 || column >= m_columnCount)
        return;
    SetCurrentColumn(column);
    ScrollToCurrentColumn();
}

PropertyTableRow* PropertyTable::GetRow(int index) const {
    return index >= 0 && index < GetRowCount() ? m_rows[index].get() : nullptr;
}

void PropertyTable::Insert(std::unique_ptr<PropertyTableRow> row) {
    row->m_table = this;
    row->m_insertionNumber = m_rows.size();
    auto place = m_rows.end();
    if (m_sortColumn != NoColumn && (m_deferrals > 0 || m_isSortNeeded || m_editedRow))
        m_isSortNeeded = true;
    else if (m_sortColumn != NoColumn)
        place =
            std::ranges::upper_bound(m_rows, row, [this](const auto& a, const auto& b) { return SortsBefore(*a, *b); });

    const int index = static_cast<int>(place - m_rows.begin());
    m_rows.insert(place, std::move(row));
    Renumber(index);
    Rows().InsertRow(index);
    SortIfNeeded();
}

void PropertyTable::Clear() {
    EndEdit();
    Rows().RemoveAllRows();
    if (!std::exchange(m_selectedRows, {}).empty())
        ReportSelection();
    m_editedRow = nullptr;
    m_isSortNeeded = false;
    m_press.reset();
    for (const auto& row : std::exchange(m_rows, {}))
        row->m_table = nullptr;
}

void PropertyTable::Renumber(int firstIndex) {
    for (int index = firstIndex; index < GetRowCount(); ++index)
        m_rows[index]->m_index = index;
}

bool PropertyTable::SortsBefore(PropertyTableRow& a, PropertyTableRow& b) const {
    const Types::Property* const first = a.GetCell(m_sortColumn);
    const Types::Property* const second = b.GetCell(m_sortColumn);
    return second && (!first || first->Compare(*second) < 0);
}

void PropertyTable::SortByColumn(int column) {
    m_isSortNeeded = false;
    EndEdit();
    m_sortColumn = column >= 0 && column < m_columnCount ? column : NoColumn;
    Rows().SetSortMark(m_sortColumn);
    if (m_sortColumn == NoColumn)
        return;

    const PropertyTableRow* const focused = GetRow(Rows().CurrentRow());
    std::ranges::stable_sort(m_rows, [this](const auto& a, const auto& b) { return SortsBefore(*a, *b); });
    Renumber(0);

    std::vector<int> selected;
    std::ranges::transform(m_selectedRows, std::back_inserter(selected), &PropertyTableRow::GetIndex);
    std::ranges::sort(selected);
    Rows().SetSelection(selected, focused ? focused->GetIndex() : RowsPeer::None);
    if (focused)
        Rows().ScrollToRow(focused->GetIndex());
    Invalidate();
}

void PropertyTable::RequestSort() {
    if (!std::exchange(m_isSortNeeded, true))
        PostInvoke([this] { SortIfNeeded(); });
}

// No row moves away from under an open editor.
void PropertyTable::SortIfNeeded() {
    if (m_isSortNeeded && m_deferrals == 0 && !m_editedRow)
        SortByColumn(m_sortColumn);
}

void PropertyTable::OnHeaderClick(int column) {
    if (m_isSortable)
        SortByColumn(column);
}

void PropertyTable::SelectRow(const PropertyTableRow& row) {
    assert(row.GetTable() == this);
    const int index = row.GetIndex();
    Rows().SetSelection({&index, 1}, index);
    Rows().ScrollToRow(index);
    OnRowsSelected();
}

void PropertyTable::OnRowsSelected() {
    const std::vector<int> indices = Rows().SelectedRows();
    std::vector<PropertyTableRow*> now;
    std::ranges::transform(indices, std::back_inserter(now), [this](int index) { return GetRow(index); });
    std::ranges::sort(now, {}, &PropertyTableRow::m_insertionNumber);
    if (now == m_selectedRows)
        return;

    for (PropertyTableRow* row : std::exchange(m_selectedRows, now)) {
        row->m_isSelected = std::ranges::binary_search(indices, row->GetIndex());
        if (!row->m_isSelected)
            row->OnDeselected();
    }
    for (PropertyTableRow* row : now)
        if (!std::exchange(row->m_isSelected, true))
            row->OnSelected();
    ReportSelection();
}

void PropertyTable::ReportSelection() {
    if (!m_handler || std::exchange(m_isSelectionChangePending, true))
        return;
    PostInvoke([this] {
        m_isSelectionChangePending = false;
        if (m_handler)
            m_handler->OnSelectionChanged(*this);
    });
}

void PropertyTable::BeginEditFocused() {
    EndEdit();
    PropertyTableRow* const row = GetRow(Rows().CurrentRow());
    Types::Property* const cell = row ? row->GetCell(m_currentColumn) : nullptr;
    if (!cell || cell->IsReadOnly() || (GetSelectedCount() != 1 && !row->AllowsEditWithSelection(m_currentColumn)))
        return;
    Rows().ScrollToRow(row->GetIndex());
    ScrollToCurrentColumn();

    // `Clear` takes this back if it runs while a modal editor is open.
    m_editedRow = row;
    OpenEditor(*cell, GetColumnSpan(m_currentColumn, FromPlatform(Rows().RowBounds(row->GetIndex()))));
}

void PropertyTable::OnEditorClosed() {
    if (m_isSortNeeded)
        PostInvoke([this] { SortIfNeeded(); });
    PropertyTableRow* const row = std::exchange(m_editedRow, nullptr);
    if (row && m_handler && GetSelectedCount() > 1)
        m_handler->OnMultiRowEdit(*this, *row, m_currentColumn);
}

bool PropertyTable::OnControlKey(const KeyInput& input) {
    if (input.Which != Key::Left && input.Which != Key::Right)
        return PropertyView::OnControlKey(input);
    if (input.Pressed)
        MoveToColumn(m_currentColumn + (input.Which == Key::Left ? -1 : 1));
    return true;
}

void PropertyTable::OnMouse(WindowEvent& event, MouseKind kind, Vector2i position, Vector2f wheel,
                            Modifiers modifiers) {
    PropertyView::OnMouse(event, kind, position, wheel, modifiers);
    if (kind == MouseKind::LeftDown) {
        m_press = {position, Rows().RowAt(position.y)};
        if (m_press->Row != RowsPeer::None)
            MoveToColumn(Rows().ColumnAt(position.x));
    } else if (kind == MouseKind::LeftUp) {
        m_press.reset();
    } else if (kind == MouseKind::Move && m_press && ExceedsDragThreshold(position - m_press->Position)) {
        PropertyTableRow* const row = GetRow(std::exchange(m_press, {})->Row);
        if (std::unique_ptr<DragAndDrop> drag = row ? row->GetDragObject() : nullptr)
            StartDrag(std::move(drag));
    }
}

void PropertyTable::OnContextMenu(WindowEvent&, Vector2i position) {
    if (m_handler)
        m_handler->OnContextMenu(*this, position);
}

void PropertyTable::InvalidateRow(const PropertyTableRow& row) {
    if (m_deferrals > 0)
        Invalidate();
    else
        Rows().RepaintRow(row.GetIndex());
}

void PropertyTable::PaintRow(Platform::Desktop::Painter& painter, int row, const Platform::Desktop::Rect& area,
                             bool selected, bool focused) {
    PaintContext context(&painter, GetDpi());
    m_rows[row]->Paint(context, FromPlatform(area), selected, focused);
}

} // namespace Core::Windows::Controls
