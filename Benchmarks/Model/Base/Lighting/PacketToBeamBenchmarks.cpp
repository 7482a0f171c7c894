/*
 * Measures how long a light takes to follow its desk: from sending an Art-Net packet over loopback
 * to the change of a beam in the project. A live show sends frames for 64 universes at 44 Hz to
 * its own real-time threads, and one probe head is nudged now and then while its beam is polled
 * for a new revision. Meanwhile a thread keeps taking long read locks on the project, as a slow
 * view would. The universes have to follow the live ones before the measuring starts, so frames
 * are sent until they do.
 */
#include "Benchmarks/Support/Figures.h"
#include "Communication/Base/Manager.h"
#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Platform/System/Socket.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/WorkerPool.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <algorithm>
#include <thread>

namespace Model::Base {

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t ShowHeads = 2000;
// At 32 heads a universe, 2,000 heads fill 62 universes and half of the next. The last one has no
// heads, but its packets are sent and received all the same.
constexpr std::size_t ShowUniverses = 64;
constexpr std::size_t LiveHeadChannels = 16;
constexpr std::size_t LiveHeadsPerUniverse = Universe::ChannelCount / LiveHeadChannels;
// Offsets within the 16 channels of a head.
constexpr std::size_t PanCoarse = 0, PanFine = 1, TiltCoarse = 2, Dimmer = 4;
// Whole microseconds, so 22,727 for a frame.
constexpr auto FramePeriod = std::chrono::microseconds(1'000'000 / 44);
constexpr auto SlowFrame = 200ms;
constexpr int Samples = 100;

/// The big show's heads, patched from Art-Net port-address 0 on, in a project that follows the live universes.
class LiveShow {
public:
    LiveShow() {
        for (std::size_t index = 0; index < ShowUniverses; ++index) {
            auto universe = std::make_unique<Universe>(m_project.get());
            // Patch bases count from 1 and port-addresses from 0: the universe at index 0 has base
            // 1 and follows port-address 0.
            universe->PatchBase.Store(static_cast<std::int32_t>(index + 1));
            m_universes.push_back(&m_project->Universes.AddWithoutUndo(std::move(universe)));
        }
        const auto prototype = Tools::Fixtures::CreateMovingHead(m_project.get());
        for (std::size_t index = 0; index < ShowHeads; ++index) {
            auto& head = m_project->Selectables.AddWithoutUndo(prototype->CloneFixture(m_project.get()));
            // Head 1,999 is the sixteenth on the universe at index 62, so its address is 15 * 16 =
            // 240.
            const auto address = static_cast<std::uint16_t>(index % LiveHeadsPerUniverse * LiveHeadChannels);
            head.Patch(static_cast<std::uint16_t>(index + 1), m_universes[index / LiveHeadsPerUniverse], address,
                       WithoutUndo);
            m_heads.push_back(&head);
        }
        // Level 0 leaves a head's beam open and still, so it needs only its dimmer, and pan and tilt at their centre.
        for (auto& levels : m_levels) {
            for (std::size_t head = 0; head < levels.size(); head += LiveHeadChannels) {
                levels[head + PanCoarse] = 128;
                levels[head + TiltCoarse] = 128;
                levels[head + Dimmer] = 255;
            }
        }
    }

    bool Start() { return m_realTime.Start(); }

    bool IsLinked() const {
        return std::ranges::all_of(m_universes, [](const Universe* universe) { return universe->IsLinked(); });
    }

    Project& GetProject() { return *m_project; }

    /// The last head, whose beam the benchmark watches.
    const LightBeam& ProbeBeam() const { return *m_heads.back()->GetBeams()[0]; }

    /// Moves the probe's pan a step to one side or back.
    void NudgeProbe() {
        // This repeats the patching of the constructor for the last head, and so finds level 240
        // of the universe at index 62. The two have to stay in step, or the nudge would move
        // another head than the one watched.
        const std::size_t index = ShowHeads - 1;
        auto& level =
            m_levels[index / LiveHeadsPerUniverse][index % LiveHeadsPerUniverse * LiveHeadChannels + PanCoarse];
        // One coarse step is 256 of the 65,536 positions of a 16-bit pan. Going back and forth
        // keeps the probe near its centre over all samples.
        level = level == 128 ? 129 : 128;
    }

    /// The other heads drift on, so the mechanics have work at every step.
    void Drift() {
        // Stops short of the last head, because a probe that drifted too would change its beam
        // without a nudge. Only the fine byte goes up, so the drift stays within one coarse step.
        for (std::size_t index = 0; index + 1 < ShowHeads; ++index)
            ++m_levels[index / LiveHeadsPerUniverse][index % LiveHeadsPerUniverse * LiveHeadChannels + PanFine];
    }

