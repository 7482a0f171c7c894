#pragma once

#include "Platform/System/Clock.h"

#include <optional>

namespace Model::Base {
class RenderingSettings;
}

namespace UI::Gx {

/// What a view derives from the time between its lit frames: the clock that moves the haze, and the adaptive quality,
/// a dynamic resolution that shades slow frames smaller while the rendering settings ask for automatic quality.
class FrameTiming {
public:
    /// Starts a frame. Needs the document read lock.
    void Advance(const Model::Base::RenderingSettings& settings);

    /// None until two frames have started.
    std::optional<float> GetFrameSeconds() const { return m_frameSeconds; }

    /// It moves the haze.
    float GetAnimationClock() const { return static_cast<float>(m_animationClock); }
    void SetAnimationClock(float clock) { m_animationClock = clock; }

    /// The adaptive quality, from 0.1 to 1 in steps of 0.05, by which `ViewportRenderer::GetRenderSize` shades a
    /// frame smaller. Slow frames lower it if the quality is automatic.
    float GetQualityFactor() const;

private:
    void AdaptQuality(float seconds);

    std::optional<Platform::Clock::TimePoint> m_lastStart;
    std::optional<float> m_frameSeconds;
    double m_animationClock = 0;
    float m_quality = 1;
};

} // namespace UI::Gx
