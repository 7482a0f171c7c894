#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Tests/Model/Operations/OperationTest.h"

#include <thread>

namespace Model::Operations {

class PlaybackTest : public OperationTest {
protected:
    /// Patches a new head, and records levels for it.
    void Record(std::uint16_t address, bool isInItsMode) {
        LightingFixture& head = AddSelected(CreateHead());
        head.Patch(1, &universe, address, WithoutUndo);
        const Uuid mode = head.Controllers.GetAt(0)->GetActiveMode()->LibraryIdentifier;
        frame.AddDmxLevelsRecord({head.GetIdentifier(), isInItsMode ? mode : Uuid::Create(), {1, 2, 3}});
    }

    void Play() { PlaySnapshotOperation(frame, nullptr).Run(project); }

    Universe& universe = AddUniverse(project, 1);
    Snapshot::Frame frame;
};

TEST_F(PlaybackTest, OverridesTheRecordedChannelsUntilItIsCleared) {
    Record(0, true);
    Record(16, false);
    ReceiveLevels(universe, 0, std::vector<std::uint8_t>(32, 9));
    Play();
    EXPECT_EQ(universe.GetOutputLevel(2), 3);
    EXPECT_EQ(universe.GetOutputLevel(3), 9);
    EXPECT_EQ(universe.GetOutputLevel(16), 9);

    PlaySnapshotOperation::Clear(project);
    EXPECT_EQ(universe.GetOutputLevel(2), 9);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(PlaybackTest, PlaysWhileFixturesAreDeleted) {
    for (std::uint16_t address = 0; address < 64; address += 16)
        Record(address, true);
    const std::jthread player([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            Play();
            std::this_thread::yield();
        }
    });
    Selection::DeleteSelected(project);
    const ReadGuard guard(project);
    EXPECT_EQ(project.Selectables.GetCount(), 0u);
}

} // namespace Model::Operations
