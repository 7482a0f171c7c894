#pragma once

#include "Core/Types/RandomGenerator.h"
#include "Model/RealTime/MechanicalComponent.h"
#include "Model/RealTime/MechanicalParameters.h"
#include "Model/RealTime/StrobePattern.h"

#include <optional>

namespace Model::RealTime {

/// The shutter of an emitter (0 is open, 1 closed) and the strobe that drives it.
class ShutterComponent : public MechanicalComponent {
public:
    enum class StrobeKinds {
        None = 0,
        Regular = 1,
        RandomPerFixture = 2,
        RandomPerEmitter = 3,
        Effect1 = 4, ///< Stands still in the random pattern, as does `Effect2`.
        RandomInUnison = 5,
        Effect2 = 6,
        SinglePulse = 10,
    };

    // The rates that stand for a strobe held open and closed.
    static constexpr float HeldOpen = -1;
    static constexpr float HeldClosed = -2;

    ShutterComponent();

    static bool Handles(Control code) {
        return code == Control::Shutter || code == Control::StrobePulse ||
               IsBetween(code, Control::StrobeRate, Control::StrobeDuty);
    }

    StrobeKinds GetKind() const { return m_kind; }
    bool IsStrobing() const { return m_kind != StrobeKinds::None; }

    /// In hertz, or one of the two held rates.
    float GetRate() const { return m_rate; }

    /// The closed share of the `window` (in milliseconds) before the last advance. A frame shows this and not one
    /// instant, so that a fast strobe dims and does not flicker at random.
    float GetAverage(std::uint32_t window) const;

    void SetLimits(const MechanicalParameters::StrobeLimits& limits) { m_limits = limits; }

    /// Fixes the phases of the random strobes, which otherwise come from addresses.
    void Seed(std::uint32_t seed) { m_random = Core::Types::RandomGenerator(seed); }

    /// `fixturePhase` is the phase that all of the fixture's emitters share.
    ControlResult Apply(const MechanicalCommand& command, float value, std::uint32_t fixturePhase,
                        MechanicalStep& step);

    /// Fires a single pulse again, if that is the strobe.
    void Retrigger(bool latch, MechanicalStep& step);

    void Advance(MechanicalStep& step);
    void Reset();

private:
    static constexpr float DefaultRate = 1;
    static constexpr float DefaultPulse = 0.06f;

    /// False when the latch refuses the command.
    bool Admit(bool latch);

    ControlResult Select(const MechanicalCommand& command, std::uint32_t fixturePhase, MechanicalStep& step);
    void SetKind(StrobeKinds kind, std::uint8_t variant, MechanicalStep& step);
    void SetRate(float rate, MechanicalStep& step);
    void ApplyDuty();
    void FollowPattern(MechanicalStep& step);
    std::uint32_t GetFlash() const { return StrobePattern::WholeMilliseconds(m_pulse * 1000); }

    StrobeKinds m_kind = StrobeKinds::None;
    bool m_changed = false;
    std::uint8_t m_variant = 0;
    float m_rate = DefaultRate;
    float m_pulse = DefaultPulse; ///< The seconds that a flash lasts.
    std::optional<float> m_duty;  ///< When set, the pulse follows the rate.
    std::uint32_t m_phase = 0;    ///< Milliseconds that the pattern is ahead of the clock.
    Stamp m_trigger = 0;
    StrobePattern m_pattern{DefaultRate};
    MechanicalParameters::StrobeLimits m_limits;
    Core::Types::RandomGenerator m_random;
};

} // namespace Model::RealTime
