#pragma once

#include "Core/Types/UnitKind.h"
#include "Core/Windows/Properties/EditBoxProperty.h"
#include "Core/Windows/Properties/FourByteValue.h"

namespace Core::Types {

/// A quantity in the base unit of its kind, typed as an expression. It is held within its limits unless they are equal.
class ExpressionProperty : public EditBoxProperty, public FourByteValue {
public:
    ExpressionProperty(const String& name, UnitKind kind, float value, float minimum, float maximum,
                       PropertyHandler* handler = nullptr);

    virtual void SetValue(float value, bool silent = false);
    /// Any thread may ask.
    virtual float GetValue() const { return m_value; }
    /// What it was before the latest `SetValue`.
    virtual float GetPreviousValue() const { return m_previousValue; }
    UnitKind GetUnitKind() const { return m_kind; }
    String GetText() const override;

    int Compare(const Property& other) const override;

protected:
    /// With the other system of units in brackets.
    String GetPaintedText() const override;
    EditBox* CreateEditor(Windows::WindowHandle parent, Windows::Controls::EditBoxHandler& handler) const override;
    bool Commit(const String& text) override;

private:
    std::uint32_t Encode() const override;
    bool Decode(std::uint32_t bits) override;

    UnitKind m_kind;
    float m_minimum;
    float m_maximum;
    std::atomic<float> m_value;
    float m_previousValue;
};

} // namespace Core::Types
