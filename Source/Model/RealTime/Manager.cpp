#include "Model/RealTime/Manager.h"

#include "Core/Concurrency/WorkerThread.h"
#include "Model/RealTime/CycleThread.h"
#include "Model/RealTime/Mechanical.h"
#include "Model/RealTime/ParticleSystem.h"
#include "Model/RealTime/Video.h"
#include "Model/RealTime/VideoMediaServer.h"
#include "Platform/System/Clock.h"

namespace Model::RealTime {

namespace {

/// A worker joins a step for each so many fixtures, which keep it busy for a few tenths of a millisecond.
constexpr std::size_t MechanicsPerWorker = 128;

} // namespace

Manager::Manager(Communication::Base::Manager* communication)
    : m_particleThread(std::make_unique<CycleThread>("Particle systems processing", [this] { StepParticleSystems(); })),
      m_mechanicalThread(std::make_unique<CycleThread>("Mechanical processing", [this] { StepMechanics(); })),
      m_videoThread(std::make_unique<CycleThread>("Video processing", [this] { StepVideos(); })) {
    if (communication) {
        m_videoServer = std::make_unique<VideoMediaServer>(*communication);
        m_videoServer->Publish();
    }
}

Manager::~Manager() {
    Stop();
}

bool Manager::Start() {
    if (m_particleThread->Start() && m_mechanicalThread->Start() && m_videoThread->Start())
        return true;
    Stop();
    return false;
}

void Manager::Stop() {
    m_particleThread->Stop();
    m_mechanicalThread->Stop();
    m_videoThread->Stop();
}

Stamp Manager::GetCurrentTime() const {
    const Stamp pauseStamp = m_pauseStamp;
    return pauseStamp != 0 ? pauseStamp : Platform::Clock::TickCount();
}

void Manager::SetPauseTime(Stamp stamp) {
    m_pauseStamp = stamp;
    if (stamp != 0)
        return;
    m_mechanicalThread->Trigger();
    WakeVideos();
    WakeParticleSystems();
}

void Manager::StepMechanics(bool immediate) {
    // The flag falls before the walk, so a command that arrives during the walk gets the next one.
    if (IsPaused() || !m_mechanicsPending.exchange(false))
        return;
    using Core::Concurrency::WorkerThread;
    if (WorkerThread::GetWorkerCount() == 0 || m_mechanicals.GetCount() < 2 * MechanicsPerWorker) {
        m_mechanicals.ForEach([&](Mechanical& mechanical) { mechanical.Step(immediate); });
        return;
    }

    // A big show shares the step with the workers, and its handlers must leave the list as it is. Those that carry
    // others come first in the list, and advance before any other.
    m_mechanicals.ForAll([&](std::span<Mechanical* const> mechanicals) {
        const auto carried =
            std::ranges::find_if(mechanicals, [](const Mechanical* each) { return !each->m_firstInList; });
        for (auto each = mechanicals.begin(); each != carried; ++each)
            (*each)->Step(immediate);
        const auto rest = std::span(carried, mechanicals.end());
        WorkerThread::ForEachIndex(rest.size(), MechanicsPerWorker,
                                   [&](std::size_t index) { rest[index]->Step(immediate); });
    });
}

void Manager::StepVideos() {
    if (!IsPaused())
        m_videos.ForEach([](Video& video) { video.Process(); });
}

void Manager::StepParticleSystems() {
    if (!IsPaused())
        m_particleSystems.ForEach([](ParticleSystem& system) { system.Process(); });
}

void Manager::Register(Mechanical& mechanical, bool firstInList) {
    m_mechanicals.Add(mechanical, firstInList);
    WakeMechanics();
}

void Manager::WakeMechanics() {
    // Thousands of commands a cycle come through here, and all but the first only read.
    if (!m_mechanicsPending && !m_mechanicsPending.exchange(true))
        m_mechanicalThread->Trigger();
}

void Manager::Register(Video& video) {
    m_videos.Add(video);
    WakeVideos();
}

void Manager::WakeVideos() {
    m_videoThread->Trigger();
}

void Manager::Register(ParticleSystem& system) {
    m_particleSystems.Add(system);
    WakeParticleSystems();
}

void Manager::WakeParticleSystems() {
    m_particleThread->Trigger();
}

} // namespace Model::RealTime
