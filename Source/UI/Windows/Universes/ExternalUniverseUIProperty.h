#pragma once

#include "Core/Windows/Properties/AlternativesProperty.h"

namespace Model::Base {
class Universe;
}

namespace UI::Windows {

/// The cell that shows which live universe feeds a universe of the project, and lets the user choose one, none, or the
/// one that its number stands for. Its value is the place of that choice in the list.
class ExternalUniverseUIProperty final : public Core::Types::AlternativesProperty {
public:
    ExternalUniverseUIProperty(const String& name, Model::Base::Universe& universe,
                               Core::Types::PropertyHandler* handler);

    /// Unlinks the universe and lets the project link it again. Undo restores the flag, but not the link.
    void Reset() { Apply({}); }

    /// Lists the live universes that there are now.
    void UpdateChoices();

    /// -1 when the chosen live universe is not in the list.
    std::int32_t GetValue() const override;
    void SetValue(std::int32_t value, bool silent = false) override;

    /// In brackets unless the user has chosen it.
    String GetText() const override;
    String FindSelectedText() const override { return GetText(); }

private:
    struct Choice {
        bool IsByUser = false;
        Uuid Identifier{};
        String Name = String::Empty;
    };

    void FillComboBox(ComboBox& box) override;
    void AddChoice(const String& text, Choice choice);
    void Apply(const Choice& choice);

    Model::Base::Universe& m_universe;
    std::vector<Choice> m_choices;
};

} // namespace UI::Windows
