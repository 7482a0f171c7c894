#pragma once

namespace Model::RealTime {

class WaterSource;

class WaterSourceHandler {
public:
    /// Runs on the particle thread, under the manager's list lock but not the source's own.
    virtual void HandleParticlesChanged(WaterSource& source) = 0;

protected:
    ~WaterSourceHandler() = default;
};

} // namespace Model::RealTime
