#pragma once

#include "Core/Destructable.h"
#include "Core/Vocabulary.h"

#include <vector>

namespace Core {
class RegistryStore;
}

namespace Core::Types {
class Property;
}

namespace Core::Windows {
class WindowHandle;
}

namespace Communication::Base {

class Manager;

/// A source of live data, such as one network protocol. The manager owns it.
class Provider : public Core::Destructable {
public:
    /// Orders providers by their display names, code unit by code unit.
    struct AlphabeticComparer {
        bool operator()(const Provider* a, const Provider* b) const {
            return a->GetDisplayName() < b->GetDisplayName();
        }
    };

    /// `name` also names the provider's section of the settings.
    Provider(Manager& manager, const String& name, const String& displayName);

    Manager& GetManager() const { return m_manager; }
    const String& GetName() const { return m_name; }
    const String& GetDisplayName() const { return m_displayName; }

    /// Whether the provider's universes are kept out of the lists that the user chooses from.
    virtual bool IsNotSelectable() const { return false; }

    /// The manager loads the settings before it initialises the provider, and saves them before it deletes it.
    virtual void LoadSettings(const Core::RegistryStore& /*store*/) {}
    virtual void SaveSettings(const Core::RegistryStore& /*store*/) const {}

    /// The settings that the options window shows, which stay the provider's. For the main thread.
    virtual std::vector<Core::Types::Property*> GetSettingsProperties() { return {}; }

    /// Shows the provider's own settings window, if it has one. For the main thread.
    virtual void GetSettingsWindow(const Core::Windows::WindowHandle& /*parent*/) {}

    /// Starts receiving.
    virtual void Initialize() {}

    /// What the manager's followers listen to has changed (`Manager::GetListenedUniverses`). On the thread that changed
    /// it, with no lock held, and once when the manager has added the provider, as it may have changed meanwhile.
    virtual void HandleListenedUniversesChanged() {}

    /// The provider's live universe with that name, or nil.
    Uuid FindUniverse(const String& recreationData) const;

private:
    Manager& m_manager;
    const String m_name;
    const String m_displayName;
};

} // namespace Communication::Base
