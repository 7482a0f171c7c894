// The program's live parts together for a long time: `Scripts/soak.sh` runs these, and watches the memory and the open
// files from outside. Without LUMARET_SOAK_SECONDS they are skipped.

#include "Communication/Base/Manager.h"
#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/OpenGLRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Platform/System/Socket.h"
#include "Services/Configuration.h"
#include "Services/UserActionSet.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Desktop/ProbeWindow.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/Watchdog.h"
#include "Tools/DemoShow/DemoShow.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Support/Playback/SnapshotPlayback.h"
#include "UI/Windows/Simulator/SimulatorView.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <random>

#include <malloc.h>
#include <unistd.h>

namespace Tests {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using Model::Base::WithUndo;

/// A worker that has done nothing for this long counts as hung.
constexpr auto Stall = 60s;

/// How long the soak that was asked for runs, once the watchdog knows it and the test has a network of its own; none
/// when none was asked for.
std::optional<std::chrono::seconds> BeginSoak() {
    // Only an unset variable skips the soak. Text that is not a number counts as 0 seconds; Soak
    // then starts the workers and reports without waiting.
    const char* seconds = std::getenv("LUMARET_SOAK_SECONDS");
    if (!seconds)
        return std::nullopt;
    const std::chrono::seconds duration(std::atoll(seconds));
    Tests::Watchdog::ExpectToRunFor(duration);
    EnterPrivateNetwork();
    return duration;
}

/// One thread that plays a part, and counts its rounds so that one that hangs can be named.
class Worker {
public:
    // `round` is copied into the thread and called again and again with the random numbers and the
    // stop token. Stopping is checked only between rounds, so a long round has to watch the token
    // itself.
    template <typename Round>
    Worker(std::string name, Round round)
        : m_name(std::move(name)), m_thread([this, round](const std::stop_token& stop) mutable {
              // Seeded from the name, so each worker makes choices of its own and, with the same
              // library, the same ones in every run; only the timing differs. It reads m_name
              // because `name` has been moved from.
              std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>()(m_name)));
              while (!stop.stop_requested()) {
                  round(random, stop);
                  // A separate load and store lose no count because this thread is the only one
                  // that writes; the others just read.
                  m_rounds.store(m_rounds + 1);
              }
          }) {}

    const std::string& GetName() const { return m_name; }
    std::uint64_t GetRounds() const { return m_rounds; }

private:
    const std::string m_name;
    std::atomic<std::uint64_t> m_rounds = 0;
    // Has to stay the last member. The thread starts during construction and uses the name and the
    // counter, so both must exist by then. On destruction it goes first: std::jthread asks it to
    // stop and joins it while they are still there.
    std::jthread m_thread;
};

// Whole numbers include both ends, while floating-point ones leave out `high`. `low` must not be
// above `high`. The detour over long long is needed because the standard distribution does not
// take 8-bit types such as std::uint8_t.
template <typename Number>
Number Pick(std::mt19937& random, Number low, Number high) {
    if constexpr (std::is_floating_point_v<Number>)
        return std::uniform_real_distribution<Number>(low, high)(random);
    else
        return static_cast<Number>(std::uniform_int_distribution<long long>(low, high)(random));
}

/// Sleeps for a random time from `shortest` to `longest`, and less when the worker is told to stop.
void Pause(std::mt19937& random, std::chrono::milliseconds shortest, std::chrono::milliseconds longest,
           const std::stop_token& stop) {
    // Sleeps in steps of at most 50 ms, so that even a silence of 12 seconds ends soon after a
    // stop. If the time runs out between the check and the sleep, the rest is negative and
    // sleep_for returns at once.
    const auto until = SteadyClock::now() + std::chrono::milliseconds(Pick(random, shortest.count(), longest.count()));
    while (!stop.stop_requested() && SteadyClock::now() < until)
        std::this_thread::sleep_for(std::min<SteadyClock::duration>(until - SteadyClock::now(), 50ms));
}

/// The demo show with live input, snapshot playback and an editor, each on threads of its own.
class SoakedShow {
public:
    // Art-Net numbers these 0 to 15 and sACN 1 to 16, so both kinds of console meet on the same
    // universes.
    static constexpr std::uint16_t LiveUniverses = 16;

