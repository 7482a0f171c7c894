/*
 * Passes commands from any thread to the components, and news of them to the handler. A command
 * runs under the mutex at the present time; when it leaves something moving, the manager is woken
 * after the unlock. The manager's thread then calls Step, which advances the components, wakes the
 * manager again while anything still moves, and calls the handler with the mutex released.
 */
#include "Model/RealTime/Mechanical.h"

#include "Model/RealTime/Manager.h"
#include "Platform/System/Clock.h"

namespace Model::RealTime {

Mechanical::Mechanical(Manager* manager, MechanicalHandler& handler, bool firstInList)
    : m_manager(manager), m_handler(handler), m_firstInList(firstInList) {}

Mechanical::~Mechanical() {
    Unregister();
}

void Mechanical::Register() {
    if (!m_manager || m_registered.exchange(true))
        return;
    // Set before the manager knows the object, so that the first step finds the flag and calls the
    // handler even if nothing moves.
    m_refreshRequested = true;
    m_manager->Register(*this, m_firstInList);
}

void Mechanical::Unregister() {
    if (m_registered.exchange(false))
        m_manager->Unregister(*this);
}

void Mechanical::RequestRefresh() {
    m_refreshRequested = true;
    Wake();
}

void Mechanical::SetParameters(const MechanicalParameters& parameters) {
    std::vector<Ref<MechanicalColorimetry>> colorimetries;
    for (const auto& emitter : parameters.Emitters)
        colorimetries.push_back(MakeRef<MechanicalColorimetry>(emitter));

    // The colorimetries are computed before the lock is taken, and the swap hands the old ones to
    // the local vector, which outlives the lock. Neither the computation nor the release of the
    // old ones holds up other threads.
    const std::lock_guard lock(m_mutex);
    m_parameters = parameters;
    m_colorimetries.swap(colorimetries);
    m_components.Initialize(m_parameters);
}

MechanicalParameters Mechanical::GetParameters() const {
    const std::lock_guard lock(m_mutex);
    return m_parameters;
}

Ref<MechanicalColorimetry> Mechanical::GetColorimetry(std::size_t emitter) const {
    const std::lock_guard lock(m_mutex);
    return emitter < m_colorimetries.size() ? m_colorimetries[emitter] : nullptr;
}

void Mechanical::Reset() {
    {
        const std::lock_guard lock(m_mutex);
        m_components.Reset(m_parameters);
    }
    RequestRefresh();
}

void Mechanical::SeedStrobes(std::uint32_t seed) {
    const std::lock_guard lock(m_mutex);
    m_components.SeedStrobes(seed);
}

template <typename Command>
void Mechanical::Run(Command command) {
    std::unique_lock lock(m_mutex);
    // Moving starts from the present state, so that a command that moves nothing does not end the
    // moves under way.
    MechanicalStep step{.Time = GetCurrentTime(), .Moving = m_moving};
    command(step);
    m_moving = step.Moving;
    lock.unlock();

    if (step.Moving)
        Wake();
}

ControlResult Mechanical::ApplyControl(const MechanicalCommand& command, float value) {
    auto result = ControlResult::Missed;
    Run([&](MechanicalStep& step) { result = m_components.Apply(command, value, m_parameters, step); });
    return result;
}

void Mechanical::Release(const MechanicalCommand& command) {
    Run([&](MechanicalStep& step) { m_components.Release(command, m_parameters, step); });
}

void Mechanical::GetState(bool invertColorMix, MechanicalState& state) const {
    const std::lock_guard lock(m_mutex);
    m_components.Evaluate(m_parameters, m_colorimetries, invertColorMix, state);
}

std::optional<float> Mechanical::GetTarget(Control code, std::size_t index) const {
    const std::lock_guard lock(m_mutex);
    const MechanicalComponent* component = m_components.Find(code, index);
    return component ? std::optional(component->Target) : std::nullopt;
}

void Mechanical::Step(bool immediate) {
    // Moving starts as false here, unlike in Run, so the fixture comes to rest once no component
    // asks for another step.
    MechanicalStep step{.Immediate = immediate};
    {
        const std::lock_guard lock(m_mutex);
        if (m_moving) {
            // Read under the lock, so that no command can carry a later time.
            step.Time = GetCurrentTime();
            m_components.Advance(step);
            m_moving = step.Moving;
        }
    }
    if (step.Moving)
        Wake();
    // The exchange stands first so that the flag is cleared even when the step changed something,
    // and one call answers both.
    if (m_refreshRequested.exchange(false) || step.Changed)
        m_handler.OnMechanicsChanged(*this);
}

Stamp Mechanical::GetCurrentTime() const {
    return m_manager ? m_manager->GetCurrentTime() : Platform::Clock::TickCount();
}

void Mechanical::Wake() {
    if (m_manager)
        m_manager->WakeMechanics();
}

} // namespace Model::RealTime
