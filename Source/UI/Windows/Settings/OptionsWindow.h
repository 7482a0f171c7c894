#pragma once

#include "Core/Windows/Layout/BoxLayout.h"
#include "Core/Windows/Properties/PropertyHandler.h"
#include "Core/Windows/Window.h"

#include <array>
#include <vector>

namespace Application {
class Configuration;
}

namespace Core::Windows::Controls {
class PropertyList;
class TabWindow;
} // namespace Core::Windows::Controls

namespace UI::Windows {

/// The dialog for the options and the providers' settings of the services in force. An edit takes effect at once.
/// Closing saves changed options, and tells the user when a change asks for a restart.
class OptionsWindow final : public Core::Windows::Window, private Core::Types::PropertyHandler {
public:
    class GroupTab;

    enum class Tabs { General = 0, Connectivity = 1 };

    /// Returns when the dialog has closed.
    static void Show(WindowHandle owner, Tabs initialTab);

    OptionsWindow(Application::Configuration& options, Tabs initialTab);
    ~OptionsWindow() override;

    /// Null when the tab could not be made.
    Core::Windows::Controls::PropertyList* GetList(Tabs tab) const { return m_lists[static_cast<std::size_t>(tab)]; }

private:
    using PropertyList = Core::Windows::Controls::PropertyList;
    using Property = Core::Types::Property;

    bool OnCreate(Core::Windows::WindowEvent& event) override;
    void OnCommand(Core::Windows::WindowEvent& event, WindowHandle control, int notification, int command) override;
    void OnSize(Core::Windows::WindowEvent& event, int width, int height) override;
    void OnDestroy(Core::Windows::WindowEvent& event) override;
    void OnValueChanged(Property& property) override;

    PropertyList* AddTab(Core::Windows::Controls::TabWindow& tabs, Tabs tab, const String& title);
    void FillGeneral(PropertyList& list);
    void FillConnectivity(PropertyList& list);

    /// Shows the properties under a heading, listens to them, and notes them in `shown`.
    void AddGroup(PropertyList& list, const String& heading, const std::vector<Property*>& properties,
                  std::vector<Property*>& shown);

    /// The values of the options that only start-up reads.
    std::vector<std::int32_t> GetStartupValues() const;

    Application::Configuration& m_options;
    const Tabs m_initialTab;
    const std::vector<std::int32_t> m_startupValuesAtOpening;
    std::vector<Property*> m_shownOptions;
    std::vector<Property*> m_shownProviderSettings;
    bool m_optionChanged = false;
    bool m_providerSettingChanged = false;
    Core::Windows::BoxLayout m_rootBox{Core::Windows::Orientation::Vertical};
    std::array<PropertyList*, 2> m_lists{};
};

} // namespace UI::Windows
