/*
 * Turns a typed expression into a float of one unit kind and shows it again as a quantity. Parse
 * evaluates the text and SetValue then applies the limits, which also hold for values taken from
 * the group. Comparison allows for the rounding of the shown text.
 */
#pragma once

#include "Core/Types/Expression.h"
#include "Core/Windows/Controls/EditBox.h"
#include "UI/Support/Properties/EditBoxUIProperty.h"

#include <algorithm>
#include <cmath>

namespace UI::Support {

/// A quantity of the document, typed as an expression with units. It is held within its limits unless they are equal.
class ExpressionUIProperty final : public EditBoxUIProperty<float> {
public:
    using UnitKind = Core::Types::UnitKind;

    ExpressionUIProperty(const String& name, Model::Base::DocumentProperty<float>& edited, UnitKind kind,
                         float minimum = 0, float maximum = 0, Core::Types::PropertyHandler* handler = nullptr)
        : EditBoxUIProperty(name, edited, handler), m_kind(kind), m_minimum(minimum), m_maximum(maximum) {}

    String GetText() const override { return String::FromQuantity(GetValue(), m_kind, false, true); }

private:
    EditBox* CreateEditor(Core::Windows::WindowHandle parent,
                          Core::Windows::Controls::EditBoxHandler& handler) const override {
        return EditBox::CreateExpression(parent, &handler, m_kind);
    }

    void SetValue(const float& value, bool undoable) override {
        // Equal limits, such as the default 0 and 0, mean no limits. Otherwise the minimum has to
        // be the smaller one, as std::clamp requires.
        EditBoxUIProperty::SetValue(m_minimum == m_maximum ? value : std::clamp(value, m_minimum, m_maximum), undoable);
    }

    float Parse(const String& text) const override {
        using Core::Types::Expression;
        auto error = Expression::Error::None;
        const float value = Expression::EvaluateQuantity(text, m_kind, error);
        // A text that fails to evaluate counts as 0, which SetValue still limits: with limits 1 to
        // 5 it is stored as 1.
        return error == Expression::Error::None ? value : 0;
    }

    int CompareWith(const float& other) const override {
        // Angles of 10 and 10.04 compare as equal, while 10 and 10.2 are ordered by value.
        return std::abs(GetValue() - other) < GetTolerance() ? 0 : CompareValues(GetValue(), other);
    }

    /// Half of the last digit that is shown.
    float GetTolerance() const {
        if (m_kind == UnitKind::Angle)
            return 0.05f;
        // With a tolerance of 0 no difference is small enough, so the other kinds compare exactly.
        return m_kind == UnitKind::Length || m_kind == UnitKind::Position ? 0.0005f : 0;
    }

    UnitKind m_kind;
    float m_minimum;
    float m_maximum;
};

} // namespace UI::Support
