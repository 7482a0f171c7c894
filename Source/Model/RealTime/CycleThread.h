#pragma once

#include "Core/Concurrency/TriggerThread.h"

#include <chrono>
#include <functional>

namespace Model::RealTime {

/// A thread that runs one step for each trigger, but no more often than once a cycle.
class CycleThread final : public Core::TriggerThread {
public:
    static constexpr std::chrono::milliseconds Cycle{25};

    CycleThread(const String& name, std::function<void()> step) : TriggerThread(name), m_step(std::move(step)) {}

private:
    void Tick() override;

    const std::function<void()> m_step;
};

} // namespace Model::RealTime