    SoakedShow() {
        m_realTime.Start();
        // Collects plain pointers that the Snapshots worker uses later without looking them up
        // again. They hold as long as no snapshot is removed, so a worker that removed some would
        // have to renew them.
        const Model::Base::WriteGuard guard(*m_project);
        for (Model::Base::Snapshot& snapshot : m_project->Snapshots)
            m_snapshots.push_back(&snapshot);
    }

    ~SoakedShow() {
        // Destroying the workers stops and joins them. This must come before Stop, or the
        // Snapshots worker could start playback again, and before the members they use are
        // destroyed.
        m_workers.clear();
        m_playback->Stop();
    }

    Model::Base::Project& GetProject() { return *m_project; }
    UI::Support::ProjectCoordinator& GetCoordinator() { return m_coordinator; }

    // Each thread runs as soon as it is added, while this one is still adding others. A round must
    // therefore keep away from m_workers and m_progress, which belong to the calling thread and
    // have no lock.
    void StartWorkers() {
        for (std::uint8_t console = 2; console <= 4; ++console)
            Add("Art-Net console " + std::to_string(console), [this, console](auto& random, const auto& stop) {
                PlayArtNetConsole(IPv4(127, 0, 0, console), random, stop);
            });
        for (int console = 0; console < 2; ++console)
            Add("sACN console " + std::to_string(console),
                [this](auto& random, const auto& stop) { PlaySacnSource(random, stop); });
        Add("Snapshots", [this](auto& random, const auto& stop) { SwitchSnapshot(random, stop); });
        Add("Editor", [this](auto& random, const auto& stop) { Edit(random, stop); });
    }

    /// The name of a worker that has made no progress for a while, or nothing.
    std::optional<std::string> FindStalledWorker() {
        const auto now = SteadyClock::now();
        for (std::size_t index = 0; index < m_workers.size(); ++index) {
            // Holds the count last seen and when it was seen. Stall must exceed the longest
            // regular round: an Art-Net console plays for up to 15 seconds and is silent for up to
            // 12, about 27 in all, well below 60.
            auto& [rounds, when] = m_progress[index];
            if (const std::uint64_t latest = m_workers[index]->GetRounds(); latest != rounds)
                std::tie(rounds, when) = std::pair(latest, now);
            else if (now - when > Stall)
                return m_workers[index]->GetName();
        }
        return std::nullopt;
    }

    std::string DescribeProgress() const {
        std::string text;
        for (const auto& worker : m_workers)
            text += worker->GetName() + " " + std::to_string(worker->GetRounds()) + ", ";
        text += "undo " + std::to_string(m_project->GetUndo().GetUndoCount());
        // What the program holds of the heap, which the allocator's pools and the graphics driver's own mappings do
        // not blur as they do the resident memory. The thread sanitizer's allocator does not count it.
        if (const std::size_t heap = mallinfo2().uordblks; heap != 0)
            text += ", heap " + std::to_string(heap >> 20) + " MiB";
        return text;
    }

private:
    template <typename Round>
    void Add(std::string name, Round round) {
        // The two lists grow together, as one index serves both. The clock starts here, so a
        // worker that does not finish even its first round is found as well. Workers are held by
        // pointer because their thread keeps `this` and they must not move.
        m_workers.push_back(std::make_unique<Worker>(std::move(name), std::move(round)));
        m_progress.emplace_back(0, SteadyClock::now());
    }

