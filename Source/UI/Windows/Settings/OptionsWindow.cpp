/*
 * Runs the modal options dialog, from building its tabs to saving on close. OnCreate fills one
 * property list per tab, and AddGroup registers the window as handler of each property it shows.
 * An edit merely raises one of two flags in OnValueChanged, depending on whether it belongs to a
 * provider. OnDestroy weighs those flags, and a snapshot taken at construction, to decide whether
 * to save and whether to announce a restart. The handlers stay registered until the destructor,
 * which needs the two vectors of shown properties intact.
 */
#include "UI/Windows/Settings/OptionsWindow.h"

#include "Communication/Base/Manager.h"
#include "Communication/Base/Provider.h"
#include "Core/Windows/Controls/PropertyList.h"
#include "Core/Windows/Controls/TabWindow.h"
#include "Model/Services.h"
#include "Services/Configuration.h"
#include "UI/Windows/Settings/CloseButtonRow.h"

namespace UI::Windows {

using namespace Core::Windows;

/// A page that one property list fills.
class OptionsWindow::GroupTab final : public Window {
public:
    PropertyList* GetList() const { return m_list; }

private:
    bool OnCreate(WindowEvent&) override {
        m_list = PropertyList::Create(*this);
        if (m_list)
            m_rootBox.AddWindow(*m_list, {0, 0}, {1, 1});
        return m_list != nullptr;
    }

    void OnSize(WindowEvent&, int width, int height) override { m_rootBox.Arrange(*this, 0, 0, width, height); }

    BoxLayout m_rootBox{Orientation::Horizontal};
    PropertyList* m_list = nullptr;
};

void OptionsWindow::Show(WindowHandle owner, Tabs initialTab) {
    constexpr Vector2i Size{500, 700};
    Application::Configuration* const options = Model::GetServices().Configuration;
    assert(options);
    ShowModal(std::make_unique<OptionsWindow>(*options, initialTab), owner, Translate("OptionsWindow", "Title"),
              WindowFlags::CenterOnOwner, Size.x, Size.y);
}

// The snapshot is taken before a row exists, so it holds the values from before the first edit.
// GetStartupValues reads m_options, which therefore has to stay declared ahead of
// m_startupValuesAtOpening in the class.
OptionsWindow::OptionsWindow(Application::Configuration& options, Tabs initialTab)
    : m_options(options), m_initialTab(initialTab), m_startupValuesAtOpening(GetStartupValues()) {}

OptionsWindow::~OptionsWindow() {
    // The configuration and the providers own the properties and outlive the dialog, so a handler
    // left behind would be called on a destroyed window. The vectors are empty when OnCreate never
    // filled them.
    for (const auto* shown : {&m_shownOptions, &m_shownProviderSettings}) {
        for (Property* const property : *shown)
            property->RemoveHandler(this);
    }
}

bool OptionsWindow::OnCreate(WindowEvent&) {
    if (auto* const tabs = Controls::TabWindow::Create(*this)) {
        if (PropertyList* const list = AddTab(*tabs, Tabs::General, Translate("OptionsWindow", "General")))
            FillGeneral(*list);
        if (PropertyList* const list = AddTab(*tabs, Tabs::Connectivity, Translate("OptionsWindow", "Connectivity")))
            FillConnectivity(*list);
        // The enum value doubles as the tab index, which works because General (0) is added before
        // Connectivity (1). A new tab has to keep both orders alike, and m_lists needs room for
        // it.
        tabs->SelectTab(static_cast<int>(m_initialTab));
        m_rootBox.AddWindow(*tabs, {0, 0}, {1, 1});
    }
    // Added after the tabs, so the vertical box places the row below them. It is added even when
    // the tab control could not be made, which leaves a dialog that can still be closed.
    AddCloseButtonRow(*this, m_rootBox, OkCommand);
    SetMinimumSizeFunction([this] { return m_rootBox.Measure(*this); });
    return true;
}

Controls::PropertyList* OptionsWindow::AddTab(Controls::TabWindow& tabs, Tabs tab, const String& title) {
    const GroupTab* const page = Create(std::make_unique<GroupTab>(), tabs, "",
                                        WindowFlags::Child | WindowFlags::Borderless | WindowFlags::WindowColor);
    if (!page)
        return nullptr;
    tabs.AddTab(*page, title);
    // The page makes its list in OnCreate, so this relies on Create having run that already. When
    // the page fails, the entry in m_lists stays null.
    return m_lists[static_cast<std::size_t>(tab)] = page->GetList();
}

void OptionsWindow::FillGeneral(PropertyList& list) {
    Application::Configuration& options = m_options;
    AddGroup(list, Translate("OptionsWindow", "GeneralGlobal"),
             {&options.Language, &options.Measurements, &options.IgnoreCDrive, &options.CheckForUpdates},
             m_shownOptions);
    AddGroup(list, Translate("OptionsWindow", "GeneralColors"),
             {&options.DrawingInformationColor, &options.NavigatorColor, &options.SelectionColor,
              &options.HighlightColor, &options.PlotTransformationShadowStrength, &options.LabelColor},
             m_shownOptions);
    AddGroup(
        list, Translate("OptionsWindow", "GeneralGrid"),
        {&options.GridColor, &options.GridHighlightColor, &options.GridPaperColor, &options.GridPaperHighlightColor},
        m_shownOptions);
    AddGroup(list, Translate("OptionsWindow", "GeneralNavigator"),
             {&options.FreeFlightNavigation, &options.InvertZoom, &options.ZoomToCursor, &options.SlidingEdges,
              &options.ThreeDxNavigation, &options.LiveUpdateTransformations, &options.LockedLayersUnselectable,
              &options.NavigatorOnExternalSelection, &options.RotationAnchorAngle, &options.RotationAnchorLength,
              &options.RotationSnapAngle},
             m_shownOptions);
}

void OptionsWindow::FillConnectivity(PropertyList& list) {
    using Communication::Base::Provider;

    // This option sits on the provider tab but is noted with the ordinary options. Its restart
    // message comes from the comparison of start-up values, not from m_providerSettingChanged.
    AddGroup(list, Translate("OptionsWindow", "ConnectivityGlobal"), {&m_options.SupportFTDIDevices}, m_shownOptions);

    const Communication::Base::Manager* const manager = Model::GetServices().CommunicationManager;
    // Sorting touches only this local vector. Without a manager it is empty, and the tab shows
    // just the group above.
    std::vector<Provider*> providers = manager ? manager->GetProviders() : std::vector<Provider*>();
    std::ranges::sort(providers, Provider::AlphabeticComparer());
    for (Provider* const provider : providers)
        AddGroup(list, provider->GetDisplayName(), provider->GetSettingsProperties(), m_shownProviderSettings);
}

void OptionsWindow::AddGroup(PropertyList& list, const String& heading, const std::vector<Property*>& properties,
                             std::vector<Property*>& shown) {
    // A provider without settings gets no heading, as nothing would follow it.
    if (!properties.empty())
        list.AddHeading(heading);
    for (Property* const property : properties) {
        list.AddProperty(*property);
        property->AddHandler(this);
        shown.push_back(property);
    }
}

void OptionsWindow::OnValueChanged(Property& property) {
    // The two flags differ when an edit is taken back. A provider setting that is changed and
    // restored still asks for a restart, as its flag is never cleared.
    if (std::ranges::count(m_shownProviderSettings, &property) > 0)
        m_providerSettingChanged = true;
    else
        m_optionChanged = true;
}

void OptionsWindow::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == OkCommand)
        EndModal();
}

