/*
 * Holds a float quantity that is typed as an expression. The base class's edit box hands its text
 * to `Commit`, which evaluates it and stores the result through `SetValue`, where the limits are
 * applied; `Decode` takes the same way in, but silently.
 */
#include "Core/Windows/Properties/ExpressionProperty.h"

#include "Core/Windows/Controls/EditBox.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Core::Types {

ExpressionProperty::ExpressionProperty(const String& name, UnitKind kind, float value, float minimum, float maximum,
                                       PropertyHandler* handler)
    : EditBoxProperty(name, handler),
      m_kind(kind),
      m_minimum(minimum),
      m_maximum(maximum),
      m_value(value),
      m_previousValue(value) {}

void ExpressionProperty::SetValue(float value, bool silent) {
    // With limits of 0 and 10, a 12 is stored as 10; with both at 0 it stays 12. The exchange
    // returns the old value as it stores the new one.
    m_previousValue = m_value.exchange(m_minimum == m_maximum ? value : std::clamp(value, m_minimum, m_maximum));
    if (!silent)
        NotifyValueChanged();
}

String ExpressionProperty::GetText() const {
    return String::FromQuantity(GetValue(), m_kind, false, true);
}

String ExpressionProperty::GetPaintedText() const {
    return String::FromQuantity(GetValue(), m_kind, true, true);
}

int ExpressionProperty::Compare(const Property& other) const {
    return CompareValues(GetValue(), static_cast<const ExpressionProperty&>(other).GetValue());
}

auto ExpressionProperty::CreateEditor(Windows::WindowHandle parent, Windows::Controls::EditBoxHandler& handler) const
    -> EditBox* {
    return EditBox::CreateExpression(parent, &handler, m_kind);
}

bool ExpressionProperty::Commit(const String& text) {
    auto error = Expression::Error::None;
    const float value = Expression::EvaluateQuantity(text, m_kind, error);
    // Text that fails to evaluate counts as 0, which is still clamped: limits of 1 and 5 make it
    // 1.
    SetValue(error == Expression::Error::None ? value : 0);
    return true;
}

std::uint32_t ExpressionProperty::Encode() const {
    return std::bit_cast<std::uint32_t>(GetValue());
}

bool ExpressionProperty::Decode(std::uint32_t bits) {
    const auto value = std::bit_cast<float>(bits);
    // Clamping would let a NaN through, so such bits are refused here and the old value stays.
    if (!std::isfinite(value))
        return false;
    SetValue(value, true);
    return true;
}

} // namespace Core::Types