    /// One frame of every universe. Gives when the probe's universe went out.
    SteadyClock::time_point SendFrame() {
        constexpr std::size_t ProbeUniverse = (ShowHeads - 1) / LiveHeadsPerUniverse;
        // Runs from 1 to 255 and then back to 1. It leaves out 0, which in Art-Net means that the
        // sequence is not in use.
        m_sequence = static_cast<std::uint8_t>(m_sequence % 255 + 1);
        SteadyClock::time_point probeSent;
        for (std::size_t index = 0; index < ShowUniverses; ++index) {
            const Tests::ByteVector levels(m_levels[index].begin(), m_levels[index].end());
            const auto packet = Tests::ArtDmx(static_cast<std::uint16_t>(index), m_sequence, levels);
            // The time is taken just before the probe's own packet goes out, so the 62 packets
            // sent ahead of it do not count as latency.
            if (index == ProbeUniverse)
                probeSent = SteadyClock::now();
            m_socket.SendTo({Tests::Loopback, 6454}, packet);
        }
        return probeSent;
    }

private:
    // Members are destroyed from the last to the first, so the project goes while the services and
    // the managers behind them still exist.
    const std::unique_ptr<Communication::Base::Manager> m_communication = Communication::Base::Manager::Create();
    RealTime::Manager m_realTime;
    const ServicesScope m_services{{.CommunicationManager = m_communication.get(), .RealTimeManager = &m_realTime}};
    const std::unique_ptr<Project> m_project = Project::Create();
    std::vector<Universe*> m_universes;
    std::vector<LightingFixture*> m_heads;
    std::array<Universe::Levels, ShowUniverses> m_levels{};
    Platform::Socket m_socket{Platform::Socket::Kinds::Datagram};
    std::uint8_t m_sequence = 0;
};

/// Milliseconds from the packet that nudged the probe to the first change of its beam, in order. While the others
/// drift, the mechanics step every head in every cycle.
std::vector<double> MeasureLatencies(LiveShow& show, bool othersDrift) {
    constexpr auto Rest = 100ms;
    constexpr auto PollPeriod = 100us;
    // Ends the measuring if a nudge never shows. No new nudge is made while one is pending, so the
    // loop would otherwise wait for it without end.
    const auto giveUp = SteadyClock::now() + 120s;

    std::vector<double> latencies;
    const LightBeam& beam = show.ProbeBeam();
    std::uint64_t revision = beam.GetRevision();
    auto changed = SteadyClock::now();
    std::optional<SteadyClock::time_point> nudged;

    // The deadline goes up by a fixed period rather than from the current time, so a late frame
    // does not slow the rate: the next ones follow at once until they have caught up.
    for (auto deadline = SteadyClock::now(); latencies.size() < Samples && deadline < giveUp;) {
        // A sample starts only when the beam has come to rest from the one before.
        const bool nudges = !nudged && SteadyClock::now() - changed >= Rest;
        if (nudges)
            show.NudgeProbe();
        if (othersDrift)
            show.Drift();
        const auto sent = show.SendFrame();
        if (nudges)
            nudged = sent;

        for (deadline += FramePeriod; SteadyClock::now() < deadline; std::this_thread::sleep_for(PollPeriod)) {
            const std::uint64_t now = beam.GetRevision();
            if (now == revision)
                continue;
            revision = now;
            // Also set by changes after the first, while the head is still on its way, so the rest
            // is counted from the last movement.
            changed = SteadyClock::now();
            // Only the first change after a nudge makes a sample. Polling adds at least 0.1 ms of
            // coarseness to it.
            if (nudged) {
                latencies.push_back(std::chrono::duration<double, std::milli>(changed - *nudged).count());
                nudged.reset();
            }
        }
    }
    // Samples that never came count as infinitely late, and the sorting puts them at the end.
    latencies.resize(Samples, std::numeric_limits<double>::infinity());
    std::ranges::sort(latencies);
    return latencies;
}

void ReportLatencies(const std::string& load, const std::vector<double>& latencies) {
    Benchmarks::Report(load + ": median from a packet to the changed beam", latencies[Samples / 2], "ms");
    // Of 100 sorted values, the one at index 98 is the 99th. One missing sample therefore leaves
    // this figure finite, and two make it infinite and fail the limit.
    Benchmarks::AtMost(load + ": 99 of 100 packets reach the beam within", latencies[Samples - 2], 30, "ms");
    Benchmarks::Report(load + ": slowest", latencies.back(), "ms");
}

} // namespace

LUMARET_BENCHMARK(communication, PacketToBeam) {
    Tests::EnterPrivateNetwork();
    const Tests::WorkerPool pool;
    LiveShow show;
    if (!show.Start())
        return Benchmarks::AtLeast("Real-time threads started", 0, 1, "");
    // Each try sends a whole frame and waits for one period, as the universes need live packets
    // before they can link.
    const bool isLinked = Tests::Eventually(
        [&] {
            show.SendFrame();
            std::this_thread::sleep_for(FramePeriod);
            return show.IsLinked();
        },
        30s);
    Benchmarks::AtLeast("Project universes that follow a live one", isLinked ? ShowUniverses : 0, ShowUniverses, "");

    // A slow frame of a view, and right after it the next.
    const std::jthread slowFrames([&](const std::stop_token& stop) {
        // The lock is let go and taken again at once, which leaves writers only a short gap every
        // 200 ms. The thread is declared after the show, so it is stopped and joined before the
        // project it locks goes away.
        while (!stop.stop_requested()) {
            const ReadGuard guard(show.GetProject());
            std::this_thread::sleep_for(SlowFrame);
        }
    });
    const std::string load = "2,000 heads on 64 universes at 44 Hz under 200 ms read locks";
    ReportLatencies(load + ", one moving", MeasureLatencies(show, false));
    ReportLatencies(load + ", all moving", MeasureLatencies(show, true));
}

} // namespace Model::Base
