#pragma once

#include "Core/Concurrency/LeanRecursiveMutex.h"
#include "Model/RealTime/MechanicalColorimetry.h"
#include "Model/RealTime/MechanicalComponents.h"
#include "Model/RealTime/MechanicalHandler.h"

#include <atomic>
#include <mutex>

namespace Model::RealTime {

class Manager;

/// The live mechanics of one fixture. Commands set targets, the manager's thread moves the components towards them
/// while they are registered, and the handler then fetches a snapshot. Any thread may call it; it has its own lock.
class Mechanical {
public:
    using Components = MechanicalComponents;

    /// Without a manager the mechanics are detached and never register. Those that are `firstInList` advance before
    /// all others, as a fixture that carries others must.
    Mechanical(Manager* manager, MechanicalHandler& handler, bool firstInList = false);

    /// An owner that is itself the handler must unregister before its own destruction begins.
    ~Mechanical();

    Mechanical(const Mechanical&) = delete;
    Mechanical& operator=(const Mechanical&) = delete;

    bool IsDetached() const { return !m_manager; }
    bool IsRegistered() const { return m_registered; }

    /// Joins the simulation; the next step calls the handler. Takes the manager's list lock.
    void Register();

    /// When it returns, the handler is not running on another thread and is not called again. The caller holds no lock
    /// that the handler takes.
    void Unregister();

    /// Has the next step call the handler even if nothing moves. Takes no lock.
    void RequestRefresh();

    /// The values of the components stay, so an owner usually calls `Reset` next.
    void SetParameters(const MechanicalParameters& parameters);
    MechanicalParameters GetParameters() const;

    /// Null when there is no such emitter.
    Ref<MechanicalColorimetry> GetColorimetry(std::size_t emitter) const;

    /// Puts every component at home and at rest.
    void Reset();

    /// Makes the random strobes of the present cells repeatable.
    void SeedStrobes(std::uint32_t seed);

    /// Applies a command at the manager's present time.
    ControlResult ApplyControl(const MechanicalCommand& command, float value);

    /// Unlatches what the command reaches.
    void Release(const MechanicalCommand& command);

    void GetState(bool invertColorMix, MechanicalState& state) const;

    /// Where the component of `Components::Find` is going; none when there is no such component.
    std::optional<float> GetTarget(Control code, std::size_t index = 0) const;

    /// Returns what `inspect(components)` gives under the lock. It must not lock other mechanics or keep a reference.
    template <typename Inspector>
    auto Inspect(Inspector inspect) const {
        const std::lock_guard lock(m_mutex);
        return inspect(m_components);
    }

private:
    friend class Manager;

    /// Advances, and calls the handler if there is news. Needs the manager's list lock.
    void Step(bool immediate);

    /// Lets `command` change the components at the present time, and has the manager follow up.
    template <typename Command>
    void Run(Command command);

    Stamp GetCurrentTime() const;
    void Wake();

    Manager* const m_manager;
    MechanicalHandler& m_handler;
    const bool m_firstInList;
    std::atomic<bool> m_registered = false;
    std::atomic<bool> m_refreshRequested = false;

    mutable Core::Concurrency::LeanRecursiveMutex m_mutex;
    bool m_moving = false;
    MechanicalParameters m_parameters;
    std::vector<Ref<MechanicalColorimetry>> m_colorimetries;
    Components m_components;
};

} // namespace Model::RealTime
