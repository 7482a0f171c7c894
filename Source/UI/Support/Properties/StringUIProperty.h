#pragma once

#include "UI/Support/Properties/EditBoxUIProperty.h"

namespace UI::Support {

/// A text of the document. It sorts as people would.
class StringUIProperty final : public EditBoxUIProperty<String> {
public:
    StringUIProperty(const String& name, Model::Base::DocumentProperty<String>& edited,
                     Core::Types::PropertyHandler* handler = nullptr, bool readOnly = false)
        : EditBoxUIProperty(name, edited, handler, readOnly) {}

    /// Lets the edit that is open record no undo step: the first name of a new item is part of its adding.
    void SkipUndoOfOpenEdit() { m_isUndoable = false; }

    String GetText() const override { return GetValue(); }

    void EndEdit() override {
        m_isUndoable = true;
        EditBoxUIProperty::EndEdit();
    }

private:
    void SetValue(const String& value, bool) override { EditBoxUIProperty::SetValue(value, m_isUndoable); }
    String Parse(const String& text) const override { return text; }
    int CompareWith(const String& other) const override { return String::CompareNatural(GetValue(), other); }

    bool m_isUndoable = true;
};

} // namespace UI::Support
