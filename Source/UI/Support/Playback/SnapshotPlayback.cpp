/*
 * Applies the frames of a snapshot to a project as their times come, in a loop if the snapshot has
 * a duration. Step does the work, and with Pacing::OwnThread a thread calls it about every 40
 * milliseconds. It prepares the due frames under the mutex alone, then applies them under the
 * project's write lock and the mutex, taken in the same order as in SetSnapshot. m_switchCount
 * tells it whether the snapshot was switched in between.
 */
#include "UI/Support/Playback/SnapshotPlayback.h"

#include "Core/Concurrency/Thread.h"
#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"
#include "Model/Base/Project/Project.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Platform/System/Clock.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"

#include <future>

namespace UI::Support {

using Model::Base::Snapshot;
using Model::Operations::PlaySnapshotOperation;

class SnapshotPlayback::ExecutionThread final : public Core::Thread {
public:
    explicit ExecutionThread(SnapshotPlayback& playback) : Thread("Snapshot Execution"), m_playback(playback) {
        Start();
    }

    ~ExecutionThread() override {
        // Wakes Run from its wait, so that the loop ends without sitting out the cycle.
        m_stopRequest.set_value();
        Stop();
    }

private:
    static constexpr std::chrono::milliseconds Cycle{40};

    void Run() override {
        std::chrono::steady_clock::time_point nextStep;
        do {
            // Taken before the step, whose own time then counts: after 15 milliseconds the thread
            // waits 25 more, and after 60 it goes on at once.
            nextStep = std::chrono::steady_clock::now() + Cycle;
            m_playback.Step();
        } while (m_stopped.wait_until(nextStep) == std::future_status::timeout);
    }

    SnapshotPlayback& m_playback;
    std::promise<void> m_stopRequest;
    std::future<void> m_stopped = m_stopRequest.get_future();
};

Ref<SnapshotPlayback> SnapshotPlayback::Create(Model::Base::Project& project, ProjectCoordinator& coordinator,
                                               Pacing pacing) {
    return MakeRef<SnapshotPlayback>(project, coordinator, pacing);
}

SnapshotPlayback::SnapshotPlayback(Model::Base::Project& project, ProjectCoordinator& coordinator, Pacing pacing)
    : m_project(project),
      m_coordinator(coordinator),
      m_snapshotDetachedTrigger(MakeRef<Model::Base::DocumentNodePropertiesTrigger>(
          static_cast<DocumentTriggerHandler&>(*this), std::vector{Snapshot::AttachmentId})),
      m_context(MakeRef<Model::Operations::PlaySnapshotOperationContext>()) {
    // This comes last, since the thread may call Step while the constructor is still running, and
    // Step uses the members above.
    if (pacing == Pacing::OwnThread)
        m_thread = std::make_unique<ExecutionThread>(*this);
}

SnapshotPlayback::~SnapshotPlayback() {
    Stop();
}

void SnapshotPlayback::Play(Snapshot& snapshot) {
    SetSnapshot(&snapshot);
    m_coordinator.Handlers.Notify(&ProjectCoordinatorHandler::HandleSnapshotPlaybackChanged, true);
}

void SnapshotPlayback::Stop() {
    SetSnapshot(nullptr);
    m_coordinator.Handlers.Notify(&ProjectCoordinatorHandler::HandleSnapshotPlaybackChanged, false);
}

void SnapshotPlayback::SetSnapshot(Snapshot* snapshot) {
    Snapshot* previous = nullptr;
    // Set before waiting for the locks, so that a Step busy preparing frames gives up the mutex
    // after the current one.
    m_isSwitching = true;
    {
        const Model::Base::WriteGuard write(m_project);
        const std::scoped_lock lock(m_mutex);
        previous = m_snapshot.exchange(snapshot);
        ++m_switchCount;
        if (previous)
            m_snapshotDetachedTrigger->RemoveNode(*previous);
        // Only a playback that has applied a frame has something to clear. Without a position, the
        // next step begins at frame 0, even when the same snapshot is played again.
        if (std::exchange(m_position, std::nullopt))
            PlaySnapshotOperation::Clear(m_project);
        if (snapshot)
            m_snapshotDetachedTrigger->AddNode(*snapshot);
    }
    m_isSwitching = false;

    if (snapshot != previous)
        Handlers.Notify(&SnapshotPlaybackHandler::HandleSnapshotChanged, *this);
}

void SnapshotPlayback::Step() {
    std::vector<Position> due;
    std::vector<std::unique_ptr<PlaySnapshotOperation>> operations;
    std::uint64_t switchCount = 0;

    // Pictures are decoded before the document is locked, which would hold up the views.
    {
        const std::scoped_lock lock(m_mutex);
        switchCount = m_switchCount;
        due = FindDueFrames(Platform::Clock::TickCount());
        for (const Position& position : due) {
            if (m_isSwitching)
                return;
            const Snapshot::Frame& frame = GetSnapshot()->GetFrames()[position.Frame];
            operations.push_back(std::make_unique<PlaySnapshotOperation>(frame, m_context.Get()));
        }
    }
    if (due.empty())
        return;

    const Model::Base::WriteGuard write(m_project);
    const std::scoped_lock lock(m_mutex);
    // After a switch that began and ended between the two locks, m_isSwitching is false again, but
    // the count differs.
    if (switchCount != m_switchCount)
        return;
    for (std::size_t i = 0; i < due.size() && !m_isSwitching; ++i) {
        operations[i]->Run(m_project);
        // Stored after each frame, so that an interrupted run still names the last one applied.
        m_position = due[i];
    }
}

std::vector<SnapshotPlayback::Position> SnapshotPlayback::FindDueFrames(std::uint32_t now) const {
    const Snapshot* snapshot = m_snapshot;
    if (!snapshot || snapshot->GetFrames().empty())
        return {};
    if (!m_position)
        return {{.Frame = 0, .StartTime = now}};

    std::vector<Position> due;
    Position position = *m_position;
    // With a duration of 1000, a start at 5000 and now at 6030, the new round starts at 6000, and
    // frames with an offset below 30 follow the first. Frames of the old round that were not yet
    // played are dropped.
    if (snapshot->Duration != 0 && now - position.StartTime > snapshot->Duration) {
        // Not from now, so that the loop keeps its period when steps are late.
        position = {.Frame = 0, .StartTime = position.StartTime + snapshot->Duration};
        due.push_back(position);
    }
    const auto frames = snapshot->GetFrames();
    while (++position.Frame < frames.size() && frames[position.Frame].TimeOffset < now - position.StartTime)
        due.push_back(position);
    return due;
}

// Any firing ends the playback, whichever value comes with it.
void SnapshotPlayback::Fire(const Model::Base::DocumentTrigger&, bool) {
    Stop();
}

} // namespace UI::Support
