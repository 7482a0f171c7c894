/*
 * Defines the user's options with their labels and defaults, and moves them to and from the
 * registry. Construction sets the defaults, adds the choices and then loads, so that stored values
 * replace defaults. Loading and saving walk the same list of options and therefore use the same
 * names. The language is handled apart from that list: in memory it is a position among the
 * offered languages, in the registry an ISO code.
 */
#include "Services/Configuration.h"

#include "Services/TranslatorLanguage.h"

namespace Application {
namespace {

using Core::Types::UnitKind;

// `Load` and `Save` share this section; under another name, settings stored earlier would no
// longer be found.
constexpr const char* OptionsSection = "Configuration";

/// Calls `visit` with each option that stores itself, and the name of its value.
void ForEachStoredOption(auto& options, const auto& visit) {
    // The strings are names of registry values, so renaming one loses sight of what users have
    // stored under it. An option that is left out here is neither loaded nor saved. `options` is
    // const when saving and not when loading, which is why its type is left open.
    visit(options.Measurements, "Measurements");
    visit(options.IgnoreCDrive, "IgnoreCDrive");
    visit(options.CheckForUpdates, "CheckForUpdates");
    visit(options.DrawingInformationColor, "DrawingInformationColor");
    visit(options.NavigatorColor, "NavigatorColor");
    visit(options.SelectionColor, "SelectionColor");
    visit(options.HighlightColor, "HighlightColor");
    visit(options.PlotTransformationShadowStrength, "PlotTransformationShadowStrength");
    visit(options.LabelColor, "LabelColor");
    visit(options.GridColor, "GridColor");
    visit(options.GridHighlightColor, "GridHighlightColor");
    visit(options.GridPaperColor, "GridPaperColor");
    visit(options.GridPaperHighlightColor, "GridPaperHighlightColor");
    visit(options.FreeFlightNavigation, "FreeFlightNavigation");
    visit(options.DisableTrackpadPanoration, "DisableTrackpadPanoration");
    visit(options.InvertZoom, "InvertZoom");
    visit(options.ZoomToCursor, "ZoomToCursor");
    visit(options.SlidingEdges, "SlidingEdges");
    // The label of this option is looked up under another key, "3DMouseNavigation"; only the
    // stored name is this one.
    visit(options.ThreeDxNavigation, "ThreeDxNavigation");
    visit(options.LiveUpdateTransformations, "LiveUpdateTransformations");
    visit(options.LockedLayersUnselectable, "LockedLayersUnselectable");
    visit(options.NavigatorOnExternalSelection, "NavigatorOnExternalSelection");
    visit(options.RotationAnchorAngle, "RotationAnchorAngle");
    visit(options.RotationAnchorLength, "RotationAnchorLength");
    visit(options.RotationSnapAngle, "RotationSnapAngle");
    visit(options.SupportFTDIDevices, "SupportFTDIDevices");
}

std::span<const Translator::Language> GetOfferedLanguages() {
    const Translator* translator = Translator::GetCurrent();
    // Without a translator the list is empty, so callers can loop over it or search it without a
    // test of their own.
    return translator ? translator->GetLanguages() : std::span<const Translator::Language>();
}

} // namespace

// `yes` converts to 1 or 0, the same values that the two alternatives carry.
Configuration::YesNoProperty::YesNoProperty(const String& name, bool yes) : AlternativesProperty(name, yes) {
    AddAlternative(Translate("Common", "Yes"), 1);
    AddAlternative(Translate("Common", "No"), 0);
}

// Labels are translated as the options are constructed, so the language in force at that moment
// decides them. The default colours have an alpha of 0; `UI::Gx::ApplyOptions` makes those it
// copies opaque.
Configuration::Configuration()
    : Language(Translate("OptionsWindow", "Language"), LanguageUseSettings),
      Measurements(Translate("OptionsWindow", "Measurements"), MeasurementsUseSettings),
      IgnoreCDrive(Translate("OptionsWindow", "IgnoreCDrive"), false),
      CheckForUpdates(Translate("OptionsWindow", "CheckForUpdates"), true),
      DrawingInformationColor(Translate("OptionsWindow", "DrawingInformationColor"), Color(155, 255, 0, 0)),
      NavigatorColor(Translate("OptionsWindow", "NavigatorColor"), Color(255, 0, 0, 0)),
      SelectionColor(Translate("OptionsWindow", "SelectionColor"), Color(255, 0, 0, 0)),
      HighlightColor(Translate("OptionsWindow", "HighlightColor"), Color(140, 84, 255, 0)),
      PlotTransformationShadowStrength(Translate("OptionsWindow", "PlotTransformationShadowStrength"),
                                       UnitKind::Percentage, 0.2f, 0, 1),
      LabelColor(Translate("OptionsWindow", "LabelColor"), Color(155, 255, 0, 0)),
      GridColor(Translate("OptionsWindow", "GridColor"), Color(28, 47, 0, 0)),
      GridHighlightColor(Translate("OptionsWindow", "GridHighlightColor"), Color(72, 121, 0, 0)),
      GridPaperColor(Translate("OptionsWindow", "GridPaperColor"), Color(240, 240, 240, 0)),
      GridPaperHighlightColor(Translate("OptionsWindow", "GridPaperHighlightColor"), Color(190, 190, 190, 0)),
      FreeFlightNavigation(Translate("OptionsWindow", "FreeFlightNavigation"), false),
      DisableTrackpadPanoration(Translate("OptionsWindow", "DisableTrackpadPanoration"), false),
      InvertZoom(Translate("OptionsWindow", "InvertZoom"), false),
      ZoomToCursor(Translate("OptionsWindow", "ZoomToCursor"), true),
      SlidingEdges(Translate("OptionsWindow", "SlidingEdges"), true),
      ThreeDxNavigation(Translate("OptionsWindow", "3DMouseNavigation"), ThreeDxNavigationCamera),
      LiveUpdateTransformations(Translate("OptionsWindow", "LiveUpdateTransformations"), true),
      LockedLayersUnselectable(Translate("OptionsWindow", "LockedLayersUnselectable"), false),
      NavigatorOnExternalSelection(Translate("OptionsWindow", "NavigatorOnExternalSelection"), true),
      RotationAnchorAngle(Translate("OptionsWindow", "RotationAnchorAngle"), UnitKind::Angle, 15, 2, 30),
      RotationAnchorLength(Translate("OptionsWindow", "RotationAnchorLength"), UnitKind::Number, 100, 5, 300),
      RotationSnapAngle(Translate("OptionsWindow", "RotationSnapAngle"), UnitKind::Angle, 5, 0.1f, 45),
      SupportFTDIDevices(Translate("OptionsWindow", "SupportFTDIDevices"), true) {
    // The choices come first, so that a language which `Load` selects by its position already has
    // its alternative.
    AddChoices();
    Load();
}

void Configuration::AddChoices() {
    Language.AddAlternative(Translate("OptionsWindow", "LanguageUseSettings"), LanguageUseSettings);
    // The value of a language is its position in the offered list, counted from 0, so the third
    // has the value 2. `Load` and `Save` rely on this numbering. The entry for following the
    // settings has a value of its own and takes no part in the count.
    for (std::int32_t index = 0; const Translator::Language& language : GetOfferedLanguages())
        Language.AddAlternative(language.Name, index++);

    // Each label is paired with the constant that the option holds, so translations may change
    // without changing what a choice means.
    Measurements.AddAlternative(Translate("OptionsWindow", "MeasurementsUseSettings"), MeasurementsUseSettings);
    Measurements.AddAlternative(Translate("OptionsWindow", "MeasurementsMetric"), MeasurementsMetric);
    Measurements.AddAlternative(Translate("OptionsWindow", "MeasurementsImperial"), MeasurementsImperial);

    ThreeDxNavigation.AddAlternative(Translate("OptionsWindow", "3DMouseNavigationCamera"), ThreeDxNavigationCamera);
    ThreeDxNavigation.AddAlternative(Translate("OptionsWindow", "3DMouseNavigationObject"), ThreeDxNavigationObject);
}

void Configuration::Load() {
    const Core::RegistryStore store(OptionsSection);
    // The code is stored instead of the position because positions shift when the list of
    // languages changes. If no code is stored, or its language is no longer offered, the option
    // keeps the default from the constructor.
    if (const std::optional<String> code = store.GetString("Language")) {
        const auto languages = GetOfferedLanguages();
        if (const auto found = std::ranges::find(languages, *code, &Translator::Language::IsoCode);
            found != languages.end())
            Language.SetValue(static_cast<std::int32_t>(found - languages.begin()), true);
    }
    ForEachStoredOption(*this, [&](auto& option, const char* name) { option.LoadFromRegistry(store, name); });
}

void Configuration::Save() const {
    const Core::RegistryStore store(OptionsSection);
    const auto languages = GetOfferedLanguages();
    // The cast turns a negative value into a huge index, so the single comparison below rejects it
    // along with positions past the end.
    const auto index = static_cast<std::size_t>(Language.GetValue());
    // Only an offered language with a code can be stored. For anything else the old entry must go,
    // or the next `Load` would bring back a language that the user has since given up.
    if (index < languages.size() && !languages[index].IsoCode.IsEmpty())
        store.SetString("Language", languages[index].IsoCode);
    else
        store.DeleteValue("Language");
    ForEachStoredOption(*this, [&](const auto& option, const char* name) { option.SaveToRegistry(store, name); });
}

} // namespace Application
