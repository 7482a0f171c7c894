/*
 * Translates between Art-Net datagrams and plain structures, and keeps no state. Decoding checks
 * the header, picks the kind by its opcode and gives one alternative of the variant, so bad input
 * comes back as a reason instead of an exception. Decoded levels are a view into the datagram and
 * last only as long as its buffer. Encoding fills a poll reply of fixed size.
 */
#include "Communication/Providers/ArtNetCodec.h"

#include "Communication/Base/Universe.h"
#include "Communication/Providers/WireBytes.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace Communication::Providers::ArtNetCodec {
namespace {

constexpr std::array<std::uint8_t, 8> Signature{'A', 'r', 't', '-', 'N', 'e', 't', 0};
constexpr std::uint16_t ProtocolVersion = 14;

enum class Opcodes : std::uint16_t { Poll = 0x2000, PollReply = 0x2100, Dmx = 0x5000 };

namespace HeaderAt {
// Offsets count from the start of the datagram. The opcode is little-endian, but the version after
// it is big-endian.
constexpr std::size_t Opcode = 8, Version = 10, End = 12;
}
namespace PollAt {
constexpr std::size_t Flags = 12;
}
namespace DmxAt {
constexpr std::size_t Sequence = 12, Address = 14, Length = 16, Levels = 18;
}
namespace ReplyAt {
// A reply has no version, so its address begins at 10, where the other kinds hold theirs.
constexpr std::size_t Address = 10, Port = 14, Net = 18, SubNet = 19, Oem = 20, ShortName = 26, LongName = 44;
constexpr std::size_t PortCount = 172, PortTypes = 174, GoodOutput = 182, SwOut = 190, Style = 200, Mac = 201;
constexpr std::size_t BindAddress = 207, BindIndex = 211, Status2 = 212;
} // namespace ReplyAt

// The bytes 00 50 give 0x5000. Nothing is checked here, so the caller must have made sure that
// both bytes exist.
std::uint16_t LittleEndianAt(std::span<const std::uint8_t> packet, std::size_t offset) {
    return static_cast<std::uint16_t>(packet[offset] | packet[offset + 1] << 8);
}

void PutLittleEndian(std::span<std::uint8_t> packet, std::size_t offset, std::uint16_t value) {
    packet[offset] = static_cast<std::uint8_t>(value);
    packet[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

Packet DecodeDmx(std::span<const std::uint8_t> datagram) {
    // At least one level must follow the 18 bytes before them, which also makes every fixed offset
    // below readable.
    if (datagram.size() <= DmxAt::Levels)
        return Malformed{"it ends before its levels"};
    const auto arrived = datagram.subspan(DmxAt::Levels);
    const std::size_t length = BigEndianAt<std::uint16_t>(datagram, DmxAt::Length);
    // Checks both the stated length and what arrived: a packet that states 100 levels but carries
    // 600 is refused too.
    if (std::max(length, arrived.size()) > Base::Universe::ChannelCount)
        return Malformed{"it has more than 512 levels"};
    if (length == 0)
        return Malformed{"its length is 0"};
    // The reverse is accepted: with a length of 24 and 26 bytes arrived, the last two are cut off
    // below.
    if (length > arrived.size())
        return Malformed{"it ends before its last level"};
    // The low byte holds sub-net and universe, the high byte the net. A net of 128 gives at least
    // 0x8000, above the last port-address.
    const std::uint16_t address = LittleEndianAt(datagram, DmxAt::Address);
    if (address > LastPortAddress)
        return Malformed{"its net is above 127"};
    return Dmx{{address}, datagram[DmxAt::Sequence], arrived.first(length)};
}

} // namespace

Packet Decode(std::span<const std::uint8_t> datagram) {
    // Twelve bytes cover the signature, opcode and version, so the reads below stay within the
    // datagram.
    if (datagram.size() < HeaderAt::End)
        return Malformed{"it ends within its header"};
    if (!std::ranges::equal(datagram.first(Signature.size()), Signature))
        return Malformed{"it lacks the signature"};

    // The opcode comes first, as some kinds have no version.
    const Opcodes opcode{LittleEndianAt(datagram, HeaderAt::Opcode)};
    // The enumeration has a fixed underlying type, so it can hold an opcode that it does not list.
    // Those end here, as do the poll replies of other nodes.
    if (opcode != Opcodes::Dmx && opcode != Opcodes::Poll)
        return Unused{};
    // Later versions pass.
    if (BigEndianAt<std::uint16_t>(datagram, HeaderAt::Version) < ProtocolVersion)
        return Malformed{"its version is below 14"};
    if (opcode == Opcodes::Dmx)
        return DecodeDmx(datagram);
    // Art-Net 3 has polls without flags.
    constexpr std::uint8_t SendsChanges = 0x02;
    // A poll of just 12 bytes asks for no changes; one with the flags 0x06 does, as bit 0x02 is
    // set.
    return Poll{.WantsChanges = datagram.size() > PollAt::Flags && (datagram[PollAt::Flags] & SendsChanges) != 0};
}

std::array<std::uint8_t, 239> Encode(const PollReply& reply) {
    constexpr std::uint16_t UnregisteredOem = 0x00FF;
    constexpr std::uint8_t DmxOutput = 0x80;
    constexpr std::uint8_t DataIsFlowing = 0x80;
    constexpr std::uint8_t IsMerging = 0x08;
    constexpr std::uint8_t VisualiserStyle = 0x06;
    constexpr std::uint8_t HasWidePortAddresses = 0x08;

    // Starts as zeros, so fields that are not written below read as 0 and the names, copied
    // without a terminator, still end in one.
    std::array<std::uint8_t, 239> bytes{};
    std::ranges::copy(Signature, bytes.begin());
    PutLittleEndian(bytes, HeaderAt::Opcode, static_cast<std::uint16_t>(Opcodes::PollReply));
    PutBigEndian(bytes, ReplyAt::Address, reply.NodeAddress);
    PutLittleEndian(bytes, ReplyAt::Port, Port);
    // The count indexes fields of four bytes each below, so a larger one would run into the
    // neighbouring fields.
    assert(reply.OutputCount <= PollReply::PortCount);
    // The array has four entries whatever the count, so this is valid for a reply without outputs
    // as well.
    const PortAddress first = reply.Outputs[0].Address;
    bytes[ReplyAt::Net] = first.Net();
    bytes[ReplyAt::SubNet] = first.SubNet();
    PutBigEndian(bytes, ReplyAt::Oem, UnregisteredOem);
    std::ranges::copy(std::string_view("Scenovant"), &bytes[ReplyAt::ShortName]);
    std::ranges::copy(std::string_view("Lumaret Scenovant"), &bytes[ReplyAt::LongName]);
    // The type is spelled out because the count is one byte wide and its field two.
    PutBigEndian<std::uint16_t>(bytes, ReplyAt::PortCount, reply.OutputCount);
    // An output's switch holds the sub-net above the universe, as the sub-net switch does. A reader of Art-Net 4 takes
    // only the universe from it, and some controllers that send a universe only to the nodes that announce it read
    // the whole byte.
    for (std::size_t port = 0; port < reply.OutputCount; ++port) {
        const PollReply::Output& output = reply.Outputs[port];
        // Net and sub-net are written once for the whole reply, so an output of another sub-net
        // would be announced under a wrong address.
        assert(output.Address.Value >> 4 == first.Value >> 4);
        bytes[ReplyAt::PortTypes + port] = DmxOutput;
        // An output that is both receiving and merging gives 0x88.
        bytes[ReplyAt::GoodOutput + port] =
            static_cast<std::uint8_t>((output.IsReceiving ? DataIsFlowing : 0) | (output.IsMerging ? IsMerging : 0));
        // Port-address 0x0123 gives 0x23 here, while its net, 1, stands only in the reply's net
        // field.
        bytes[ReplyAt::SwOut + port] =
            static_cast<std::uint8_t>(output.Address.SubNet() << 4 | output.Address.Universe());
    }
    bytes[ReplyAt::Style] = VisualiserStyle;
    std::ranges::copy(reply.MacAddress, &bytes[ReplyAt::Mac]);
    PutBigEndian(bytes, ReplyAt::BindAddress, reply.NodeAddress);
    // The replies of one answer share their address, and this index tells them apart.
    bytes[ReplyAt::BindIndex] = reply.BindIndex;
    bytes[ReplyAt::Status2] = HasWidePortAddresses;
    return bytes;
}

} // namespace Communication::Providers::ArtNetCodec
