/*
 * Joins an edit box for typing a number with four-byte storage for saving it. Text, comparison and
 * encoding all read through `GetValue`, while typed and loaded input goes through `SetValue`, so a
 * derived class can redirect either path by overriding one function.
 */
#pragma once

#include "Core/Windows/Properties/EditBoxProperty.h"
#include "Core/Windows/Properties/FourByteValue.h"

namespace Core::Types {

/// A whole number. It is held within its limits unless they are equal.
class IntProperty : public EditBoxProperty, public FourByteValue {
public:
    IntProperty(const String& name, std::int32_t value, std::int32_t minimum, std::int32_t maximum,
                PropertyHandler* handler = nullptr)
        : EditBoxProperty(name, handler), m_minimum(minimum), m_maximum(maximum), m_value(value) {}

    // Unless `silent`, handlers are told even when the number stays the same.
    virtual void SetValue(std::int32_t value, bool silent = false);
    virtual std::int32_t GetValue() const { return m_value; }
    String GetText() const override { return String::FromInt(GetValue()); }

    int Compare(const Property& other) const override;

protected:
    EditBox* CreateEditor(Windows::WindowHandle parent, Windows::Controls::EditBoxHandler& handler) const override;
    bool Commit(const String& text) override;

private:
    // The conversion keeps the bit pattern: -1 is stored as 0xFFFFFFFF, and `Decode` casts it back
    // to -1.
    std::uint32_t Encode() const override { return static_cast<std::uint32_t>(GetValue()); }
    bool Decode(std::uint32_t bits) override;

    // Equal to `m_maximum`, it means no limits; otherwise it must be the smaller, as `std::clamp`
    // requires.
    std::int32_t m_minimum;
    std::int32_t m_maximum;
    std::int32_t m_value;
};

} // namespace Core::Types
