#pragma once

#include "UI/Support/Properties/EditBoxUIProperty.h"

namespace UI::Support {

/// A text of the document. It sorts as people would.
class StringUIProperty final : public EditBoxUIProperty<String> {
public:
    StringUIProperty(const String& name, Model::Base::DocumentProperty<String>& edited,
                     Core::Types::PropertyHandler* handler = nullptr, bool readOnly = false)
        : EditBoxUIProperty(name, edited, handler, readOnly) {}

    /// Has the text edited in a dialog, with many lines, and not in its cell.
    void SetOpensDialog(bool opensDialog) { m_opensDialog = opensDialog; }

    /// Lets the edit that is open record no undo step: the first name of a new item is part of its adding.
    void SkipUndoOfOpenEdit() { m_isUndoable = false; }

    String GetText() const override { return GetValue(); }

    bool BeginEdit(InlineEditingHost& host, const Core::Windows::Rect2i& cell) override;
    void EndEdit() override {
        m_isUndoable = true;
        EditBoxUIProperty::EndEdit();
    }

private:
    void SetValue(const String& value, bool) override { EditBoxUIProperty::SetValue(value, m_isUndoable); }
    String Parse(const String& text) const override { return text; }
    int CompareWith(const String& other) const override { return String::CompareNatural(GetValue(), other); }

    bool m_opensDialog = false;
    bool m_isUndoable = true;
};

} // namespace UI::Support