void OptionsWindow::OnSize(WindowEvent&, int width, int height) {
    m_rootBox.Arrange(*this, 0, 0, width, height);
}

void OptionsWindow::OnDestroy(WindowEvent&) {
    // Start-up options count by their final value. If IgnoreCDrive goes from 0 to 1, the vectors
    // differ and the message appears. If it goes back to 0 before closing, they match, and
    // m_optionChanged alone leads to a save without a message.
    const bool needsRestart = m_providerSettingChanged || GetStartupValues() != m_startupValuesAtOpening;
    // A provider edit does not set m_optionChanged, so needsRestart has to be tested here too.
    if (needsRestart || m_optionChanged)
        m_options.Save();
    if (needsRestart) {
        // The message gets an empty handle as its owner, because this window is already being
        // destroyed.
        WindowHandle().ShowMessage(Translate("OptionsWindow", "Title"),
                                   Translate("OptionsWindow", "RestartChangesMade"), MessageKind::Information);
    }
}

// The vectors are compared position by position, so both calls must list the same options in the
// same order. DisableTrackpadPanoration has no row in this dialog, but a change made to it
// elsewhere while the dialog is open counts as well.
std::vector<std::int32_t> OptionsWindow::GetStartupValues() const {
    return {m_options.Language.GetValue(),
            m_options.Measurements.GetValue(),
            m_options.IgnoreCDrive.GetValue(),
            m_options.FreeFlightNavigation.GetValue(),
            m_options.DisableTrackpadPanoration.GetValue(),
            m_options.SupportFTDIDevices.GetValue()};
}

} // namespace UI::Windows
