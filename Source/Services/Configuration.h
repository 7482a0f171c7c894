#pragma once

#include "Core/Collections/PtrArrayList.h"
#include "Core/RegistryStore.h"
#include "Core/Windows/Properties/AlternativesProperty.h"
#include "Core/Windows/Properties/ColorProperty.h"
#include "Core/Windows/Properties/ExpressionProperty.h"
#include "Services/Translator.h"

namespace Application {

/// The user's options, as properties that a property list can show. The main thread edits and saves them, and any
/// thread may read their values.
class Configuration final : public Core::Destructable {
public:
    using AlternativesProperty = Core::Types::AlternativesProperty;
    using ColorProperty = Core::Types::ColorProperty;
    using ExpressionProperty = Core::Types::ExpressionProperty;

    class YesNoProperty final : public AlternativesProperty {
    public:
        YesNoProperty(const String& name, bool yes);

        bool IsYes() const { return GetValue() != 0; }
    };

    struct RecentProject {
        String Path;
    };

    /// Any other value of `Language` is an index into the translator's languages.
    static constexpr std::int32_t LanguageUseSettings = -1;

    static constexpr std::int32_t MeasurementsUseSettings = 0;
    static constexpr std::int32_t MeasurementsMetric = 1;
    static constexpr std::int32_t MeasurementsImperial = 2;

    static constexpr std::int32_t ThreeDxNavigationCamera = 0;
    static constexpr std::int32_t ThreeDxNavigationObject = 1;

    /// Reads the stored options. One that is missing or malformed has its default.
    Configuration();

    /// A value that cannot be written is skipped.
    void Save() const;

    AlternativesProperty Language;
    AlternativesProperty Measurements;
    YesNoProperty IgnoreCDrive;
    YesNoProperty CheckForUpdates;

    // The colours' alpha means nothing, and is 0 by default.
    ColorProperty DrawingInformationColor;
    ColorProperty NavigatorColor;
    ColorProperty SelectionColor;
    ColorProperty HighlightColor;
    ExpressionProperty PlotTransformationShadowStrength; ///< 0 to 1.
    ColorProperty LabelColor;
    ColorProperty GridColor;
    ColorProperty GridHighlightColor;
    ColorProperty GridPaperColor;
    ColorProperty GridPaperHighlightColor;

    YesNoProperty FreeFlightNavigation;
    YesNoProperty DisableTrackpadPanoration;
    YesNoProperty InvertZoom;
    YesNoProperty ZoomToCursor;
    YesNoProperty SlidingEdges;
    AlternativesProperty ThreeDxNavigation; ///< What a 3D mouse moves.
    YesNoProperty LiveUpdateTransformations;
    YesNoProperty LockedLayersUnselectable;
    YesNoProperty NavigatorOnExternalSelection;
    ExpressionProperty RotationAnchorAngle; ///< Degrees.
    ExpressionProperty RotationAnchorLength;
    ExpressionProperty RotationSnapAngle; ///< Degrees.

    YesNoProperty SupportFTDIDevices;

    /// Not stored.
    Core::Types::Collections::PtrArrayList<RecentProject> RecentProjects;

private:
    void AddChoices();
    void Load();
};

/// The folder of the settings that holds the options and the providers' sections.
inline String GetRegistryProductName() {
    return Core::RegistryStore::ProductName;
}

} // namespace Application
