/*
 * Ties a slider position between 0 and 1 to a feature of the well's fixtures. Refresh turns
 * readings into a position, a move turns the position into a value to drive, and the label
 * translates the same position into the shown range. Position and range are agreed on separately,
 * and the label needs both.
 */
#include "UI/Support/ControlPane/Wells/FeatureSlider.h"

#include <algorithm>
#include <cmath>

namespace UI::Support {

using Model::Base::Fixture;

// The write table is built from the member, as the parameter has been moved from by then;
// m_binding must stay declared before m_writes.
ControlPane::FeatureSlider::FeatureSlider(Well& well, Well::Binding binding)
    : ValueLabel(&well, GxUiLabel::Alignments::Right),
      Slider(&well, *this),
      m_well(well),
      m_binding(std::move(binding)),
      m_writes(m_binding.Drives, m_binding.Indices) {}

void ControlPane::FeatureSlider::UpdateRange() {
    m_shown = m_well.Agree<SliderRange>(Well::WholeFixture, [this](const Fixture& fixture, std::size_t) {
        return m_binding.GetShown ? m_binding.GetShown(fixture) : m_binding.Shown;
    });
    UpdateValueLabel();
}

void ControlPane::FeatureSlider::Refresh() {
    FeatureReader read(m_binding.Drives);
    auto position = m_well.Agree<float>(m_binding.Indices, [&](const Fixture& fixture, std::size_t index) {
        return m_binding.Read ? m_binding.Read(fixture, index) : m_binding.Values.ToPosition(read(fixture, index));
    });
    if (position)
        position = std::clamp(*position, 0.0f, 1.0f);
    // A changed range needs no handling here, since UpdateRange renews the text itself.
    if (position != Slider.Value) {
        Slider.Value = position;
        UpdateValueLabel();
    }
}

void ControlPane::FeatureSlider::OnSliderChanged(GxUiSlider&, float position) {
    if (m_binding.Write)
        m_well.Drive(m_binding.Indices, [&](ManualChange& change, Fixture& fixture, std::size_t index) {
            m_binding.Write(change, fixture, index, position);
        });
    else
        m_well.Drive(m_writes, m_binding.Values.ToValue(position));
    UpdateValueLabel();
}

void ControlPane::FeatureSlider::UpdateValueLabel() {
    if (!Slider.Value || !m_shown) {
        ValueLabel.SetText("-");
        return;
    }
    const float shown = m_shown->ToValue(*Slider.Value);
    ValueLabel.SetText(m_binding.Format ? m_binding.Format(shown) : Format("{0}%", std::lround(shown)));
}

} // namespace UI::Support
