/*
 * Opens a small tool window whose rows are bound directly to the rendering settings of a project,
 * so there is nothing to apply or save on closing. AddQualityRows describes the rows as pairs of
 * text and value, and AddQualityRow turns each set of pairs into a property row. Open creates the
 * window, enters it in the registry and only then starts watching the settings node. The close
 * button and the trigger both end in Destroy, and OnDestroy takes back what Open registered.
 */
#include "UI/Windows/Settings/RenderingSettingsWindow.h"

#include "Core/Windows/Controls/PropertyList.h"
#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Services/Translator.h"
#include "UI/Support/Coordination/ModelViewRegistry.h"
#include "UI/Support/Properties/AlternativesUIProperty.h"
#include "UI/Windows/Settings/CloseButtonRow.h"

namespace UI::Windows {

using namespace Core::Windows;

namespace {

using Model::Base::RenderingSettings;

// type_identity_t keeps the compiler from deducing Value from the choices, so the property alone
// decides it. That is what lets callers pass plain braced lists such as {{low, 128}, {medium,
// 256}}, which then convert to the property's own type.
template <typename Value>
using QualityChoices = std::vector<std::pair<String, std::type_identity_t<Value>>>;

template <typename Value>
void AddQualityRow(Controls::PropertyList& list, const String& label, Model::Base::DocumentProperty<Value>& property,
                   const QualityChoices<Value>& choices, bool greyed = false) {
    auto row = std::make_unique<Support::AlternativesUIProperty<Value>>(label, property);
    // The alternatives are offered in the order of the list, so callers have to pass them sorted.
    for (const auto& [text, value] : choices)
        row->AddAlternative(text, value);
    list.AddProperty(std::move(row), greyed);
}

// Gives the pairs "540p" with 540 up to "1440p" with 1440, and then the entry for no limit. That
// one comes last because an unlimited resolution ranks above 1440 in quality.
QualityChoices<std::uint32_t> ListResolutionLimits() {
    QualityChoices<std::uint32_t> limits;
    for (const std::uint32_t lines : {540, 720, 900, 1080, 1440})
        limits.emplace_back(Format("{0}p", lines), lines);
    limits.emplace_back(Translate("Common", "No"), RenderingSettings::NoResolutionLimit);
    return limits;
}

/// Every row offers its choices from the lowest quality to the highest.
void AddQualityRows(Controls::PropertyList& list, RenderingSettings& settings) {
    using Apertures = RenderingSettings::MultiApertureDetails;
    using Atmosphere = RenderingSettings::AtmosphericResolutions;
    using Beams = RenderingSettings::BeamAtmosphericDetails;
    using Fill = RenderingSettings::FillLightingDetails;
    constexpr bool Greyed = true;

    const String veryLow = Translate("Common", "VeryLow");
    const String low = Translate("Common", "Low");
    const String medium = Translate("Common", "Medium");
    const String high = Translate("Common", "High");
    const String ultra = Translate("Common", "Ultra");
    // Shared by the rows for plain switches, with false first as the lower quality.
    const QualityChoices<bool> noOrYes{{Translate("Common", "No"), false}, {Translate("Common", "Yes"), true}};

    AddQualityRow(list, Translate("OptionsWindow", "MultiApertureVisualization"), settings.MultiApertureDetail,
                  {{Translate("Common", "Simple"), Apertures::Simple},
                   {Translate("Common", "Automatic"), Apertures::Automatic},
                   {Translate("Common", "Realistic"), Apertures::Realistic}});
    AddQualityRow(list, Translate("OptionsWindow", "AutomaticQuality"), settings.AutomaticQuality, noOrYes);
    AddQualityRow(list, Translate("OptionsWindow", "ResolutionLimit"), settings.ResolutionLimit,
                  ListResolutionLimits());
    AddQualityRow(list, Translate("OptionsWindow", "AtmosphericResolution"), settings.AtmosphericResolution,
                  {{veryLow, Atmosphere::VeryLow},
                   {low, Atmosphere::Low},
                   {medium, Atmosphere::Medium},
                   {high, Atmosphere::High}});
    AddQualityRow(list, Translate("OptionsWindow", "BeamAtmosphericDetail"), settings.BeamAtmosphericDetail,
                  {{Translate("Common", "Minimal"), Beams::Minimal},
                   {veryLow, Beams::VeryLow},
                   {low, Beams::Low},
                   {medium, Beams::Medium},
                   {high, Beams::High},
                   {ultra, Beams::Ultra}});
    // Each step doubles the one before, from 128 to 512.
    AddQualityRow(list, Translate("OptionsWindow", "BeamShadowResolution"), settings.BeamShadowResolution,
                  {{low, 128}, {medium, 256}, {high, 512}});
    AddQualityRow(list, Translate("Common", "SpillLighting"), settings.SpillLighting, noOrYes);
    // The one row that is passed as greyed. The others rely on the default of false.
    AddQualityRow(list, Translate("OptionsWindow", "FrostedTransparents"), settings.FrostedTransparents, noOrYes,
                  Greyed);
    AddQualityRow(
        list, Translate("OptionsWindow", "FillLightingDetail"), settings.FillLightingDetail,
        {{veryLow, Fill::VeryLow}, {low, Fill::Low}, {medium, Fill::Medium}, {high, Fill::High}, {ultra, Fill::Ultra}});
    AddQualityRow(list, Translate("OptionsWindow", "AmbientOcclusion"), settings.AmbientOcclusion, noOrYes);
    AddQualityRow(list, Translate("OptionsWindow", "AntiAliasing"), settings.AntiAliasing, noOrYes);
}

} // namespace

RenderingSettingsWindow* RenderingSettingsWindow::Open(WindowHandle parent, RenderingSettings& settings,
                                                       const Ref<Support::ModelViewRegistry>& registry) {
    constexpr int Side = 340;
    RenderingSettingsWindow* const window =
        Create(std::make_unique<RenderingSettingsWindow>(settings, registry), parent,
               Translate("RenderingSettingsDialog", "Title"), WindowFlags::Tool | WindowFlags::CenterOnCursor, Default,
               Default, Side, Side);
    // Nothing has been registered at this point, so a failure leaves nothing to undo.
    if (!window)
        return nullptr;
    // OnDestroy removes the window from the registry and the node from the trigger, so an addition
    // made here needs its counterpart there.
    registry->RenderingSettings.Add(settings, *window);
    // The constructor makes the trigger without a node. Adding the node only now means that Fire
    // cannot call Destroy before the window exists.
    window->m_attachmentTrigger->AddNode(settings);
    window->Show();
    return window;
}

RenderingSettingsWindow::RenderingSettingsWindow(RenderingSettings& settings,
                                                 const Ref<Support::ModelViewRegistry>& registry)
    : m_settings(settings), m_registry(registry) {
    // The handler base is private, so the conversion to it has to happen inside the class. MakeRef
    // could not do it from outside.
    DocumentTriggerHandler& handler = *this;
    m_attachmentTrigger = MakeRef<Model::Base::DocumentNodePropertiesTrigger>(
        handler, std::vector{Model::Base::DocumentNode::AttachmentId});
}

// Defined here because releasing the registry's Ref needs the full type, which the header only
// declares.
RenderingSettingsWindow::~RenderingSettingsWindow() = default;

bool RenderingSettingsWindow::OnCreate(WindowEvent&) {
    SetProgramIcon();
    m_list = Controls::PropertyList::Create(*this);
    // Without a list the window still opens with its close button, and GetList gives null.
    if (m_list) {
        m_list->AddHeading(Translate("RenderingSettingsDialog", "Title"));
        AddQualityRows(*m_list, m_settings);
        m_rootBox.AddWindow(*m_list, {0, 0}, {1, 1});
    }
    constexpr int ButtonGap = 7;
    // The box adds no spacing of its own, so the spacer's 7 is not increased. The order of the
    // calls is the order from top to bottom: list, gap, button row.
    m_rootBox.SetSpacing(0);
    m_rootBox.AddSpacer({0, ButtonGap});
    AddCloseButtonRow(*this, m_rootBox, CloseCommand);
    return true;
}

void RenderingSettingsWindow::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == CloseCommand)
        Destroy();
}

void RenderingSettingsWindow::OnSize(WindowEvent&, int width, int height) {
    m_rootBox.Arrange(*this, 0, 0, width, height);
}

// Reached from the close button as well as from Fire. In the second case RemoveNode runs while the
// trigger is still firing. Both calls pass m_settings, so the settings must still exist here.
void RenderingSettingsWindow::OnDestroy(WindowEvent&) {
    m_registry->RenderingSettings.Remove(m_settings);
    m_attachmentTrigger->RemoveNode(m_settings);
}

// The trigger watches one property of one node, so the arguments add nothing. Any change of the
// attachment closes the window, whether it comes from an edit or from undo.
void RenderingSettingsWindow::Fire(const Model::Base::DocumentTrigger&, bool) {
    // Not by a post, as the rows read the settings, which are about to go.
    Destroy();
}

} // namespace UI::Windows