    /// Random levels on every universe for a while, and then a silence that may outlast the time-out.
    static void PlayArtNetConsole(std::uint32_t address, std::mt19937& random, const std::stop_token& stop) {
        Platform::Socket socket(Platform::Socket::Kinds::Datagram);
        // Port 0 leaves the port to the system; the address is what tells this console from the
        // others.
        socket.Bind({address, 0});
        std::array<ByteVector, LiveUniverses> levels;
        for (ByteVector& universe : levels)
            universe.assign(Universe::ChannelCount, 0);

        const auto end = SteadyClock::now() + std::chrono::milliseconds(Pick(random, 1000, 15000));
        // The sequence runs from 1 to 255 and back to 1: 254 % 255 + 1 is 255, and 255 % 255 + 1
        // is 1. It leaves out 0, which in Art-Net means that the sender does not number its
        // packets.
        for (std::uint8_t sequence = 1; !stop.stop_requested() && SteadyClock::now() < end;
             sequence = static_cast<std::uint8_t>(sequence % 255 + 1)) {
            for (std::uint16_t universe = 0; universe < LiveUniverses; ++universe) {
                // Changes up to 32 channels and keeps the rest, so levels move from packet to
                // packet as on a console that is being used.
                for (int change = 0; change < 32; ++change)
                    levels[universe][Pick<std::size_t>(random, 0, Universe::ChannelCount - 1)] =
                        Pick<std::uint8_t>(random, 0, 255);
                socket.SendTo({Loopback, 6454}, ArtDmx(universe, sequence, levels[universe]));
            }
            // Both ends count, so this is one pass in 201; at 23 ms a pass, junk comes about every
            // five seconds in the middle of valid packets.
            if (Pick(random, 0, 200) == 0)
                socket.SendTo({Loopback, 6454}, Junk(random));
            std::this_thread::sleep_for(23ms);
        }
        Pause(random, 0ms, 12000ms, stop);
    }

    /// One source on a few universes, at a priority of its own, which ends by saying so or by falling silent.
    static void PlaySacnSource(std::mt19937& random, const std::stop_token& stop) {
        Platform::Socket socket(Platform::Socket::Kinds::Datagram);
        // Source and priority are drawn anew in each round, so two sources that overlap may
        // compete with equal or different priorities.
        SacnPacket packet{.Source = Pick<std::uint8_t>(random, 0, 255),
                          .Priority = Pick<std::uint8_t>(random, 50, 150)};
        const auto first = Pick<std::uint16_t>(random, 1, LiveUniverses);
        // Cut off at the last universe: first 14 and a pick of 4 give 18, which becomes 16, so the
        // source sends on 14, 15 and 16.
        const auto last = std::min<std::uint16_t>(LiveUniverses, first + Pick<std::uint16_t>(random, 0, 4));
        packet.Levels.assign(Universe::ChannelCount, 0);

        const auto send = [&] {
            // The packet's own field is the loop counter. It ends one past `last`, and the next
            // call sets it back to `first`. The sequence number goes up once for the whole group,
            // so all universes of a pass share it.
            for (packet.Universe = first; packet.Universe <= last; ++packet.Universe)
                socket.SendTo({Loopback, 5568}, packet.Bytes());
            ++packet.Sequence;
        };
        const auto end = SteadyClock::now() + std::chrono::milliseconds(Pick(random, 500, 5000));
        while (!stop.stop_requested() && SteadyClock::now() < end) {
            for (int change = 0; change < 64; ++change)
                packet.Levels[Pick<std::size_t>(random, 0, Universe::ChannelCount - 1)] =
                    Pick<std::uint8_t>(random, 0, 255);
            // One pass in eleven is marked as preview, which in sACN means that the levels are not
            // meant for live output. The program thus sees a source switch in and out of it.
            packet.Options = Pick(random, 0, 10) == 0 ? SacnPacket::Preview : 0;
            send();
            if (Pick(random, 0, 200) == 0)
                socket.SendTo({Loopback, 5568}, Junk(random));
            std::this_thread::sleep_for(23ms);
        }
        // Half of the rounds end with this notice, repeated because a datagram can get lost. The
        // others just stop sending, so the receiver has to notice the silence by itself.
        if (Pick(random, 0, 1) == 0) {
            packet.Options = SacnPacket::Terminated;
            for (int repeat = 0; repeat < 3; ++repeat)
                send();
        }
        Pause(random, 0ms, 3000ms, stop);
    }

    // Anything from an empty datagram to 700 bytes. That reaches beyond a full Art-Net packet of
    // 530 bytes and a full sACN one of 638, so sizes that are too long occur too.
    static ByteVector Junk(std::mt19937& random) {
        ByteVector bytes(Pick<std::size_t>(random, 0, 700));
        for (std::uint8_t& byte : bytes)
            byte = Pick<std::uint8_t>(random, 0, 255);
        return bytes;
    }

