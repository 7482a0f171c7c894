#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"
#include "Model/RealTime/ParticleSystem.h"
#include "Model/RealTime/Stamp.h"
#include "Model/RealTime/WaterSourceHandler.h"

#include <mutex>
#include <span>
#include <vector>

namespace Model::RealTime {

class Manager;

/// The droplets of one water jet, which fly under gravity from the nozzle to the floor. It is simulated for as long as
/// it lives. Any thread may call it; it has its own lock.
class WaterSource final : public ParticleSystem {
public:
    static constexpr std::size_t MaxParticles = 14000;

    /// In world space, metres and seconds.
    struct Jet {
        Vector3f Origin;
        float DropletSize = 0.05f; ///< As it leaves the nozzle. Smaller droplets come more often.
        Vector3f Velocity;         ///< Zero shuts the jet off.
        float FloorHeight = 0;
    };

    /// A droplet spreads as it flies, and thins as much.
    struct ParticleState {
        Vector3f Position;
        float Size = 0;
        float Alpha = 0;
    };

    /// How many droplets there are, and a sphere around them.
    struct Extent {
        std::size_t Count = 0;
        Vector3f Center;
        float Radius = 0;
    };

    WaterSource(Manager& manager, WaterSourceHandler& handler);

    /// Waits for a running step, so the caller holds no lock that the handler takes.
    ~WaterSource() override;

    WaterSource(const WaterSource&) = delete;
    WaterSource& operator=(const WaterSource&) = delete;

    Jet GetJet() const;

    /// Droplets that are in the air fly on as they were.
    void SetJet(const Jet& jet);

    /// Fills the front of `particles`, which has room for `MaxParticles`.
    Extent GetParticles(std::span<ParticleState> particles) const;

    void Process() override;

private:
    struct Droplet {
        Stamp EmissionTime;
        Vector3f StartPosition;
        float StartSize;
        Vector3f Velocity;
        Vector3f Position;
        float Size;

        void FlyTo(Stamp time);
    };

    bool IsEmitting() const;
    void Emit(Stamp now);

    Manager& m_manager;
    WaterSourceHandler& m_handler;

    mutable std::mutex m_mutex;
    Jet m_jet;
    std::vector<Droplet> m_droplets; ///< Oldest first, with room for all.
    Stamp m_lastEmission = 0;
};

} // namespace Model::RealTime
