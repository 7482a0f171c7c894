#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"
#include "UI/Support/ControlPane/WriteTable.h"
#include "UI/Support/Widgets/GxUiSlider.h"

namespace UI::Support {

/// A slider and its value text, bound to a feature of a well's fixtures. The well lays the two out.
class ControlPane::FeatureSlider final : private GxUiSliderHandler {
public:
    FeatureSlider(Well& well, Well::Binding binding);

    GxUiLabel ValueLabel;
    GxUiSlider Slider;

    // Both need the document lock.
    void UpdateRange();
    void Refresh();

    void SetEnabled(bool enabled) { Slider.Enabled = enabled || !m_binding.FollowsFixtureWindow; }

private:
    void OnSliderChanged(GxUiSlider& slider, float position) override;
    void UpdateValueLabel();

    Well& m_well;
    const Well::Binding m_binding;
    WriteTable m_writes;                ///< For a binding that writes its feature plainly.
    std::optional<SliderRange> m_shown; ///< None while the fixtures' ranges differ.
};

} // namespace UI::Support
