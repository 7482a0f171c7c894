#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Model/Base/Document/DocumentTrigger.h"
#include "UI/Support/Playback/SnapshotPlaybackHandler.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Model::Base {
class Project;
class Snapshot;
} // namespace Model::Base

namespace Model::Operations {
class PlaySnapshotOperationContext;
}

namespace UI::Support {

class ProjectCoordinator;

/// Plays one snapshot at a time over the project's live input. Any thread may use it. Its lock comes after the document
/// lock, so a caller holds the write lock or no lock at all.
class SnapshotPlayback final : public Core::ReferenceCounted, private Model::Base::DocumentTriggerHandler {
public:
    /// Who calls `Step`.
    enum class Pacing { OwnThread, Caller };

    /// The project and the coordinator outlive the playback.
    static Ref<SnapshotPlayback> Create(Model::Base::Project& project, ProjectCoordinator& coordinator,
                                        Pacing pacing = Pacing::OwnThread);

    SnapshotPlayback(Model::Base::Project& project, ProjectCoordinator& coordinator, Pacing pacing);
    ~SnapshotPlayback() override;

    Core::Concurrency::HandlerList<SnapshotPlaybackHandler> Handlers;

    /// Starts the snapshot from its beginning at the next step, even if it is the current one.
    void Play(Model::Base::Snapshot& snapshot);

    /// Gives the project back to its live input. Cameras stay where they are.
    void Stop();

    /// Null while nothing plays.
    Model::Base::Snapshot* GetSnapshot() const { return m_snapshot; }

    /// Executes the frames whose time has come. It takes the document lock only if there are any.
    void Step();

private:
    class ExecutionThread;

    struct Position {
        std::size_t Frame;       ///< The one executed last.
        std::uint32_t StartTime; ///< The tick count at which its pass began.
    };

    void SetSnapshot(Model::Base::Snapshot* snapshot);

    /// The positions that playback has to pass through to catch up with `now`. Needs the lock.
    std::vector<Position> FindDueFrames(std::uint32_t now) const;

    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;

    Model::Base::Project& m_project;
    ProjectCoordinator& m_coordinator;
    Ref<Model::Base::DocumentTrigger> m_snapshotDetachedTrigger;

    /// Lets a switch that waits for the locks cut a long step short.
    std::atomic<bool> m_isSwitching = false;

    std::mutex m_mutex; ///< For changing the next four.
    Ref<Model::Operations::PlaySnapshotOperationContext> m_context;
    std::atomic<Model::Base::Snapshot*> m_snapshot = nullptr;
    std::optional<Position> m_position; ///< Nothing until the first frame has been executed.
    std::uint64_t m_switchCount = 0;

    std::unique_ptr<ExecutionThread> m_thread;
};

} // namespace UI::Support
