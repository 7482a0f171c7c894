#pragma once

#include "Platform/System/Clock.h"

#include <optional>

namespace Model::Base {
class RenderingSettings;
}

namespace UI::Gx {

/// What a view derives from the time between its lit frames.
class FramePacing {
public:
    /// Starts a frame. Needs the document read lock.
    void Advance(const Model::Base::RenderingSettings& settings);

    /// None until two frames have started.
    std::optional<float> GetFrameSeconds() const { return m_frameSeconds; }

    /// It moves the haze.
    float GetAnimationClock() const { return static_cast<float>(m_animationClock); }
    void SetAnimationClock(float clock) { m_animationClock = clock; }

    /// From 0.1 to 1, in steps of 0.05. Slow frames lower it if the quality is automatic.
    float GetQualityFactor() const;

private:
    void AdaptQuality(float seconds);

    std::optional<Platform::Clock::TimePoint> m_lastStart;
    std::optional<float> m_frameSeconds;
    double m_animationClock = 0;
    float m_quality = 1;
};

} // namespace UI::Gx