    void SwitchSnapshot(std::mt19937& random, const std::stop_token& stop) {
        // The check for an empty list comes first and also protects the pick below, where size() -
        // 1 would wrap round to a huge number. Otherwise one round in six stops playback.
        if (m_snapshots.empty() || Pick(random, 0, 5) == 0)
            m_playback->Stop();
        else
            m_playback->Play(*m_snapshots[Pick<std::size_t>(random, 0, m_snapshots.size() - 1)]);
        Pause(random, 200ms, 3000ms, stop);
    }

    /// Moves, adds and removes objects, and undoes and redoes that, with a history that stays short.
    void Edit(std::mt19937& random, const std::stop_token& stop) {
        constexpr std::uint32_t LongestHistory = 30;
        Model::Base::DocumentUndo& undo = m_project->GetUndo();
        // Above 30 steps it only undoes. Below that, 0 undoes, 1 redoes and 2 to 5 change
        // something, so four rounds in six add history and it soon hovers around the limit.
        const int choice = undo.GetUndoCount() > LongestHistory ? 0 : Pick(random, 0, 5);
        if (choice == 0)
            undo.Undo();
        else if (choice == 1)
            undo.Redo();
        else
            Change(random, choice);
        Pause(random, 10ms, 200ms, stop);
    }

    void Change(std::mt19937& random, int choice) {
        // Held to the end of the function, so that `chosen` stays valid while it is used and the
        // other threads do not meet a half-made change.
        const Model::Base::WriteGuard guard(*m_project);
        auto& selectables = m_project->Selectables;
        // The pick may be the count itself, one past the last. The test for a null `chosen` turns
        // such a miss into a new box, so a list that has been emptied fills up again.
        Model::Base::Selectable* chosen = selectables.GetAt(Pick<std::size_t>(random, 0, selectables.GetCount()));
        if (choice == 2 || !chosen) {
            auto box = std::make_unique<Model::Wizards::Box>(m_project.get());
            box->Transformation.Store(
                Matrix4f::Translation({Pick(random, -10.0f, 10.0f), 0, Pick(random, 0.0f, 5.0f)}));
            box->Generate();
            // Recorded for undo, unlike the AddWithoutUndo used to set up a project, so that Edit
            // has steps to take back.
            selectables.Add(std::move(box));
        } else if (choice == 3) {
            // Only 2 and 3 have a meaning of their own; 4 and 5 both move, which makes moves twice
            // as likely as adding or removing.
            selectables.Remove(*chosen);
        } else if (Model::Base::Object* object = chosen->AsObject()) {
            // Moves by up to half a unit from where the object is now, so many edits add up to a
            // slow random walk. A selectable that is not an Object is left as it is, and the round
            // changes nothing.
            const Matrix4f moved =
                object->Transformation.Get() * Matrix4f::Translation({Pick(random, -0.5f, 0.5f), 0, 0});
            object->Transformation.Set(moved, WithUndo);
        }
    }

    using Universe = Communication::Base::Universe;

    // The order of these members counts. The real-time manager takes the communication manager,
    // the services scope takes both and the resources, and the playback takes the project and the
    // coordinator. Destruction runs backwards, so each goes before what it was built from.
    const std::unique_ptr<Communication::Base::Manager> m_communication = Communication::Base::Manager::Create();
    Model::RealTime::Manager m_realTime{m_communication.get()};
    const std::unique_ptr<Model::Base::Resources> m_resources = Model::Base::Resources::Create();
    const Model::ServicesScope m_services{{.CommunicationManager = m_communication.get(),
                                           .Resources = m_resources.get(),
                                           .RealTimeManager = &m_realTime}};
    const std::unique_ptr<Model::Base::Project> m_project = Tools::DemoShow::CreateDemoShow();
    UI::Support::ProjectCoordinator m_coordinator;
    const Ref<UI::Support::SnapshotPlayback> m_playback =
        UI::Support::SnapshotPlayback::Create(*m_project, m_coordinator);
    std::vector<Model::Base::Snapshot*> m_snapshots;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<std::pair<std::uint64_t, SteadyClock::time_point>> m_progress;
};

/// Leaves the script that watches a while to take the threads' stacks.
[[noreturn]] void Abort() {
    std::this_thread::sleep_for(30s);
    std::abort();
}

