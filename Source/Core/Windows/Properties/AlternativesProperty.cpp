/*
 * Keeps a value chosen from a list of named alternatives, paints its text and edits it in a combo
 * box laid over the cell. `BeginEdit` creates the box, fills it and opens its list; a selection
 * goes through `SetValue` and is then reported as committed, and `EndEdit` destroys the box and
 * tells the host. The text is cached beside the value.
 */
#include "Core/Windows/Properties/AlternativesProperty.h"

#include "Core/Windows/Controls/ComboBox.h"
#include "Core/Windows/PaintContext.h"

#include <algorithm>

namespace Core::Types {

// The host is not told here, as `OnEditEnded` would hand it a property that is already being
// destroyed.
AlternativesProperty::~AlternativesProperty() {
    if (!m_editor.IsNull())
        m_editor.Destroy();
}

void AlternativesProperty::AddAlternative(const String& text, std::int32_t value) {
    m_alternatives.push_back({text, value});
    // The constructor sets a value before there are any alternatives, so its text arrives with the
    // one that matches.
    if (value == m_value)
        m_text = text;
}

void AlternativesProperty::ClearAlternatives() {
    m_alternatives.clear();
    m_text.Clear();
}

void AlternativesProperty::SetValue(std::int32_t value, bool silent) {
    const auto found = std::ranges::find(m_alternatives, value, &Alternative::Value);
    if (found == m_alternatives.end())
        return;
    m_value = value;
    m_text = found->Text;
    if (!silent)
        NotifyValueChanged();
}

String AlternativesProperty::FindSelectedText() const {
    const auto found =
        std::ranges::find(m_alternatives.rbegin(), m_alternatives.rend(), GetValue(), &Alternative::Value);
    return found == m_alternatives.rend() ? String() : found->Text;
}

int AlternativesProperty::MeasureValue(PaintContext& context, int) const {
    return context.MeasureText(GetText()).x;
}

void AlternativesProperty::PaintValue(PaintContext& context, const Rect2i& cell, int, bool, bool, bool) const {
    context.DrawText(GetText(), cell);
}

bool AlternativesProperty::BeginEdit(InlineEditingHost& host, const Rect2i& cell) {
    EndEdit();
    ComboBox* const editor = ComboBox::Create(host.GetEditorParent(), this, m_sortedEditor);
    if (!editor)
        return false;
    m_editor = *editor;
    m_host = &host;
    FillComboBox(*editor);

    const int height = std::max(cell.GetHeight(), editor->ToPixels(ComboBox::GetPreferredSize().y));
    // A box taller than the cell is centred on it: with a cell 16 high at 100 and a box of 22, the
    // top is 100 - 6 / 2 = 97.
    PlaceEditor(m_editor,
                Rect2i::FromSize({cell.Left, cell.Top - (height - cell.GetHeight()) / 2}, {cell.GetWidth(), height}));
    editor->DropDown();
    return true;
}

void AlternativesProperty::FillComboBox(ComboBox& box) {
    const std::int32_t value = GetValue();
    for (const Alternative& alternative : m_alternatives) {
        // A disabled alternative is left out even when it has the current value, so the box may
        // open with nothing selected by this loop.
        if (!alternative.Enabled)
            continue;
        const auto& item = box.AddItem(std::make_unique<ComboBoxItem>(alternative.Text, alternative.Value));
        if (alternative.Value == value)
            box.SelectItem(&item);
    }
}

void AlternativesProperty::EndEdit() {
    if (m_editor.IsNull())
        return;
    // `m_editor` is emptied before the box is destroyed, so that an `EndEdit` called in the
    // meantime returns early and the host is told once.
    std::exchange(m_editor, {}).Destroy();
    std::exchange(m_host, nullptr)->OnEditEnded(*this);
}

int AlternativesProperty::Compare(const Property& other) const {
    const String otherText = static_cast<const AlternativesProperty&>(other).FindSelectedText();
    return CompareValues(FindSelectedText().View(), otherText.View());
}

void AlternativesProperty::OnComboBoxSelection(ComboBox& box) {
    const auto* const item = static_cast<const ComboBoxItem*>(box.GetSelectedItem());
    if (!item)
        return;
    // A handler called by `SetValue` may destroy this property, so the token is taken before it
    // and checked before `this` is used again.
    const auto life = WatchLife();
    SetValue(item->Value);
    if (!life.expired())
        NotifyEditCommitted();
}

bool AlternativesProperty::Decode(std::uint32_t bits) {
    SetValue(static_cast<std::int32_t>(bits), true);
    return true;
}

} // namespace Core::Types
