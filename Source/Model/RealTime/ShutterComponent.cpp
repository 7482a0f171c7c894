#include "Model/RealTime/ShutterComponent.h"

#include <algorithm>

namespace Model::RealTime {

namespace {

using StrobeKinds = ShutterComponent::StrobeKinds;

std::optional<StrobeKinds> StrobeKindOf(CommandMode mode) {
    switch (mode) {
    case CommandMode::ShutterOpen:
    case CommandMode::ShutterClosed: return StrobeKinds::None;
    case CommandMode::Strobe: return StrobeKinds::Regular;
    case CommandMode::StrobeSinglePulse: return StrobeKinds::SinglePulse;
    case CommandMode::StrobeRandomPerFixture: return StrobeKinds::RandomPerFixture;
    case CommandMode::StrobeRandomInUnison: return StrobeKinds::RandomInUnison;
    case CommandMode::StrobeRandomPerEmitter: return StrobeKinds::RandomPerEmitter;
    case CommandMode::StrobeEffect1: return StrobeKinds::Effect1;
    case CommandMode::StrobeEffect2: return StrobeKinds::Effect2;
    default: return std::nullopt;
    }
}

} // namespace

ShutterComponent::ShutterComponent() : m_random(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this))) {}

float ShutterComponent::GetAverage(std::uint32_t window) const {
    if (m_kind == StrobeKinds::None || m_kind == StrobeKinds::SinglePulse)
        return Current;
    if (m_rate == HeldOpen)
        return 0;
    if (m_rate == HeldClosed)
        return 1;
    if (window == 0 || !(m_pulse > 0) || !m_pattern.Runs())
        return Current;

    const std::uint32_t time = LastAdvance + m_phase;
    return m_kind == StrobeKinds::Regular ? m_pattern.GetRegularClosure(time, GetFlash(), window)
                                          : m_pattern.GetRandomClosure(time, GetFlash(), window);
}

ControlResult ShutterComponent::Apply(const MechanicalCommand& command, float value, std::uint32_t fixturePhase,
                                      MechanicalStep& step) {
    if (command.Code == Control::Shutter)
        return Select(command, fixturePhase, step);
    if (!Admit(command.Latch))
        return ControlResult::Applied;

    switch (command.Code) {
    case Control::StrobePulse:
        m_duty.reset();
        m_pulse = m_limits.MinPulse + (m_limits.MaxPulse - m_limits.MinPulse) * value;
        break;
    case Control::StrobeDuty:
        m_duty = value;
        ApplyDuty();
        break;
    case Control::StrobeRate: SetRate(m_limits.MinRate + (m_limits.MaxRate - m_limits.MinRate) * value, step); break;
    case Control::StrobeOpen: SetRate(HeldOpen, step); break;
    case Control::StrobeClosed: SetRate(HeldClosed, step); break;
    default: return ControlResult::Missed;
    }
    return ControlResult::Applied;
}

bool ShutterComponent::Admit(bool latch) {
    if (Latched && !latch)
        return false;
    Latched = latch;
    return true;
}

ControlResult ShutterComponent::Select(const MechanicalCommand& command, std::uint32_t fixturePhase,
                                       MechanicalStep& step) {
    const std::optional<StrobeKinds> kind = StrobeKindOf(command.ControlMode);
    if (!kind)
        return ControlResult::Missed;

    const std::uint32_t phase = kind == StrobeKinds::RandomPerFixture   ? fixturePhase
                                : kind == StrobeKinds::RandomPerEmitter ? m_random.Next() % 1000
                                                                        : step.Time % 1000;
    if (!Admit(command.Latch))
        return ControlResult::Applied;

    if (kind == StrobeKinds::None) {
        SetKind(*kind, m_variant, step);
        SetTarget(command.ControlMode == CommandMode::ShutterClosed ? 1 : 0, command.Latch, step);
        return ControlResult::Applied;
    }

    m_trigger = step.Time;
    if (kind != m_kind || kind == StrobeKinds::SinglePulse)
        LastAdvance = step.Time;
    if (kind != m_kind)
        m_phase = phase;
    SetKind(*kind, std::min<std::uint8_t>(command.ModeFlags, 3), step);
    step.Moving = true;
    return ControlResult::Applied;
}

void ShutterComponent::SetKind(StrobeKinds kind, std::uint8_t variant, MechanicalStep& step) {
    if (kind == m_kind && variant == m_variant)
        return;
    m_kind = kind;
    m_variant = variant;
    m_changed = step.Moving = true;
}

void ShutterComponent::SetRate(float rate, MechanicalStep& step) {
    step.Moving = true;
    if (rate == m_rate)
        return;

    // Keep the place within the period, or a moving rate fader would make the strobe stutter.
    const StrobePattern pattern(rate);
    if (m_pattern.Runs() && pattern.Runs()) {
        const std::uint32_t before = m_pattern.GetPeriod();
        const std::uint32_t after = pattern.GetPeriod();
        const float share = static_cast<float>((m_phase + LastAdvance) % before) / static_cast<float>(before);
        m_phase = static_cast<std::uint32_t>(share * static_cast<float>(after)) + after - LastAdvance % after;
    }
    m_rate = rate;
    m_pattern = pattern;
    m_changed = true;
    ApplyDuty();
}

void ShutterComponent::ApplyDuty() {
    if (m_duty)
        m_pulse = m_rate > 0 ? *m_duty / m_rate : 0;
}

void ShutterComponent::Retrigger(bool latch, MechanicalStep& step) {
    if (m_kind != StrobeKinds::SinglePulse || (Latched && !latch))
        return;
    m_trigger = LastAdvance = step.Time;
    step.Moving = true;
}

void ShutterComponent::Advance(MechanicalStep& step) {
    FollowPattern(step);
    MechanicalComponent::Advance(step);
    step.Changed |= std::exchange(m_changed, false);
}

void ShutterComponent::FollowPattern(MechanicalStep& step) {
    if (m_kind == StrobeKinds::None || m_kind == StrobeKinds::Effect1 || m_kind == StrobeKinds::Effect2)
        return;

    bool open = true;
    if (m_kind == StrobeKinds::SinglePulse) {
        open = step.Time - m_trigger <= GetFlash();
        step.Moving |= open;
    } else {
        // The average moves on even while the shutter stands.
        step.Changed = true;
        if (m_pattern.Runs()) {
            const std::uint32_t time = step.Time + m_phase;
            open = m_kind == StrobeKinds::Regular ? m_pattern.IsRegularOpen(time, GetFlash())
                                                  : m_pattern.IsRandomOpen(time, GetFlash());
            step.Moving = true;
        }
    }
    Target = open ? 0 : 1;
}

void ShutterComponent::Reset() {
    MechanicalComponent::Reset(0);
    m_kind = StrobeKinds::None;
    m_variant = 0;
    m_phase = 0;
    m_rate = DefaultRate;
    m_pattern = StrobePattern(DefaultRate);
    m_pulse = DefaultPulse;
    m_duty.reset();
}

} // namespace Model::RealTime
