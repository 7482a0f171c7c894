/*
 * Sends 256 universes of DMX packets at 44 Hz over loopback and holds lost packets, allocated
 * blocks and processor time against limits. MeasureProtocol first times a bare receive loop under
 * this load, then creates the manager, lets one frame make the universes known, adds a counter to
 * each and plays the measured frames. Console builds its packets ahead, so that making them falls
 * outside the measured time and allocations.
 */
#include "Benchmarks/Support/Figures.h"
#include "Communication/Base/Manager.h"
#include "Platform/System/Socket.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/PrivateNetwork.h"

#include <ctime>

#include <fcntl.h>

namespace Communication {
namespace {

using Platform::Socket;

constexpr std::uint16_t UniverseCount = 256;
constexpr int FramesPerSecond = 44;
constexpr int MeasuredFrames = 2 * FramesPerSecond;
constexpr int MeasuredPackets = MeasuredFrames * UniverseCount;

struct Protocol {
    std::string Name;
    std::uint16_t Port;
    Tests::ByteVector (*MakePacket)(std::uint16_t position, std::uint8_t frame);
};

/// Sends frames in which every level changes, each in one burst, as consoles do.
class Console {
public:
    explicit Console(const Protocol& protocol) : m_port(protocol.Port) {
        // One frame more than is measured, since MeasureProtocol plays a single one before it
        // counts. Frames 1 to 89 fit a byte, so the levels differ from each frame to the next.
        for (int frame = 1; frame <= 1 + MeasuredFrames; ++frame) {
            for (std::uint16_t position = 0; position < UniverseCount; ++position)
                m_packets.push_back(protocol.MakePacket(position, static_cast<std::uint8_t>(frame)));
        }
    }

    /// Gives the processor time that the program's other threads took meanwhile.
    double Play(int frames) {
        const auto others = [] {
            // The calling thread's own time is taken off, so that the cost of sending does not
            // count.
            return Benchmarks::ProcessorSeconds() - Benchmarks::ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        };
        const double before = others();
        auto deadline = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            for (int packet = 0; packet < UniverseCount; ++packet)
                m_socket.SendTo({Tests::Loopback, m_port}, m_packets[m_next++]);
            // The deadline advances by a fixed 22,727 µs from the start, so a late burst does not
            // push back those after it.
            std::this_thread::sleep_until(deadline += std::chrono::microseconds(1'000'000 / FramesPerSecond));
        }
        return others() - before;
    }

private:
    const std::uint16_t m_port;
    Socket m_socket{Socket::Kinds::Datagram};
    std::vector<Tests::ByteVector> m_packets;
    // Runs on across calls of Play, which together may play no more than the 89 prepared frames.
    std::size_t m_next = 0;
};

double BareLoopSeconds(const Protocol& protocol) {
    Socket socket(Socket::Kinds::Datagram);
    socket.Bind({0, protocol.Port});
    // Clears the non-blocking flag, so that Receive waits for a packet.
    fcntl(socket.Number(), F_SETFL, 0);
    const std::jthread receiver([&] {
        for (std::array<std::uint8_t, 1024> packet; socket.Receive(packet) > 0;) {
        }
    });
    const double seconds = Console(protocol).Play(MeasuredFrames);
    // The empty datagram ends the receiver's loop. Without it, the join at the return would wait
    // for ever; the thread is declared after the socket, so it joins before the socket goes.
    socket.SendTo({Tests::Loopback, protocol.Port}, {});
    return seconds;
}

struct PacketCounter final : Base::UniverseHandler {
    void HandleUniverseReleased(Base::Universe&) override {}
    void HandleUniverseChanged(Base::Universe&, std::uint32_t changeMask) override {
        // Adds 1 only if the mask holds exactly these two bits. An update with other bits is not
        // counted and shows up as a lost packet.
        Packets += changeMask == (PrimaryReceived | PrimaryChanged);
    }

    std::atomic<int> Packets = 0;
};

void MeasureProtocol(const Protocol& protocol) {
    Tests::EnterPrivateNetwork();
    const double bareSeconds = BareLoopSeconds(protocol);

    // Declared before the manager, so that it outlives the manager that calls it.
    PacketCounter counter;
    const auto manager = Base::Manager::Create();
    Console console(protocol);
    console.Play(1);
    std::ignore = Tests::Eventually([&] { return manager->GetUniverseEntries().size() == UniverseCount; });
    for (const auto& entry : manager->GetUniverseEntries())
        manager->AddUniverseHandler(entry.Id, &counter);
    manager->Flush();

    const std::uint64_t allocationsBefore = Benchmarks::AllocationCount();
    const double seconds = console.Play(MeasuredFrames);
    std::ignore = Tests::Eventually([&] { return counter.Packets == MeasuredPackets; }, std::chrono::seconds(1));
    const auto allocations = static_cast<double>(Benchmarks::AllocationCount() - allocationsBefore);

    const std::string load = protocol.Name + ", 256 universes at 44 Hz: ";
    Benchmarks::AtMost(load + "lost", MeasuredPackets - counter.Packets, 0, "packets");
    Benchmarks::AtMost(load + "allocated", allocations, 0, "blocks");
    Benchmarks::AtMost(load + "processor time against a bare receive loop", seconds / bareSeconds, 2);
}

LUMARET_BENCHMARK(communication, ArtNet) {
    MeasureProtocol({"Art-Net", 6454, [](std::uint16_t position, std::uint8_t frame) {
                         return Tests::ArtDmx(position, frame, Tests::ByteVector(512, frame));
                     }});
}

LUMARET_BENCHMARK(communication, Sacn) {
    MeasureProtocol({"sACN", 5568, [](std::uint16_t position, std::uint8_t frame) {
                         // Universe numbers in sACN start at 1, so positions 0 to 255 become 1 to
                         // 256.
                         const auto universe = static_cast<std::uint16_t>(position + 1);
                         const Tests::ByteVector levels(512, frame);
                         return Tests::SacnPacket{.Universe = universe, .Sequence = frame, .Levels = levels}.Bytes();
                     }});
}

} // namespace
} // namespace Communication
