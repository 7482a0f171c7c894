#pragma once

#include "Core/Windows/Controls/ComboBoxHandler.h"
#include "Core/Windows/Controls/ComboBoxItem.h"
#include "Core/Windows/Properties/FourByteValue.h"
#include "Core/Windows/Properties/Property.h"

#include <vector>

namespace Core::Types {

/// One of a list of named values, chosen from a drop-down list.
class AlternativesProperty : public Property, public FourByteValue, private Windows::Controls::ComboBoxHandler {
public:
    using ComboBox = Windows::Controls::ComboBox;

    struct Alternative {
        String Text;
        std::int32_t Value = 0;
        bool Enabled = true; ///< Whether the editor offers it.
    };

    class ComboBoxItem final : public Windows::Controls::ComboBoxItem {
    public:
        ComboBoxItem(const String& text, std::int32_t value) : Windows::Controls::ComboBoxItem(text), Value(value) {}

        const std::int32_t Value;
    };

    AlternativesProperty(const String& name, std::int32_t value, PropertyHandler* handler = nullptr,
                         bool readOnly = false)
        : Property(name, handler, readOnly), m_value(value) {}
    ~AlternativesProperty() override;

    void AddAlternative(const String& text, std::int32_t value);
    /// The value stays.
    void ClearAlternatives();
    const std::vector<Alternative>& GetAlternatives() const { return m_alternatives; }
    void SetAlternativeEnabled(std::size_t index, bool enabled) { m_alternatives.at(index).Enabled = enabled; }

    /// Whether the editor lists the alternatives by their texts.
    void SetSortedEditor(bool sorted) { m_sortedEditor = sorted; }

    /// A value that no alternative has changes nothing.
    virtual void SetValue(std::int32_t value, bool silent = false);
    /// Any thread may ask.
    virtual std::int32_t GetValue() const { return m_value; }
    virtual String GetText() const { return m_text; }
    /// The text of the last alternative with the value, by which it sorts; null for none.
    virtual String FindSelectedText() const;

    int MeasureValue(PaintContext& context, int rowHeight) const override;
    void PaintValue(PaintContext& context, const Rect2i& cell, int rowHeight, bool selected, bool focused,
                    bool greyed) const override;
    bool BeginEdit(InlineEditingHost& host, const Rect2i& cell) override;
    void EndEdit() override;
    int Compare(const Property& other) const override;

protected:
    /// Adds this class's kind of item, and selects that of the value.
    virtual void FillComboBox(ComboBox& box);

private:
    void OnComboBoxSelection(ComboBox& box) override;
    void OnComboBoxDone(ComboBox&) override { EndEdit(); }
    std::uint32_t Encode() const override { return static_cast<std::uint32_t>(GetValue()); }
    bool Decode(std::uint32_t bits) override;

    std::vector<Alternative> m_alternatives;
    bool m_sortedEditor = false;
    std::atomic<std::int32_t> m_value;
    String m_text;
    Windows::WindowHandle m_editor;
    InlineEditingHost* m_host = nullptr;
};

} // namespace Core::Types
