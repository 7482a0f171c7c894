#pragma once

#include "Model/RealTime/ProcessingList.h"
#include "Model/RealTime/Stamp.h"

#include <atomic>
#include <memory>

namespace Communication::Base {
class Manager;
}

namespace Model::RealTime {

class CycleThread;
class Mechanical;
class ParticleSystem;
class Video;
class VideoMediaServer;

/// Runs the simulation: the fixtures' mechanics, the videos and the particle systems, each group on a thread of its own
/// that steps at most every 25 ms and sleeps while it has no work. It must outlive all that it runs. Any thread may
/// call it.
class Manager {
public:
    /// Nothing moves until `Start`. Without a communication manager, which must outlive this one, there are no videos.
    explicit Manager(Communication::Base::Manager* communication = nullptr);
    ~Manager();

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    /// False, with no thread left running, when one does not start.
    bool Start();

    /// The time of the simulation, which stands still during a pause.
    Stamp GetCurrentTime() const;

    /// Freezes the simulation at a tick count, as for rendering a still picture. 0 resumes.
    void SetPauseTime(Stamp stamp);
    void Resume() { SetPauseTime(0); }

    /// No fixture moves while the result lives, so all that is read meanwhile is of one moment.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> HoldMechanics() { return m_mechanicals.Hold(); }

    // One cycle of each thread, for a caller that moves the clock itself and does not `Start`. None does anything
    // during a pause.

    /// With `immediate`, every move ends in this step. A long list is shared with the workers of the pool, once those
    /// that carry others have advanced; their handlers then run on several threads, and must not register or
    /// unregister.
    void StepMechanics(bool immediate = false);
    void StepVideos();
    void StepParticleSystems();

    // For the simulated objects, which register themselves. A removal waits for a running step. Waking takes no lock
    // but a leaf.

    void Register(Mechanical& mechanical, bool firstInList);
    void Unregister(Mechanical& mechanical) { m_mechanicals.Remove(mechanical); }
    void WakeMechanics();

    void Register(Video& video);
    void Unregister(Video& video) { m_videos.Remove(video); }
    void WakeVideos();

    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system) { m_particleSystems.Remove(system); }
    void WakeParticleSystems();

    /// Null without a communication manager.
    VideoMediaServer* GetVideoMediaServer() const { return m_videoServer.get(); }

private:
    bool IsPaused() const { return m_pauseStamp != 0; }
    void Stop();

    std::atomic<Stamp> m_pauseStamp = 0;
    std::atomic<bool> m_mechanicsPending = false;
    ProcessingList<Mechanical> m_mechanicals;
    ProcessingList<Video> m_videos;
    ProcessingList<ParticleSystem> m_particleSystems;
    std::unique_ptr<VideoMediaServer> m_videoServer;
    const std::unique_ptr<CycleThread> m_particleThread;
    const std::unique_ptr<CycleThread> m_mechanicalThread;
    const std::unique_ptr<CycleThread> m_videoThread;
};

} // namespace Model::RealTime
