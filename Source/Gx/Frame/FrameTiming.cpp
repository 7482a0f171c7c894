#include "Gx/Frame/FrameTiming.h"

#include "Model/Base/Project/RenderingSettings.h"

#include <algorithm>
#include <cmath>

namespace UI::Gx {

void FrameTiming::Advance(const Model::Base::RenderingSettings& settings) {
    constexpr double ClockPerSecond = 3;
    constexpr double ClockPeriod = 30000;

    const Platform::Clock::TimePoint now = Platform::Clock::Now();
    if (const auto last = std::exchange(m_lastStart, now))
        m_frameSeconds = std::max(std::chrono::duration<float>(now - *last).count(), 0.0f);
    const float seconds = m_frameSeconds.value_or(0);

    m_animationClock += settings.AnimationSpeed.Get() * ClockPerSecond * seconds;
    if (!(std::abs(m_animationClock) <= ClockPeriod))
        m_animationClock = 0;

    if (settings.AutomaticQuality.Get())
        AdaptQuality(seconds);
    else
        m_quality = 1;
}

float FrameTiming::GetQualityFactor() const {
    return std::round(m_quality * 20) / 20;
}

/// The quality rests between the two limits, and rises more slowly than it falls, so that it does not swing.
void FrameTiming::AdaptQuality(float seconds) {
    constexpr float SlowFrame = 1.0f / 24;
    constexpr float FastFrame = 1.0f / 45;
    constexpr float FallPerSecond = 0.4f;
    constexpr float RisePerSecond = 0.1f;

    // A single hitch or a pause says little about the next frames.
    constexpr float GreatestFall = 0.05f;

    if (seconds > SlowFrame)
        m_quality -= std::min(FallPerSecond * seconds, GreatestFall);
    else if (seconds < FastFrame)
        m_quality += RisePerSecond * seconds;
    m_quality = std::clamp(m_quality, 0.1f, 1.0f);
}

} // namespace UI::Gx
