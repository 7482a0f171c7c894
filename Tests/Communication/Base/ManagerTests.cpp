/*
 * Tests the manager as the meeting point of sources (universes, media streams, motion constructs,
 * cue recorders) and those that follow them. A test publishes sources, subscribes a Follower by
 * identifier, position or path, changes or destroys the source, and then compares what the
 * Follower counted. Several tests put the source and the follower on different threads, to hold
 * the manager to two rules: removing a universe handler waits for a call that is still running,
 * and a slow list handler does not hold up the sources.
 */
#include "Communication/Base/Manager.h"

#include "Communication/Base/LaserImage.h"
#include "Communication/Base/MotionConstruct.h"
#include "Communication/Base/Provider.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <latch>

namespace Communication::Base {
namespace {

using testing::ElementsAre;
using testing::Field;

// The manager belongs to the fixture, so it outlives the universes, servers and followers that a
// test body keeps as locals.
class ManagerTest : public testing::Test {
protected:
    // The manager owns the provider; the caller gets only a reference, which ends with the
    // manager.
    Provider& AddProvider(const String& name) {
        return m_manager->AddProvider(std::make_unique<Provider>(*m_manager, name, name));
    }

    // The caller owns the universe, and destroying it withdraws it, so a dropped result comes and
    // goes at once. The one name fills the three texts of the description, which lets a test find
    // the universe by it. Positions count from 0, so "A/1" is at position 0.
    static std::unique_ptr<Universe> Publish(Provider& provider, const String& name, std::uint32_t position) {
        auto universe = std::make_unique<Universe>(provider, Universe::Description{name, name, name, position});
        universe->Publish();
        return universe;
    }

    const std::unique_ptr<Manager> m_manager = Manager::CreateWithoutProviders();
};

/// Follows every kind of source, and notes what it hears.
struct Follower final : Manager::Handler, UniverseHandler, MediaStreamConsumer, MotionConstructHandler {
    void HandleUniversesChanged() override { ++ListChanges; }
    void HandleUniverseChanged(Universe&, std::uint32_t mask) override {
        const std::scoped_lock lock(Lock);
        Masks.push_back(mask);
    }
    void HandleMotionConstructChanged(MotionConstruct&) override { ++Moves; }
    void HandleUniverseReleased(Universe&) override { Lose(); }
    void HandleMediaStreamWithdrawn(MediaStream&) override { Lose(); }
    void HandleMotionConstructWithdrawn(MotionConstruct&) override { Lose(); }

    // The loss is counted only after OnLoss has returned. A removal that did not wait for a
    // running call would therefore find Losses still at 0.
    void Lose() {
        OnLoss();
        ++Losses;
    }

    std::mutex Lock;
    std::vector<std::uint32_t> Masks;
    std::atomic<int> ListChanges = 0;
    int Moves = 0;
    int Losses = 0;
    // Does nothing instead of being empty, as calling an empty std::function throws.
    std::function<void()> OnLoss = [] {};
};

struct TestServer final : MediaServer {
    using MediaServer::MediaServer;
    // Withdraws here and not in a base destructor, because the overrides below can no longer be
    // reached once this destructor has finished.
    ~TestServer() override { Withdraw(); }
    Entry CreateEntry() const override { return {GetId(), GetName(), "here"}; }
    String GetName() const override { return "Server"; }
};

struct TestStream final : MediaStream {
    TestStream(MediaServer& server, const String& name) : MediaStream(server, 0), Name(name) {}
    // Withdraws while Name still exists and GetName and GetPath still lead here.
    ~TestStream() override { Withdraw(); }
    String GetName() const override { return Name; }
    String GetPath() const override { return "Test/" + Name; }

