#include "Core/Windows/Controls/PropertyTableRow.h"

#include "Core/Windows/Controls/PropertyTable.h"
#include "Core/Windows/PaintContext.h"

namespace Core::Windows::Controls {

int PropertyTableRow::MeasureCell(PaintContext& context, int column, int rowHeight) {
    const Types::Property* const cell = GetCell(column);
    return cell ? cell->MeasureValue(context, rowHeight) : 0;
}

void PropertyTableRow::Paint(PaintContext& context, const Rect2i& area, bool selected, bool focused) {
    context.Fill(area, SystemColor::Window);
    for (int column = 0; column < m_table->GetColumnCount(); ++column) {
        const Rect2i cell = m_table->GetColumnSpan(column, area);
        if (cell.GetWidth() == 0)
            continue;
        const PaintContext::ClipScope clip(context, cell);
        const bool current = focused && column == m_table->GetCurrentColumn();
        if (selected)
            context.Fill(cell, current ? SystemColor::Highlight : SystemColor::ButtonFace);
        if (current)
            context.DrawFocusRectangle(cell);

        context.SetTextColor(selected && current ? SystemColor::HighlightText : SystemColor::ButtonText);
        const Rect2i inner(cell.Left + m_table->GetIndent(), cell.Top + 1, cell.Right - 1, cell.Bottom - 1);
        if (const Types::Property* const property = GetCell(column))
            property->PaintValue(context, inner, inner.GetHeight(), selected, focused, false);
    }
}

void PropertyTableRow::OnReadOnlyChanged(Types::Property&) {
    if (m_table)
        m_table->InvalidateRow(*this);
}

void PropertyTableRow::OnValueChanged(Types::Property& property) {
    if (!m_table)
        return;
    const int sortColumn = m_table->GetSortColumn();
    if (sortColumn != PropertyTable::NoColumn && GetCell(sortColumn) == &property)
        m_table->RequestSort();
    m_table->InvalidateRow(*this);
}

} // namespace Core::Windows::Controls
