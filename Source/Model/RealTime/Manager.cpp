#include "Model/RealTime/Manager.h"

#include "Model/RealTime/CycleThread.h"
#include "Model/RealTime/Mechanical.h"
#include "Model/RealTime/ParticleSystem.h"
#include "Model/RealTime/Video.h"
#include "Model/RealTime/VideoMediaServer.h"
#include "Platform/System/Clock.h"

namespace Model::RealTime {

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
    if (!IsPaused() && m_mechanicsPending.exchange(false))
        m_mechanicals.ForEach([&](Mechanical& mechanical) { mechanical.Step(immediate); });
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
