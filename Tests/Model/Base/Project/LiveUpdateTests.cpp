/*
 * Checks how live levels and posted edits reach the project while other threads read or change it.
 * Levels go into the universe at once, whereas devices patched to it follow when the update thread
 * can write. Most tests therefore hold a guard, send or post something, release the guard and call
 * WaitUntilIdle before they look at the outcome.
 */
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Tests/Model/Base/Project/PatchedDevice.h"
#include "Tests/Support/Model/LiveInput.h"
#include "Tests/Support/Model/ProjectTest.h"

namespace Model::Base {
namespace {

// LiveInput is the first base, so it is constructed before the project and destroyed after it.
class LiveUpdateTest : protected Tests::LiveInput, public Tests::ProjectTest {
protected:
    void Send(std::uint8_t level) {
        // A separate thread delivers the levels, since the calling thread may own a guard and
        // would then count as the writer. The join means that delivery is over when Send returns.
        std::jthread([&] { source.SetPrimaryLevels(AllAt(level)); }).join();
    }

    Camera& AddCamera() {
        Camera& camera = project.Selectables.AddWithoutUndo(Camera::Create(&project));
        camera.DMXPatch.Set({&universe, 0}, WithoutUndo);
        return camera;
    }

    // Order matters in these members, since the rack and the device need the universe and project
    // above them. Source 0 feeds the universe numbered 1.
    LiveUniverse& source = Publish(0);
    Universe& universe = Tests::AddUniverse(project, 1);
    DeviceRack rack{project};
    PatchedDevice& device = rack.Add({&universe, 3});
    ProjectUpdateThread& updates = project.GetUpdateThread();
};

TEST_F(LiveUpdateTest, LevelsArriveWhileAReaderHoldsTheLockAndDevicesFollowAfterwards) {
    const Camera& camera = AddCamera();
    const Matrix4f resting = camera.Transformation.Get();
    {
        const ReadGuard guard(project);
        Send(10);
        Send(20);
        EXPECT_EQ(universe.GetOutputLevel(3), 20);
        EXPECT_EQ(device.Level.Get(), 0);
        EXPECT_EQ(camera.Transformation.Get(), resting);
    }
    // The wait must stay outside the guard, because the device cannot be updated while the reader
    // holds the lock.
    updates.WaitUntilIdle();
    EXPECT_EQ(device.Level.Get(), 20);
    EXPECT_NE(camera.Transformation.Get(), resting);
}

TEST_F(LiveUpdateTest, TheWriterUpdatesAtOnceAndADetachedDeviceNotAtAll) {
    {
        const WriteGuard guard(project);
        Tests::ReceiveLevels(universe, 3, {5});
        EXPECT_EQ(device.Level.Get(), 5);
        // This level comes from another thread, so its device update is still pending when the
        // device is removed. The 5 expected below shows that the update skips it.
        Send(10);
        rack.Devices.Remove(device);
    }
    updates.WaitUntilIdle();
    EXPECT_EQ(device.Level.Get(), 5);
}

TEST_F(LiveUpdateTest, PostedEditsRunInOrderWithinAnOpenTransaction) {
    std::vector<int> order;
    {
        const WriteGuard guard(project, BeginMode::Open, EndMode::LeaveOpen);
        for (const int number : {1, 2, 3}) {
            // The first argument is the owner by which Cancel finds an edit. Just the second edit
            // has one, so 1 and 3 remain. The guard keeps them all waiting until then.
            updates.Post(number == 2 ? &order : nullptr, [&, number] {
                order.push_back(number);
                project.CloneCount.Set(number, WithUndo);
            });
        }
        updates.Cancel(&order);
    }
    updates.WaitUntilIdle();
    EXPECT_EQ(order, (std::vector{1, 3}));
    EXPECT_TRUE(project.IsInTransaction());
    // The edits ask for undo, but their transaction is still open, so no finished step exists yet.
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(LiveUpdateTest, InputAndEditsOnManyThreadsLeaveNoTransactionOpen) {
    Universe& other = Tests::AddUniverse(project, 2);
    AddCamera();
    const std::function<void(int)> jobs[] = {
        [&](int) { project.Selectables.RemoveWithoutUndo(AddCamera()); },
        [&](int round) {
            Publish(1).SetPrimaryLevels(AllAt(round));
            Withdraw(1);
        },
        [&](int round) { universe.Name.Set(String::FromInt(round), WithUndo); },
        [&](int round) {
            device.Patch.Set({round % 2 ? &universe : &other, 3}, WithUndo);
        },
        [&](int round) { round % 3 ? Undo() : Redo(); },
        [&](int round) {
            rack.Devices.RemoveWithoutUndo(rack.Add({round % 2 ? &universe : &other, 0}));
        },
        [&](int) { project.Universes.RemoveWithoutUndo(Tests::AddUniverse(project, 1)); },
        [&](int) {
            const ReadGuard guard(project);
            device.Patch.GetAddressText();
        },
    };
    {
        // Declared before the job threads, this one is destroyed after them. Input thus keeps
        // flowing until the last job has been joined, and then the destructor requests the stop.
        const std::jthread input([&](const std::stop_token& stop) {
            for (std::uint8_t level = 0; !stop.stop_requested(); ++level) {
                source.SetPrimaryLevels(AllAt(level));
                std::this_thread::yield();
            }
        });
        std::vector<std::jthread> threads;
        for (const auto& job : jobs) {
            threads.emplace_back([&job] {
                for (int round = 0; round < 200; ++round)
                    job(round);
            });
        }
    }
    // The jobs leave the patch at either universe or undone, so it is set again before the final
    // check.
    device.Patch.Set({&universe, 3}, WithUndo);
    // Sending 1 first makes 77 a real change, even if the input thread happened to stop at 77.
    Send(1);
    Send(77);
    updates.WaitUntilIdle();
    EXPECT_EQ(device.Level.Get(), 77);
    EXPECT_FALSE(project.IsInTransaction());
}

} // namespace
} // namespace Model::Base
