/*
 * Checks how the Manager steps the mechanics registered with it: in which order and on which
 * threads their handlers run, and how its time pauses, resumes and wraps. Most tests drive it by
 * hand through the rig's stepped clock, so the result depends only on the milliseconds passed. The
 * last one starts the manager for real and polls for results instead.
 */
#include "Tests/Model/RealTime/MechanicsRig.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/WorkerPool.h"

#include <mutex>
#include <set>

namespace Model::RealTime {

namespace {

// Joins a Mechanical to a callback for as long as the object lives. Registration comes last in the
// constructor, once parameters and callback are in place, and the destructor unregisters before
// either member is destroyed. The manager must outlive it.
struct WatchedMechanics final : MechanicalHandler {
    WatchedMechanics(Manager& manager, std::function<void(Mechanical&)> onChange, bool firstInList = false)
        : OnChange(std::move(onChange)), Mechanics(&manager, *this, firstInList) {
        Mechanics.SetParameters({1, 1, 0, 1});
        Mechanics.Reset();
        Mechanics.Register();
    }
    ~WatchedMechanics() { Mechanics.Unregister(); }

    void OnMechanicsChanged(Mechanical& mechanical) override { OnChange(mechanical); }

    std::function<void(Mechanical&)> OnChange;
    Mechanical Mechanics;
};

} // namespace

using RealTimeManager = MechanicsRig;

// The carrier registers last but is called first because of its flag. The first handler then
// removes the second fixture in mid-step, so 'b' is missing while the third still gets its turn.
// The victim is unregistered again by its destructor, so a repeated call has to be harmless.
TEST_F(RealTimeManager, CarriersComeFirstAndAHandlerMayChangeTheList) {
    std::string order;
    WatchedMechanics* victim = nullptr;
    WatchedMechanics first(m_manager, [&](Mechanical&) {
        order += 'a';
        victim->Mechanics.Unregister();
    });
    WatchedMechanics second(m_manager, [&](Mechanical&) { order += 'b'; });
    WatchedMechanics third(m_manager, [&](Mechanical&) { order += 'c'; });
    WatchedMechanics carrier(
        m_manager, [&](Mechanical&) { order += 'm'; }, true);
    victim = &second;
    After(50);
    EXPECT_EQ(order, "mac");
}

TEST_F(RealTimeManager, ABigShowSharesItsStepWithTheWorkersOnceItsCarriersHaveMoved) {
    // Two workers and the stepping thread make the three threads expected below.
    const Tests::WorkerPool pool(2);
    std::atomic<bool> carrierMoved = false;
    std::atomic<int> calls = 0;
    std::atomic<int> callsBeforeTheCarrier = 0;
    std::mutex lock;
    std::set<std::thread::id> threads;
    // Each thread waits at its first fixture until all three have come, or the test fails, so none can take the whole
    // step.
    std::atomic<int> arrived = 0;
    const auto onChange = [&](Mechanical&) {
        ++calls;
        callsBeforeTheCarrier += !carrierMoved;
        std::unique_lock guard(lock);
        if (threads.insert(std::this_thread::get_id()).second) {
            // The lock must go before the wait, or the other threads could not enter themselves in
            // the set and the count would never reach three.
            guard.unlock();
            ++arrived;
            EXPECT_TRUE(Tests::Eventually([&] { return arrived == 3; }));
        }
    };

    std::vector<std::unique_ptr<WatchedMechanics>> fixtures;
    for (int count = 0; count < 400; ++count)
        fixtures.push_back(std::make_unique<WatchedMechanics>(m_manager, onChange));
    WatchedMechanics carrier(
        m_manager, [&](Mechanical&) { carrierMoved = true; }, true);
    After(25);
    EXPECT_EQ(calls, 400);
    EXPECT_EQ(callsBeforeTheCarrier, 0);
    EXPECT_EQ(threads.size(), 3u);
}

TEST_F(RealTimeManager, ARefreshRequestedDuringTheHandlerIsNotLost) {
    int calls = 0;
    WatchedMechanics fixture(m_manager, [&](Mechanical& mechanical) {
        if (++calls == 1)
            mechanical.RequestRefresh();
    });
    // Four cycles pass: the first call asks for a second, and after that nothing has changed, so
    // the handler stays quiet.
    After(100);
    EXPECT_EQ(calls, 2);
}

TEST_F(RealTimeManager, APauseFreezesTheSimulationAndStampsCommands) {
    After(25);
    m_manager.SetPauseTime(m_manager.GetCurrentTime());
    After(250);
    // A command given in a pause carries the time at which the pause began, 25 ms. On resuming at
    // 525 ms it is therefore 500 ms old and the pan stands at 0.5; stamped with its real time it
    // would reach only 0.25.
    Send(Control::Pan, 1, Mode::Position);
    EXPECT_EQ(After(250).Axes[0].Pan, 0);
    m_manager.Resume();
    EXPECT_NEAR(After(0).Axes[0].Pan, 0.5f, 0.001f);
}

TEST_F(RealTimeManager, AMoveCrossesTheWrapOfTheTickCount) {
    // The clock is set 260 ms before the stamp returns to zero, so the move starts before the wrap
    // and is read 240 ms after it.
    m_clock.Step(std::chrono::milliseconds(Stamp{0} - 260 - m_manager.GetCurrentTime()));
    Send(Control::Pan, 1, Mode::Position);
    EXPECT_NEAR(After(500).Axes[0].Pan, 0.5f, 0.001f);
}

TEST(RealTimeThreads, FollowCommandsWhileFixturesComeAndGo) {
    Manager manager;
    ASSERT_TRUE(manager.Start());

    std::atomic<float> zoom = 0;
    WatchedMechanics fixture(manager, [&](Mechanical& mechanical) {
        MechanicalState state;
        mechanical.GetState(false, state);
        zoom = state.Zoom;
    });
    // Declared after the fixture and the manager, this thread is stopped and joined before they
    // are destroyed, even when an ASSERT leaves the test early.
    const std::jthread editor([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            WatchedMechanics guest(manager, [](Mechanical&) {});
            guest.Mechanics.ApplyControl(MechanicalCommand::For(Control::Shutter, CommandMode::Strobe), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    for (const float value : {0.25f, 0.5f, 0.75f}) {
        fixture.Mechanics.ApplyControl(MechanicalCommand::For(Control::Zoom), value);
        ASSERT_TRUE(Tests::Eventually([&] { return zoom == value; }));
    }

    manager.SetPauseTime(manager.GetCurrentTime());
    // The target changes while time stands still, and it must still be reached after the resume.
    fixture.Mechanics.ApplyControl(MechanicalCommand::For(Control::Zoom), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    manager.Resume();
    EXPECT_TRUE(Tests::Eventually([&] { return zoom == 1; }));
}

} // namespace Model::RealTime
