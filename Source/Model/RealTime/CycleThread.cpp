#include "Model/RealTime/CycleThread.h"

#include "Platform/System/Clock.h"

namespace Model::RealTime {

void CycleThread::Tick() {
    // Even a step that overran leaves a gap, or a thread that waits for the step's list would never get its turn.
    constexpr std::chrono::microseconds ShortestRest(200);

    const auto start = Platform::Clock::Now();
    m_step();
    const auto rest = Cycle - (Platform::Clock::Now() - start);
    std::this_thread::sleep_for(std::clamp<Platform::Clock::Duration>(rest, ShortestRest, Cycle));
}

} // namespace Model::RealTime
