/*
 * Links a universe of the project to a live one through a drop-down list. The list is rebuilt each
 * time the combo box is filled, and its values are indexes into m_choices. Reads and writes lock
 * the document for themselves, and both a choice and a reset end in Apply.
 */
#include "UI/Windows/Universes/ExternalUniverseUIProperty.h"

#include "Communication/Base/Manager.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Services.h"
#include "Services/Translator.h"

#include <algorithm>

namespace UI::Windows {

ExternalUniverseUIProperty::ExternalUniverseUIProperty(const String& name, Model::Base::Universe& universe,
                                                       Core::Types::PropertyHandler* handler)
    : AlternativesProperty(name, 0, handler), m_universe(universe) {}

String ExternalUniverseUIProperty::GetText() const {
    const Model::Base::ReadGuard guard(m_universe.GetDocument());
    const String name = m_universe.GetExternalUniverseName();
    if (m_universe.BlockAutoConnection.Get())
        return name;
    return name.IsEmpty() ? Translate("DMXUniverse", "ExternalUniverseAuto") : Format("({0})", name);
}

void ExternalUniverseUIProperty::UpdateChoices() {
    ClearAlternatives();
    m_choices.clear();
    // These two come first, so automatic is value 0 and none is value 1.
    AddChoice(Translate("DMXUniverse", "ExternalUniverseAuto"), {});
    AddChoice(Translate("DMXUniverse", "ExternalUniverseNo"), {.IsByUser = true});

    if (const Communication::Base::Manager* manager = Model::GetServices().CommunicationManager) {
        for (const Communication::Base::Universe::Entry& entry : manager->GetUniverseEntries()) {
            if (!entry.IsNotSelectable)
                AddChoice(entry.DisplayText, {true, entry.Id, entry.Name});
        }
    }
}

void ExternalUniverseUIProperty::AddChoice(const String& text, Choice choice) {
    // Must come before push_back: the size is then the index that the new choice will get.
    AddAlternative(text, static_cast<std::int32_t>(m_choices.size()));
    m_choices.push_back(std::move(choice));
}

void ExternalUniverseUIProperty::FillComboBox(ComboBox& box) {
    UpdateChoices();
    AlternativesProperty::FillComboBox(box);
}

std::int32_t ExternalUniverseUIProperty::GetValue() const {
    const Model::Base::ReadGuard guard(m_universe.GetDocument());
    const bool isByUser = m_universe.BlockAutoConnection.Get();
    // For automatic the flag alone decides, so the first entry matches. Otherwise the first entry
    // with the flag and the same name is taken.
    const auto found = std::ranges::find_if(m_choices, [&](const Choice& choice) {
        return choice.IsByUser == isByUser &&
               (!isByUser || choice.Name.View() == m_universe.GetRecreationData().View());
    });
    return found != m_choices.end() ? static_cast<std::int32_t>(found - m_choices.begin()) : -1;
}

void ExternalUniverseUIProperty::SetValue(std::int32_t value, bool) {
    // A value of -1 becomes a huge index here, and at() throws.
    Apply(m_choices.at(static_cast<std::size_t>(value)));
}

void ExternalUniverseUIProperty::Apply(const Choice& choice) {
    {
        const Model::Base::WriteGuard guard(m_universe.GetDocument());
        m_universe.SetExternalUniverse(choice.Identifier, choice.Name);
        m_universe.BlockAutoConnection.Set(choice.IsByUser, Model::Base::WithUndo);
    }
    // Sent after the write lock is released, since a listener may call GetText or GetValue, which
    // lock the document again.
    NotifyValueChanged();
}

} // namespace UI::Windows
