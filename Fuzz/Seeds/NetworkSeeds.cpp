/*
 * Builds the first inputs for the Art-Net and sACN targets. Each seed is a sequence of datagrams,
 * and each datagram has a four-byte frame with sender, pause and length, which the receiving entry
 * strips off again. The pause passes before the datagram arrives, so the sequences can play out
 * several sources that overlap, change or fall silent.
 */
#include "Communication/Providers/ArtNetCodec.h"
#include "Fuzz/Seeds/SeedFolder.h"
#include "Tests/Support/Network/DmxPackets.h"

#include <vector>

namespace Fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace ArtNetCodec = Communication::Providers::ArtNetCodec;

/// Datagrams framed as the network targets take them.
class Datagrams {
public:
    // The length is stored with its low byte first: 530 bytes, or 0x0212, become 0x12, 0x02. The
    // receiving entry copies these two bytes straight into an integer, so the order has to suit
    // the machine that it runs on.
    Datagrams& Add(std::uint8_t sender, std::uint8_t pauseTenths, std::span<const std::uint8_t> datagram) {
        const auto length = static_cast<std::uint16_t>(datagram.size());
        m_bytes.insert(m_bytes.end(), {sender, pauseTenths, static_cast<std::uint8_t>(length),
                                       static_cast<std::uint8_t>(length >> 8)});
        m_bytes.insert(m_bytes.end(), datagram.begin(), datagram.end());
        return *this;
    }

    // A reference into this object. On a temporary it holds only until the full expression ends,
    // which is enough for the calls to Add below.
    const Bytes& Stream() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Steps of three that wrap at 256: channel 85 has 255 and channel 86 has 2.
Bytes Ramp(std::size_t count) {
    Bytes levels(count);
    for (std::size_t channel = 0; channel < count; ++channel)
        levels[channel] = static_cast<std::uint8_t>(channel * 3);
    return levels;
}

void WriteArtNetSeeds(SeedFolder& folder) {
    ArtNetCodec::PollReply announcing{.NodeAddress = 0x7F000001, .OutputCount = ArtNetCodec::PollReply::PortCount};
    // Every output gets an address of its own, counting up from 4.
    for (std::uint16_t port = 0; port < announcing.OutputCount; ++port)
        announcing.Outputs[port].Address = {static_cast<std::uint16_t>(4 + port)};
    const auto reply = ArtNetCodec::Encode(announcing);
    folder.Add("ArtNet", "Poll", Datagrams().Add(0, 0, Tests::ArtPoll()).Add(1, 0, reply).Stream());
    // Three senders take turns, and the first returns after 110 tenths, or 11 seconds, in which
    // the others send nothing.
    folder.Add("ArtNet", "TwoSenders",
               Datagrams()
                   .Add(0, 0, Tests::ArtDmx(0, 1, Ramp(512)))
                   .Add(1, 1, Tests::ArtDmx(0, 0, {10, 20, 30}))
                   .Add(2, 0, Tests::ArtDmx(0, 2, {99}))
                   .Add(0, 110, Tests::ArtDmx(0x123, 3, Ramp(2)))
                   .Stream());
}

void WriteSacnSeeds(SeedFolder& folder) {
    using Tests::SacnPacket;
    // Source 2 starts level with source 1 and then rises from priority 100 to 200. Three seconds
    // later source 1 ends its stream.
    folder.Add("Sacn", "Priorities",
               Datagrams()
                   .Add(0, 0, SacnPacket{.Source = 1, .Priority = 100, .Sequence = 1, .Levels = Ramp(512)}.Bytes())
                   .Add(1, 0, SacnPacket{.Source = 2, .Priority = 100, .Sequence = 1, .Levels = {5, 6}}.Bytes())
                   .Add(1, 5, SacnPacket{.Source = 2, .Priority = 200, .Sequence = 2, .Levels = {7}}.Bytes())
                   .Add(0, 30, SacnPacket{.Source = 1, .Sequence = 3, .Options = SacnPacket::Terminated}.Bytes())
                   .Stream());
    folder.Add("Sacn", "PreviewAndStartCodes",
               Datagrams()
                   .Add(0, 0, SacnPacket{.Universe = 7, .Options = SacnPacket::Preview, .Levels = {1, 2}}.Bytes())
                   .Add(0, 0, SacnPacket{.Universe = 7, .StartCode = 0xDD, .Levels = Ramp(20)}.Bytes())
                   .Add(0, 0, SacnPacket{.Universe = 63999, .Levels = {255}}.Bytes())
                   .Stream());
}

} // namespace

void WriteNetworkSeeds(SeedFolder& folder) {
    WriteArtNetSeeds(folder);
    WriteSacnSeeds(folder);
}

} // namespace Fuzz
