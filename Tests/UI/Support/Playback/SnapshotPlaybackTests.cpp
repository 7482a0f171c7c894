/*
 * Plays snapshots on a generator patched to one channel and reads the outcome from that channel's
 * output level. Live input holds the channel at 200 and frames set small numbers, so the level
 * tells which frame is playing or that playback has let go. Most tests call Step themselves
 * against a stepped clock, which makes the times exact. The last test lets the playback run on its
 * own thread and removes the snapshot under it.
 */
#include "UI/Support/Playback/SnapshotPlayback.h"

#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/SteppedClock.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"

#include <gmock/gmock.h>

#include <future>

namespace {

using namespace Model;
using namespace Model::Base;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;
using UI::Support::SnapshotPlayback;

constexpr std::uint8_t LiveLevel = 200;

class SnapshotPlaybackTest : public Tests::ProjectTest,
                             public UI::Support::ProjectCoordinatorHandler,
                             public UI::Support::SnapshotPlaybackHandler {
protected:
    SnapshotPlaybackTest() {
        generator.Patch.Set({&universe, 0}, WithoutUndo);
        Tests::ReceiveLevels(universe, 0, {LiveLevel});
        coordinator.Handlers.Add(this);
        playback->Handlers.Add(this);
    }

    /// Frame n sets the first channel to n + 1.
    Snapshot& AddSnapshot(std::uint32_t duration, const std::vector<std::uint32_t>& offsets) {
        const Uuid mode = Model::Operations::PlaySnapshotOperation::GetModeIdentifier(generator.PatchMode.Get());
        auto snapshot = Snapshot::Create(&project);
        snapshot->Duration = duration;
        // Numbers follow the order of the list, not the offsets: {500, 0} gives level 1 to the
        // frame at 500 and level 2 to the one at 0.
        std::uint8_t level = 0;
        for (const std::uint32_t offset : offsets)
            snapshot->AddFrame({offset, {}, {{generator.GetIdentifier(), mode, {++level}}}, {}});
        return project.Snapshots.Add(std::move(snapshot));
    }

    int Level() const { return universe.GetOutputLevel(0); }

    /// When the level changed, and to what.
    std::vector<std::pair<int, int>> Run(Tests::SteppedClock& clock, int until) {
        // The clock moves after each step, so the first step happens at time 0, and a change is
        // noted with the time of the step that made it.
        std::vector<std::pair<int, int>> changes;
        for (int time = 0; time <= until; time += 40, clock.Step(40ms)) {
            const int before = Level();
            playback->Step();
            if (Level() != before)
                changes.emplace_back(time, Level());
        }
        return changes;
    }

    void HandleSnapshotPlaybackChanged(bool playing) override { announced.push_back(playing); }
    void HandleSnapshotChanged(SnapshotPlayback&) override { ++switches; }

    Universe& universe = Tests::AddUniverse(project, 1);
    TextureGenerator& generator = project.TextureGenerators.Add(std::make_unique<TextureGenerator>(&project));
    std::vector<bool> announced;
    int switches = 0;
    UI::Support::ProjectCoordinator coordinator;
    Ref<SnapshotPlayback> playback = SnapshotPlayback::Create(project, coordinator, SnapshotPlayback::Pacing::Caller);
};

TEST_F(SnapshotPlaybackTest, LoopsOnTimeEvenAcrossTheWrapOfTheTickCount) {
    Snapshot& snapshot = AddSnapshot(1000, {0, 400, 800});
    // The second start lies 256 ms before a 32-bit millisecond count wraps, so the wrap falls
    // between the first two frames.
    for (const std::chrono::milliseconds start : {1000ms, 0xFFFFFF00ms}) {
        Tests::SteppedClock clock(start);
        playback->Play(snapshot);
        // A frame shows at the first step past its offset: 400 at 440, 800 at 840. The second
        // round counts from 1000 and not from the step at 1040, so its frame at 400 is due at 1400
        // and shows at 1440.
        EXPECT_THAT(Run(clock, 1480),
                    ElementsAre(Pair(0, 1), Pair(440, 2), Pair(840, 3), Pair(1040, 1), Pair(1440, 2)));
        playback->Stop();
        EXPECT_EQ(Level(), LiveLevel);
    }
}

TEST_F(SnapshotPlaybackTest, StartsWithOneFrameCatchesUpAndPlaysOnceWithoutADuration) {
    Tests::SteppedClock clock;
    Snapshot& snapshot = AddSnapshot(0, {500, 0, 10, 20});
    playback->Play(snapshot);
    // The first frame in the list starts at once despite its offset of 500. By 40 the other three
    // are past, and one step goes straight to level 4, which then stays.
    EXPECT_THAT(Run(clock, 2000), ElementsAre(Pair(0, 1), Pair(40, 4)));

    playback->Play(snapshot);
    EXPECT_THAT(Run(clock, 0), ElementsAre(Pair(0, 1)));
    // Playing the same snapshot again does not count as a switch.
    EXPECT_EQ(switches, 1);
}

TEST_F(SnapshotPlaybackTest, ASnapshotWithoutFramesOnlyEndsTheOneBefore) {
    playback->Play(AddSnapshot(0, {0}));
    playback->Step();
    Snapshot& empty = AddSnapshot(100, {});
    playback->Play(empty);
    playback->Step();
    EXPECT_EQ(Level(), LiveLevel);
    EXPECT_EQ(playback->GetSnapshot(), &empty);
}

TEST_F(SnapshotPlaybackTest, AStepWithNothingDueDoesNotWaitForTheDocument) {
    const Tests::SteppedClock clock;
    playback->Play(AddSnapshot(1000, {0, 400}));
    playback->Step();

    // Declared before the guard so that it is destroyed after it. Its destructor waits for the
    // step, and a step blocked on the document could never end while the guard was still held.
    std::future<void> step;
    const WriteGuard guard(project);
    step = std::async(std::launch::async, [&] { playback->Step(); });
    EXPECT_EQ(step.wait_for(20s), std::future_status::ready);
}

TEST_F(SnapshotPlaybackTest, RemovingTheSnapshotStopsItWhileItsThreadWaitsForTheDocument) {
    playback = SnapshotPlayback::Create(project, coordinator);
    // The fixture is not among the new playback's handlers, so what is announced from here on
    // comes through the coordinator.
    announced.clear();
    Snapshot& snapshot = AddSnapshot(20, {0, 10});
    playback->Play(snapshot);
    ASSERT_TRUE(Tests::Eventually([&] { return Level() != LiveLevel; }));
    {
        // Frames are due every 10 ms, so holding the document for 100 ms leaves the playback's
        // thread waiting for it when the snapshot goes.
        const WriteGuard guard(project);
        std::this_thread::sleep_for(100ms);
        project.Snapshots.RemoveWithoutUndo(snapshot);
    }
    EXPECT_EQ(playback->GetSnapshot(), nullptr);
    EXPECT_THAT(announced, ElementsAre(true, false));
    playback = nullptr;
    EXPECT_EQ(Level(), LiveLevel);
}

} // namespace