    const String Name;
};

TEST_F(ManagerTest, AUniverseTellsReceivedFromChanged) {
    const Tests::SteppedClock clock;
    auto universe = Publish(AddProvider("A"), "A/1", 0);
    const Uuid id = universe->GetId();
    Follower follower;
    EXPECT_TRUE(m_manager->AddUniverseHandler(id, &follower));
    EXPECT_FALSE(m_manager->AddUniverseHandler(id, &follower));

    // A universe without primary levels has none to give, and its first ones are news even when they are 0.
    universe->SetPrimaryLevels({});
    universe->SetPrimaryLevels({});
    universe->SetSecondaryLevels({9});
    universe->SetSecondaryLevels({9});
    // Bits 1 and 2 stand for primary levels changed and received, 4 and 8 for the same of the
    // secondary ones. Subscribing gives 12, as there are no primary levels yet; the first primary
    // levels give 3 and their repetition 2; the first {9} gives 12 and its repetition 8.
    EXPECT_THAT(follower.Masks, ElementsAre(12, 3, 2, 12, 8));
    EXPECT_EQ(universe->GetSecondaryTick(), 1'000'000u);

    Follower later;
    EXPECT_TRUE(m_manager->AddUniverseHandler(id, &later));
    universe->EndSecondaryLevels();
    // The later follower is told at once of both kinds, 15, and then of the end of the secondary
    // levels, 8.
    EXPECT_THAT(later.Masks, ElementsAre(15, 8));
    EXPECT_EQ(universe->GetSecondaryTick(), 0u);
    m_manager->RemoveUniverseHandler(id, &later);

    universe.reset();
    EXPECT_EQ(follower.Losses, 1);
    EXPECT_FALSE(m_manager->AddUniverseHandler(id, &follower));
}

TEST_F(ManagerTest, APositionGoesToTheFirstProviderThatHasIt) {
    Provider& first = AddProvider("A");
    Provider& second = AddProvider("B");
    // B publishes before A, so that A's claim to position 0 can come only from the order of the
    // providers.
    const auto secondOne = Publish(second, "B/1", 0);
    const auto secondThree = Publish(second, "B/3", 2);
    // Position 257 does not fit in a byte. Cut to one it would be 1, where a lookup below expects
    // to find nothing.
    const auto beyond = Publish(first, "A/258", 257);
    const auto firstOne = Publish(first, "A/1", 0);

    EXPECT_EQ(m_manager->GetUniverseByIndex(0), firstOne->GetId());
    EXPECT_EQ(m_manager->GetUniverseByIndex(1), Uuid());
    EXPECT_EQ(m_manager->GetUniverseByIndex(2), secondThree->GetId());
    EXPECT_EQ(m_manager->FindUniverseByRecreationData("A/258"), beyond->GetId());

    m_manager->SetProviderFilter(m_manager->FindProvider("B"));
    EXPECT_EQ(m_manager->GetUniverseByIndex(0), secondOne->GetId());
    EXPECT_EQ(m_manager->FindUniverseByRecreationData("A/258"), Uuid());
}

TEST_F(ManagerTest, RemovingAHandlerWaitsForItsReleasedCall) {
    auto universe = Publish(AddProvider("A"), "A/1", 0);
    const Uuid id = universe->GetId();
    std::latch entered(1);
    Follower follower;
    // Runs on the thread that destroys the universe. The lookup shows that the universe has left
    // the list by then, and that the manager can be called from within a released call without a
    // deadlock.
    follower.OnLoss = [&] {
        EXPECT_EQ(m_manager->GetUniverseByIndex(0), Uuid());
        entered.count_down();
        // Gives the test's thread time to enter RemoveUniverseHandler while this call is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    m_manager->AddUniverseHandler(id, &follower);

    const std::jthread provider([&] { universe.reset(); });
    entered.wait();
    m_manager->RemoveUniverseHandler(id, &follower);
    EXPECT_EQ(follower.Losses, 1);
}

TEST_F(ManagerTest, ASourceNeverWaitsForAListHandler) {
    struct NeedsTheDocument final : Manager::Handler {
        void HandleUniversesChanged() override {
            // Counted before the lock is taken, so that the test can see a call that is stuck at
            // it.
            ++Calls;
            const std::scoped_lock lock(Document);
        }
        std::mutex Document;
        std::atomic<int> Calls = 0;
    } handler;
    m_manager->AddHandler(&handler);
    Provider& provider = AddProvider("A");
    {
        // The list handler cannot finish while this is held. If publishing waited for it, the test
        // would hang here.
        const std::scoped_lock lock(handler.Document);
        const auto universe = Publish(provider, "A/1", 0);
        EXPECT_TRUE(Tests::Eventually([&] { return handler.Calls == 1; }));
        // The first call is stuck by now, so these hundred arrivals and departures must merge into
        // a single further call, which makes two. The universe above is also withdrawn before the
        // lock is released, as it was declared after it.
        for (int count = 0; count < 100; ++count)
            Publish(provider, "A/2", 1);
    }
    // Waits for the merged call, so that the count below is final.
    m_manager->Flush();
    EXPECT_EQ(handler.Calls, 2);
    m_manager->RemoveHandler(&handler);
}

TEST_F(ManagerTest, AStreamIsFoundByIdentifierElseByPath) {
    TestServer server(*m_manager);
    const auto one = MakeRef<TestStream>(server, "One");
    auto two = MakeRef<TestStream>(server, "Two");
    one->Publish();
    two->Publish();
    Follower follower;

    EXPECT_FALSE(m_manager->SubscribeMediaStream({}, "test/one", &follower));
    // The identifier wins over a path that names another stream.
    EXPECT_EQ(m_manager->SubscribeMediaStream(one->GetId(), "Test/Two", &follower).value().Id, one->GetId());
    EXPECT_EQ(one->CountConsumers().Showing, 1);
    m_manager->UnsubscribeMediaStream(one->GetId(), &follower);
    one->Withdraw();
    EXPECT_EQ(follower.Losses, 0);

    // An identifier that no stream has falls back to the path, which the lookup above showed to be
    // sensitive to case.
    const auto found = m_manager->SubscribeMediaStream(Uuid::Create(), "Test/Two", &follower).value();
    EXPECT_EQ(found.DisplayText, "Server - Two");
    const auto frame = LaserImage::Create(1);
    two->GetConduit()->SetLaserImage(frame);

    // Unsubscribes from inside the withdrawn call. Waiting for the running call to end would here
    // mean waiting for itself.
    follower.OnLoss = [&] { m_manager->UnsubscribeMediaStream(found.Id, &follower); };
    two = nullptr;
    EXPECT_EQ(follower.Losses, 1);
    // The conduit in the entry keeps the last image although the stream is gone.
    EXPECT_TRUE(found.Conduit->GetLaserImage() == frame);
    EXPECT_TRUE(m_manager->GetMediaStreamEntries().empty());
}

TEST_F(ManagerTest, AConstructReportsOnlyChanges) {
    Follower follower;
    {
        MotionConstruct construct(*m_manager, "Tracker 4", "Test/4", true);
        construct.Publish();
        EXPECT_EQ(m_manager->SubscribeMotionConstruct({}, "Test/4", &follower).value().DisplayText, "Tracker 4");
        Matrix4f moved;
        // A default matrix equals what the construct starts with, so this is no move. Of the three
        // calls only the second changes anything, hence one move.
        construct.SetTransformation(moved);
        moved.m[3][0] = 2;
        construct.SetTransformation(moved);
        construct.SetTransformation(moved);
    }
    EXPECT_EQ(follower.Moves, 1);
    EXPECT_EQ(follower.Losses, 1);
}

TEST_F(ManagerTest, CuesGoToTheRecorderThatWasChosen) {
    struct Console final : CueRecorder {
        explicit Console(const String& name) : Name(name) {}
        Entry CreateEntry() const override { return {GetId(), Name, true, {}}; }
        void Record(std::span<const RecordingValue> values) override { Cue = values.front().Value; }
        void Clear() override { Cue = "cleared"; }
        String Name;
        String Cue;
    } main("Main"), backup("Backup");
    m_manager->AddCueRecorder(&main);
    m_manager->AddCueRecorder(&backup);
    // Main was added first, so the list does not follow the order of adding.
    EXPECT_THAT(m_manager->GetCueRecorderEntries(),
                ElementsAre(Field(&CueRecorder::Entry::Name, "Backup"), Field(&CueRecorder::Entry::Name, "Main")));

    m_manager->RecordCue(main.GetId(), std::array{CueRecorder::RecordingValue{"Number", "12"}});
    m_manager->ClearCue(backup.GetId());
    m_manager->RemoveCueRecorder(&main);
    // A recorder that was removed is no longer reached: its cue stays "12" and does not become
    // "cleared".
    m_manager->ClearCue(main.GetId());
    EXPECT_EQ(main.Cue, "12");
    EXPECT_EQ(backup.Cue, "cleared");
}

/// A provider that starts only when the test lets it, and notes when it hears of the listened universes.
struct SlowProvider final : Provider {
    explicit SlowProvider(Manager& manager) : Provider(manager, "Slow", "Slow") {}

    // Tells the test that the start has begun, then blocks until the test allows it to end.
    // IsStarted is set last, so that a notification is counted under the phase in which it came.
    void Initialize() override {
        Starting.count_down();
        MayStart.wait();
        IsStarted = true;
    }
    void HandleListenedUniversesChanged() override { (IsStarted ? HeardStarted : HeardStarting)++; }

    std::latch Starting{1};
    std::latch MayStart{1};
    std::atomic<bool> IsStarted = false;
    std::atomic<int> HeardStarting = 0;
    std::atomic<int> HeardStarted = 0;
};

TEST_F(ManagerTest, AProviderIsListedOnceItHasStartedAndThenHearsWhatChangedMeanwhile) {
    auto added = std::make_unique<SlowProvider>(*m_manager);
    // Taken before the pointer is moved into the other thread.
    SlowProvider& provider = *added;
    std::jthread adding([&] { m_manager->AddProvider(std::move(added)); });
    provider.Starting.wait();

    // Another thread changes what a project listens to, and looks for the provider, while it starts.
    const Follower follower;
    // The follower only serves as the key under which the positions are kept; the same key clears
    // them at the end.
    m_manager->SetListenedUniverses(&follower, {.Positions = {0}});
    EXPECT_EQ(m_manager->FindProvider("Slow"), nullptr);
    provider.MayStart.count_down();
    adding.join();
    EXPECT_EQ(m_manager->FindProvider("Slow"), &provider);
    EXPECT_EQ(provider.HeardStarting, 0);
    // The change made during the start is made up for by one call after it.
    EXPECT_EQ(provider.HeardStarted, 1);
    m_manager->SetListenedUniverses(&follower, {});
}

// Mainly for the sanitizers: a follower is destroyed as soon as it has unsubscribed.
TEST_F(ManagerTest, FollowersAndSourcesMayComeAndGoOnSeveralThreads) {
    Provider& provider = AddProvider("A");
    TestServer server(*m_manager);
    // Locals are destroyed in reverse order, so the three followers below are joined first, and
    // only then is this thread asked to stop. Sources thus keep coming until each follower has its
    // links.
    const std::jthread sources([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            const auto universe = Publish(provider, "A/1", 0);
            const auto stream = MakeRef<TestStream>(server, "One");
            MotionConstruct construct(*m_manager, "Tracker", "Test/1", false);
            stream->Publish();
            construct.Publish();
            Matrix4f moved;
            for (std::uint8_t step = 0; step < 20; ++step) {
                moved.m[3][0] = step;
                universe->SetPrimaryLevels({step});
                construct.SetTransformation(moved);
            }
        }
    });

    const auto follow = [&] {
        for (int links = 0; links < 500;) {
            const auto follower = std::make_unique<Follower>();
            m_manager->AddHandler(follower.get());
            const Uuid universe = m_manager->GetUniverseByIndex(0);
            // Adds 1 only when the universe still existed, so that the loop ends after 500 real
            // links and not after 500 attempts.
            links += m_manager->AddUniverseHandler(universe, follower.get());
            const auto stream = m_manager->SubscribeMediaStream({}, "Test/One", follower.get());
            const auto construct = m_manager->SubscribeMotionConstruct({}, "Test/1", follower.get());
            m_manager->RemoveUniverseHandler(universe, follower.get());
            if (stream)
                m_manager->UnsubscribeMediaStream(stream->Id, follower.get());
            if (construct)
                m_manager->UnsubscribeMotionConstruct(construct->Id, follower.get());
            m_manager->RemoveHandler(follower.get());
            // One loss at most for each kind of source. Read after the removals, when no call may
            // still be running.
            EXPECT_LE(follower->Losses, 3);
        }
    };
    const std::array followers{std::jthread(follow), std::jthread(follow), std::jthread(follow)};
}

} // namespace
} // namespace Communication::Base
