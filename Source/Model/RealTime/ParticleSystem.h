#pragma once

namespace Model::RealTime {

/// A simulation that the manager's particle thread steps.
class ParticleSystem {
public:
    virtual ~ParticleSystem() = default;

    /// One step, under the manager's list lock. A system that wants another wakes the thread again.
    virtual void Process() = 0;
};

} // namespace Model::RealTime