/// Runs until the time is up or a worker hangs, and reports its progress every minute. `wait` waits a second.
template <typename Wait>
void Soak(SoakedShow& show, std::chrono::seconds duration, Wait wait) {
    // Tells whoever watches from outside which process to look at.
    std::fprintf(stderr, "soak: process %d\n", static_cast<int>(getpid()));
    const auto start = SteadyClock::now();
    auto report = start;
    show.StartWorkers();
    while (SteadyClock::now() - start < duration) {
        // The hang check runs once per wait, so `wait` has to return after about a second; one
        // that blocked would hide a stalled worker and run past the duration.
        wait();
        if (const auto stalled = show.FindStalledWorker()) {
            std::fprintf(stderr, "soak: hang: %s has done nothing for a minute\n", stalled->c_str());
            Abort();
        }
        if (SteadyClock::now() - report >= 60s) {
            // Counts from this report and not from the planned minute, so after a late one the
            // next still comes a full minute later.
            report = SteadyClock::now();
            std::fprintf(stderr, "soak: %s\n", show.DescribeProgress().c_str());
        }
    }
    std::fprintf(stderr, "soak: no hang; %s\n", show.DescribeProgress().c_str());
}

TEST(Soak, WithoutTheView) {
    const auto duration = BeginSoak();
    if (!duration)
        GTEST_SKIP() << "LUMARET_SOAK_SECONDS is not set";
    SoakedShow show;
    Soak(show, *duration, [] { std::this_thread::sleep_for(1s); });
}

class SoakWithTheView : public DesktopTest {};

TEST_F(SoakWithTheView, Drawing) {
    using namespace Core::Windows;
    // Comes before the show is built, because BeginSoak enters the private network and the show's
    // sockets must be opened inside it.
    const auto duration = BeginSoak();
    if (!duration)
        GTEST_SKIP() << "LUMARET_SOAK_SECONDS is not set";
    SoakedShow show;
    Model::Base::Project& project = show.GetProject();

    UI::Gx::OpenGLRenderer renderer{OpenGL::Adapter::Create()};
    ASSERT_TRUE(renderer.Setup());
    const auto resources = UI::Gx::RenderResources::Create(renderer);
    const Application::Configuration configuration;
    Application::UserActionSet actions;
    const auto thread = Core::WindowThread::Create("Simulator views");
    WindowHandle frame = ProbeWindow::TopLevel(Rect2i::FromSize({}, {640, 360}));
    Model::Base::SimulatorView* node = nullptr;
    {
        // The guard ends with this block, before the soak starts, since the Editor worker takes
        // the same guard for its changes.
        const Model::Base::WriteGuard guard(project);
        node = project.SimulatorViews.GetAt(0);
        ASSERT_TRUE(node);
        node->Type.Set(Model::Base::SimulatorView::Types::Live, Model::Base::WithoutUndo);
    }
    auto* view =
        UI::Windows::SimulatorView::Create(frame, *thread, {*resources, configuration, actions, show.GetCoordinator()},
                                           *node, UI::Windows::SimulatorView::InteractionLevels::Presentation);
    ASSERT_TRUE(view);
    view->WindowHandle::Move(0, 0, 640, 360);
    ShowAndActivate(frame);

    std::uint64_t drawn = 0;
    auto lastDrawn = SteadyClock::now();
    const auto countDraws = [&] {
        std::uint64_t count = 0;
        // Asks through the view and reads `count` right afterwards, so it depends on Invoke having
        // run the function by the time it returns.
        view->Invoke([&] { count = renderer.Counters().DrawCalls; });
        return count;
    };
    Soak(show, *duration, [&] {
        // The condition stays false, so this handles window events for the full second. A plain
        // sleep would leave the test's windows without an answer for that time.
        std::ignore = PumpUntil([] { return false; }, 1s);
        // A view that stopped drawing is a hang too.
        if (const std::uint64_t count = countDraws(); count != drawn) {
            drawn = count;
            lastDrawn = SteadyClock::now();
        } else if (SteadyClock::now() - lastDrawn > Stall) {
            std::fprintf(stderr, "soak: hang: the view has drawn nothing for a minute\n");
            Abort();
        }
    });
    // The frame goes while the view's thread still runs. Stop then ends the thread before the
    // renderer, the resources and the show, which were declared earlier, are destroyed at the end
    // of the test.
    frame.Destroy();
    thread->Stop();
}

} // namespace
} // namespace Tests
