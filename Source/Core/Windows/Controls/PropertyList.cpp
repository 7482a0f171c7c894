/*
 * Shows headings and properties as rows, names on the left and values on the right, and opens an
 * editor over the selected row's value. Items and the peer's rows are added and cleared together,
 * so a row number indexes both. Each property row listens to its property and passes changes on as
 * repaints. Column widths are only marked as stale, and `MeasureColumns` renews them before the
 * next painting or editing.
 */
#include "Core/Windows/Controls/PropertyList.h"

#include "Core/Windows/PaintContext.h"

namespace Core::Windows::Controls {

using Types::Property;

/// A heading, or a property that it listens to.
class PropertyList::ListItem final : public Types::PropertyHandler {
public:
    ListItem(PropertyList& list, const String& heading) : m_list(list), m_heading(heading) {}
    ListItem(PropertyList& list, Property& property, bool greyed) : Shown(&property), Greyed(greyed), m_list(list) {
        property.AddHandler(this);
    }
    // The body runs before the members are destroyed, so an owned property still exists when the
    // handler is removed.
    ~ListItem() {
        if (Shown)
            Shown->RemoveHandler(this);
    }

    String GetName() const { return Shown ? Shown->GetName() : m_heading; }

    Property* const Shown = nullptr;
    const bool Greyed = false;
    // Empty when the caller keeps the property, which must then outlive the row.
    std::unique_ptr<Property> Owned;

private:
    void OnReadOnlyChanged(Property&) override { m_list.Invalidate(); }
    // A commit measures the columns again, whereas a mere change of value only repaints.
    void OnEditCommitted(Property&) override { m_list.InvalidateLayout(); }
    void OnValueChanged(Property&) override { m_list.Invalidate(); }

