/*
 * Simulates the droplets of a jet by computing each one's place afresh from its time of emission,
 * so that errors do not build up from step to step. `SetJet` wakes the manager, whose steps in
 * `Process` move the droplets, remove the landed ones, emit those that are due and tell the
 * handler. Steps continue while the jet runs or droplets remain. The mutex guards the jet and the
 * droplets against `GetParticles` and `SetJet`.
 */
#include "Model/RealTime/WaterSource.h"

#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/RandomGenerator.h"
#include "Model/RealTime/Manager.h"

#include <cassert>

namespace Model::RealTime {

WaterSource::WaterSource(Manager& manager, WaterSourceHandler& handler) : m_manager(manager), m_handler(handler) {
    // Comes before registering, after which steps may begin. `Emit` stops at this count, so the
    // vector does not reallocate.
    m_droplets.reserve(MaxParticles);
    m_manager.Register(*this);
}

WaterSource::~WaterSource() {
    m_manager.Unregister(*this);
}

WaterSource::Jet WaterSource::GetJet() const {
    const std::lock_guard lock(m_mutex);
    return m_jet;
}

void WaterSource::SetJet(const Jet& jet) {
    {
        const std::lock_guard lock(m_mutex);
        // The time that the jet was off must not count as droplets that are due.
        if (!IsEmitting())
            m_lastEmission = m_manager.GetCurrentTime();
        // Assigned last, because the test above is about the old jet.
        m_jet = jet;
    }
    m_manager.WakeParticleSystems();
}

WaterSource::Extent WaterSource::GetParticles(std::span<ParticleState> particles) const {
    assert(particles.size() >= MaxParticles);
    const std::lock_guard lock(m_mutex);

    Core::Types::Composite::Box3f bounds;
    float largest = 0;
    auto particle = particles.begin();
    for (const Droplet& droplet : m_droplets) {
        // A droplet at twice its starting size gets an alpha of 0.25, as its area is four times as
        // large.
        const float thinning = droplet.StartSize / droplet.Size;
        *particle++ = {droplet.Position, droplet.Size, thinning * thinning};
        bounds.Add(droplet.Position);
        largest = std::max(largest, droplet.Size);
    }
    // Half the box's diagonal reaches its corners, and half the largest size covers a droplet
    // centred on one.
    return {m_droplets.size(), bounds.GetCenter(), (bounds.GetSize().Length() + largest) / 2};
}

void WaterSource::Process() {
    std::unique_lock lock(m_mutex);
    const Stamp now = m_manager.GetCurrentTime();
    // Taken before the removal, so that the step in which the last droplet lands still reports a
    // change.
    const bool hadDroplets = !m_droplets.empty();

    for (Droplet& droplet : m_droplets)
        droplet.FlyTo(now);
    std::erase_if(m_droplets, [this](const Droplet& droplet) { return !(droplet.Position.y > m_jet.FloorHeight); });
    if (IsEmitting())
        Emit(now);

    const bool changed = hadDroplets || !m_droplets.empty();
    const bool active = IsEmitting() || !m_droplets.empty();
    // The handler may call `GetParticles`, which locks this same mutex.
    lock.unlock();

    if (changed)
        m_handler.HandleParticlesChanged(*this);
    if (active)
        m_manager.WakeParticleSystems();
}

bool WaterSource::IsEmitting() const {
    return m_jet.Velocity.Length() > 0 && m_jet.DropletSize > 0;
}

void WaterSource::Emit(Stamp now) {
    constexpr float FastestRate = 1e6f;
    // One droplet for each droplet size that the jet travels: 5 m/s at 0.05 m gives 100 per
    // second, 10 ms apart. The cap keeps the cast within range.
    const auto perSecond =
        static_cast<std::uint32_t>(std::fmin(m_jet.Velocity.Length() / m_jet.DropletSize + 0.5f, FastestRate));
    const std::uint32_t interval = 1000 / std::max(perSecond, 1u);
    std::uint32_t due = (now - m_lastEmission) / std::max(interval, 1u);
    if (due == 0)
        return;
    m_lastEmission = now;

    Core::Types::RandomGenerator random(now);
    const auto scatter = [&] {
        constexpr float Spread = 0.12f;
        constexpr std::uint32_t LargestDraw = 32767;
        return static_cast<float>(random.Next() & LargestDraw) * Spread / LargestDraw - Spread / 2;
    };
    for (; due > 0 && m_droplets.size() < MaxParticles; --due) {
        // With 25 ms passed at 10 ms apart, two are due, emitted at `now - 10` and `now`. Counting
        // down keeps the oldest first.
        m_droplets.push_back({.EmissionTime = now - (due - 1) * interval,
                              .StartPosition = m_jet.Origin,
                              .StartSize = m_jet.DropletSize,
                              .Velocity = m_jet.Velocity + Vector3f{scatter(), 0, scatter()}});
        // Sets the position and size, which the initializer leaves out.
        m_droplets.back().FlyTo(now);
    }
}

void WaterSource::Droplet::FlyTo(Stamp time) {
    constexpr float Gravity = 9.80665f;

    // `time` must not precede the emission, or the unsigned difference becomes huge.
    const float seconds = static_cast<float>(time - EmissionTime) / 1000;
    Position = StartPosition + Velocity * seconds;
    Position.y -= seconds * Gravity * seconds * 0.5f;
    Size = StartSize * seconds + StartSize;
}

} // namespace Model::RealTime
