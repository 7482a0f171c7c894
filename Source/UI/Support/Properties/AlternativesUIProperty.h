#pragma once

#include "Core/Windows/Properties/AlternativesProperty.h"
#include "Model/Base/Document/DocumentProperty.h"
#include "UI/Support/Properties/ProxiedProperty.h"

#include <algorithm>

namespace UI::Support {

/// A flag, an enumeration or a 32-bit number of the document, chosen from a list. It must not outlive the value's node.
template <typename T>
class AlternativesUIProperty : public Core::Types::AlternativesProperty, public ProxiedProperty {
public:
    AlternativesUIProperty(const String& name, Model::Base::DocumentProperty<T>& edited,
                           Core::Types::PropertyHandler* handler = nullptr)
        : AlternativesProperty(name, 0, handler), ProxiedProperty(*this, edited), m_edited(edited) {}

    void AddAlternative(const String& text, T value) {
        AlternativesProperty::AddAlternative(text, static_cast<std::int32_t>(value));
    }

    std::int32_t GetValue() const final {
        const Model::Base::ReadGuard guard(GetDocument());
        return static_cast<std::int32_t>(m_edited.Get());
    }

    /// Makes an undo step even when the value is the same.
    void SetValue(std::int32_t value, bool /*silent*/ = false) final {
        CommitEdit([&] { m_edited.Set(static_cast<T>(value), Model::Base::WithUndo); });
    }

    /// Empty when no alternative has the value.
    String GetText() const override {
        const auto found = std::ranges::find(GetAlternatives(), GetValue(), &Alternative::Value);
        return found != GetAlternatives().end() ? found->Text : String::Empty;
    }
    String FindSelectedText() const final { return GetText(); }

    void SetFromProxy(const ProxiedProperty& other, bool undoable) final {
        m_edited.Set(static_cast<const AlternativesUIProperty&>(other).m_edited.Get(), undoable);
    }
    bool HasSameValue(const ProxiedProperty& other) const final {
        return GetValue() == static_cast<const AlternativesUIProperty&>(other).GetValue();
    }

private:
    Model::Base::DocumentProperty<T>& m_edited;
};

} // namespace UI::Support