    PropertyList& m_list;
    String m_heading;
};

PropertyList* PropertyList::Create(WindowHandle parent, PropertyListHandler* handler) {
    return CreateControl(std::make_unique<PropertyList>(handler), parent);
}

PropertyList::PropertyList(PropertyListHandler* handler)
    : PropertyView(RowsPeer::Kind::List, RowPadding), m_handler(handler) {}

PropertyList::~PropertyList() = default;

void PropertyList::AddHeading(const String& text) {
    Append(std::make_unique<ListItem>(*this, text));
}

void PropertyList::AddProperty(Property& property, bool greyed) {
    Append(std::make_unique<ListItem>(*this, property, greyed));
}

void PropertyList::AddProperty(std::unique_ptr<Property> property, bool greyed) {
    AddProperty(*property, greyed);
    // Moving the pointer leaves the property where it is, so `Shown` stays valid.
    m_items.back()->Owned = std::move(property);
}

void PropertyList::Append(std::unique_ptr<ListItem> item) {
    m_items.push_back(std::move(item));
    Rows().InsertRow(GetRowCount() - 1);
    InvalidateLayout();
}

void PropertyList::Clear() {
    // The editor ends while its property still exists, and the peer loses its rows before the
    // items behind them go.
    EndEdit();
    Rows().RemoveAllRows();
    m_items.clear();
    Rows().SetListWidth(0);
}

void PropertyList::SetReadOnly(bool readOnly) {
    m_isReadOnly = readOnly;
    if (readOnly)
        EndEdit();
    Invalidate();
}

Property* PropertyList::GetProperty(int row) const {
    // Null for a heading as well as for a row out of range. `IsEditable` relies on this before it
    // indexes the items.
    return row >= 0 && row < GetRowCount() ? m_items[row]->Shown : nullptr;
}

String PropertyList::GetRowName(int row) const {
    return m_items.at(row)->GetName();
}

bool PropertyList::IsEditable(int row) const {
    const Property* const property = GetProperty(row);
    return property && !property->IsReadOnly() && !m_items[row]->Greyed && !m_isReadOnly;
}

int PropertyList::GetSelectedRow() const {
    const std::vector<int> rows = Rows().SelectedRows();
    return rows.empty() ? RowsPeer::None : rows.front();
}

void PropertyList::SelectRow(int row) {
    Rows().SetSelection({&row, 1}, row);
}

void PropertyList::BeginEditSelected() {
    EndEdit();
    const int row = GetSelectedRow();
    if (!IsEditable(row))
        return;
    // The cell below is computed from the name column's width, which may be stale until now.
    MeasureColumns();
    Rows().ScrollToRow(row);
    Rect2i cell = FromPlatform(Rows().RowBounds(row));
    // Scrolled sideways, the column can start left of the window: -150 plus a name width of 120
    // would give -30, and the editor starts at 0 instead.
    cell.Left = std::max(Rows().ColumnLeft(0) + m_nameColumnWidth, 0);
    --cell.Bottom;
    OpenEditor(*GetProperty(row), cell);
}

void PropertyList::OnFocusChanged(WindowEvent&) {
    if (GetFocus() != *this || GetSelectedRow() != RowsPeer::None)
        return;
    // Posted, or the list could scroll away under the click that is giving it the focus.
    PostInvoke([this] {
        // The selection is tested again here, so a click that has chosen a row meanwhile keeps its
        // choice. Otherwise the first property is selected, past any headings, and that ends the
        // loop.
        for (int row = 0; row < GetRowCount() && GetSelectedRow() == RowsPeer::None; ++row)
            if (GetProperty(row))
                SelectRow(row);
    });
}

void PropertyList::OnDpiChanged() {
    PropertyView::OnDpiChanged();
    InvalidateLayout();
}

void PropertyList::OnRowsSelected() {
    Invalidate();
    if (m_handler)
        m_handler->OnSelectionChanged(*this, GetProperty(GetSelectedRow()));
}

void PropertyList::InvalidateLayout() {
    m_isLayoutDirty = true;
    Invalidate();
}

void PropertyList::MeasureColumns() {
    // Clears the mark as it tests it, so calls for each painted row measure only once after a
    // change.
    if (!std::exchange(m_isLayoutDirty, false))
        return;
    PaintContext context(nullptr, GetDpi());
    const int valueHeight = GetRowHeight() - RowPadding;
    int names = 0;
    int values = 0;
    for (const auto& item : m_items) {
        // Headings have a font of their own. They widen the name column but add nothing to the
        // values.
        context.SetFont(GetFont(!item->Shown));
        names = std::max(names, context.MeasureText(item->GetName()).x);
        if (item->Shown)
            values = std::max(values, item->Shown->MeasureValue(context, valueHeight));
    }
    // With an indent of 4, names of 90 and spaces of 9, the name column is 104 wide; values of 60
    // then make the list 172.
    m_nameColumnWidth = GetIndent() + names + MeasureText("   ", GetFont()).x + 1;
    Rows().SetListWidth(m_nameColumnWidth + GetIndent() + values + 4);
}

void PropertyList::PaintRow(Platform::Desktop::Painter& painter, int row, const Platform::Desktop::Rect& area,
                            bool selected, bool focused) {
    MeasureColumns();
    PaintContext context(&painter, GetDpi());
    const ListItem& item = *m_items[row];
    const Rect2i whole = FromPlatform(area);
    const int left = Rows().ColumnLeft(0);
    // The dividing line takes the last pixel of the name column: from 0 with a width of 104 it
    // stands at 103, and the name cell's right edge is 102.
    const int edge = left + m_nameColumnWidth - 1;
    const Rect2i nameCell(left, whole.Top, edge - 1, whole.Bottom - 1);
    // Only a selected property in a focused list gets the highlight colors. Without the focus its
    // name cell is filled with the button face, and a selected heading gets just a focus
    // rectangle.
    const bool highlighted = item.Shown && selected && focused;

    context.Fill(whole, item.Shown ? SystemColor::Window : SystemColor::ButtonFace);
    if (selected && item.Shown)
        context.Fill(nameCell, highlighted ? SystemColor::Highlight : SystemColor::ButtonFace);
    else if (selected)
        context.DrawFocusRectangle(nameCell);
    context.SetFont(GetFont(!item.Shown));
    context.SetTextColor(highlighted ? SystemColor::HighlightText : SystemColor::ButtonText);
    context.DrawText(item.GetName(), Vector2i(left + GetIndent(), whole.Top + 1));
    if (!item.Shown)
        return;

    const bool greyed = !IsEditable(row);
    const Rect2i valueCell(edge + GetIndent(), whole.Top + 1, left + Rows().ColumnWidth(0) - 1, whole.Bottom - 2);
    context.SetTextColor(greyed ? SystemColor::GrayText : SystemColor::ButtonText);
    item.Shown->PaintValue(context, valueCell, area.Height - RowPadding, selected, focused, greyed);
    context.DrawLine({edge, whole.Top}, {edge, whole.Bottom}, SystemColor::ButtonFace);
    context.DrawLine({whole.Left, whole.Bottom}, {whole.Right, whole.Bottom}, SystemColor::ButtonFace);
}

} // namespace Core::Windows::Controls
