/*
 * Builds the wells for the beam out of ready-made sliders: a constructor picks an icon, a title
 * and a binding for each slider, and the base class does the rest. A binding pairs the values that
 * a feature takes with the numbers that the label shows, and says whether the slider is disabled
 * along with its fixture window.
 */
#include "UI/Support/ControlPane/Wells/BeamWells.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Services/Translator.h"

namespace UI::Support {

namespace {

constexpr SliderRange WholeTurn{-180, 180};

// None for a fixture that is not a lighting fixture or has no active optics. The angles come from
// the fixture itself, so those in one window may differ, and the label then shows a dash.
std::optional<SliderRange> GetZoomAngles(const Model::Base::Fixture& fixture) {
    const auto* lighting = Model::Base::LightingFixture::AsLightingFixture(&fixture);
    const Model::Base::LightingFixtureOptics* optics = lighting ? lighting->GetActiveOptics() : nullptr;
    if (!optics)
        return std::nullopt;
    return SliderRange{optics->GetMinFieldAngle(), optics->GetMaxFieldAngle()};
}

// The left end writes -1 and shows -100%, the right end writes 1 and shows 100%. The slider stays
// usable while the fixture window is disabled.
ControlPane::Well::Binding BindProjection(Model::Base::FixtureFeature feature) {
    return {.Drives = feature, .Values = {-1, 1}, .Shown = {-100, 100}, .FollowsFixtureWindow = false};
}

ControlPane::Well::Binding BindTurn(Model::Base::FixtureFeature feature) {
    return {.Drives = feature,
            .Values = WholeTurn,
            .Shown = WholeTurn,
            .FollowsFixtureWindow = false,
            .Format = ControlPane::Well::FormatWholeDegrees};
}

} // namespace

// Only with an iris channel is the slider disabled along with the window.
ControlPane::IrisWell::IrisWell(FixtureWindow& window)
    : Well(window, "Iris", Translate("Control", "Iris"),
           {.Drives = Feature::Iris, .FollowsFixtureWindow = window.GetFeatures().IrisChannel}) {}

ControlPane::FilamentAngleWell::FilamentAngleWell(FixtureWindow& window)
    : Well(window, "FilamentAngle", Translate("Control", "FilamentAngle"), BindTurn(Feature::FilamentAngle)) {}

ControlPane::GoboRotationWell::GoboRotationWell(FixtureWindow& window)
    : Well(window, "GoboRotation", Translate("Control", "GoboRotation"), BindTurn(Feature::SlotFramesAngle)) {}

// The values run backwards: the left end writes 1 and shows the smallest field angle, the right
// end writes 0 and shows the largest. With optics from 10 to 40 degrees, a reading of 1 puts the
// slider at the left and the label at 10 degrees.
ControlPane::ZoomWell::ZoomWell(FixtureWindow& window, const LightSource& source)
    : Well(window, "Zoom", Translate("Control", "Zoom"),
           {.Drives = Feature::Zoom,
            .Values = {1, 0},
            .FollowsFixtureWindow = source.ZoomChannel,
            .Format = [](float degrees) { return Format(u"{0}°", String::FromFloat(degrees, 1)); },
            .GetShown = GetZoomAngles}) {}

ControlPane::FocusWell::FocusWell(FixtureWindow& window)
    : Well(window, "Focus", Translate("Control", "Focus"),
           {.Drives = Feature::Focus, .FollowsFixtureWindow = window.GetFeatures().FocusChannel}) {}

ControlPane::FrostWell::FrostWell(FixtureWindow& window)
    : Well(window, "Frost", Translate("Control", "Frost"), {.Drives = Feature::Frost}) {}

ControlPane::ScaleWell::ScaleWell(FixtureWindow& window) : Well(window) {
    AddTitle("Scale", Translate("Control", "Scale"));
    AddSlider(Translate("Control", "Horizontal"), BindProjection(Feature::ScaleHorizontal));
    AddSlider(Translate("Control", "Vertical"), BindProjection(Feature::ScaleVertical));
}

ControlPane::KeystoneWell::KeystoneWell(FixtureWindow& window) : Well(window) {
    AddTitle("Keystone", Translate("Control", "Keystone"));
    AddSlider(Translate("Control", "Horizontal"), BindProjection(Feature::KeystoneHorizontal));
    AddSlider(Translate("Control", "Vertical"), BindProjection(Feature::KeystoneVertical));
}

} // namespace UI::Support
