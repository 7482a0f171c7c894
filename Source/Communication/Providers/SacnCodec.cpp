/*
 * Checks a datagram from the outside in and gives its contents, a reason for refusing it, or a
 * mark that it is of a known kind without levels. Decode checks what all packets share and chooses
 * by the root vector; DecodeData settles size and count before it reads any layer, so that the
 * later reads stay within the datagram. The slots are not copied, so the result must not outlive
 * the datagram's bytes.
 */
#include "Communication/Providers/SacnCodec.h"

#include "Communication/Base/Universe.h"
#include "Communication/Providers/WireBytes.h"

#include <algorithm>

namespace Communication::Providers::SacnCodec {
namespace {

/// The sizes of the preamble and the post-amble, and the identifier.
constexpr std::array<std::uint8_t, 16> Preamble{0, 16, 0, 0, 'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};

/// The vector "set property", the address type, the first address 0 and the increment 1.
constexpr std::array<std::uint8_t, 6> DmpHeader{0x02, 0xA1, 0, 0, 0, 1};

constexpr std::uint32_t RootVectorData = 4;
constexpr std::uint32_t RootVectorExtended = 8;
constexpr std::uint32_t FramingVectorData = 2;
constexpr std::uint8_t HighestPriority = 200;
constexpr std::uint8_t PreviewOption = 0x80;
constexpr std::uint8_t TerminatedOption = 0x40;

namespace At {
// Byte offsets from the start of the datagram. The start code is the first of the counted values,
// so the slots begin one byte after it.
constexpr std::size_t RootLayer = 16, RootVector = 18, Source = 22;
constexpr std::size_t FramingLayer = 38, FramingVector = 40, Priority = 108, Sequence = 111, Options = 112;
constexpr std::size_t Universe = 113;
constexpr std::size_t DmpLayer = 115, DmpVector = 117, Count = 123, StartCode = 125, Slots = 126;
} // namespace At

/// Each layer starts with its flags and its length, and all three end together.
bool IsLayerUpTo(std::span<const std::uint8_t> datagram, std::size_t layer, std::size_t end) {
    // The length runs from the layer's own start and fills the bits below the flags. With an end
    // of 638 the root layer, at 16, must hold 0x7000 | 622 = 0x726E.
    constexpr std::size_t Flags = 0x7000;
    return BigEndianAt<std::uint16_t>(datagram, layer) == (Flags | (end - layer));
}

Packet DecodeData(std::span<const std::uint8_t> datagram) {
    if (datagram.size() < At::Slots)
        return Malformed{"it ends before its start code"};
    // The count includes the start code: 513 gives an end of 125 + 513 = 638, and 1 gives 126, a
    // packet without slots.
    const std::size_t end = At::StartCode + BigEndianAt<std::uint16_t>(datagram, At::Count);
    // The larger of the two is tested, so that a datagram that is too long is refused even when
    // its count is small.
    if (std::max(end, datagram.size()) > At::Slots + Base::Universe::ChannelCount)
        return Malformed{"it has more than 512 slots"};
    // A count of 0 would end before the slots begin. Bytes after the end are accepted and left out
    // of the slots below.
    if (end < At::Slots || end > datagram.size())
        return Malformed{"its count does not fit its size"};
    if (!IsLayerUpTo(datagram, At::RootLayer, end))
        return Malformed{"its root layer is wrong"};
    if (!IsLayerUpTo(datagram, At::FramingLayer, end) ||
        BigEndianAt<std::uint32_t>(datagram, At::FramingVector) != FramingVectorData)
        return Malformed{"its framing layer is wrong"};
    if (!IsLayerUpTo(datagram, At::DmpLayer, end) ||
        !std::ranges::equal(datagram.subspan(At::DmpVector, DmpHeader.size()), DmpHeader))
        return Malformed{"its DMP layer is wrong"};

    const Data data{.Source = Uuid::FromBytes(datagram.subspan<At::Source, 16>()),
                    .Universe = BigEndianAt<std::uint16_t>(datagram, At::Universe),
                    .Priority = datagram[At::Priority],
                    .Sequence = datagram[At::Sequence],
                    .IsPreview = (datagram[At::Options] & PreviewOption) != 0,
                    .IsTerminated = (datagram[At::Options] & TerminatedOption) != 0,
                    .StartCode = datagram[At::StartCode],
                    .Slots = datagram.first(end).subspan(At::Slots)};
    if (data.Priority > HighestPriority)
        return Malformed{"its priority is above 200"};
    if (data.Universe < FirstUniverse || data.Universe > LastUniverse)
        return Malformed{"its universe is reserved"};
    return data;
}

} // namespace

Packet Decode(std::span<const std::uint8_t> datagram) {
    // These 38 bytes hold the preamble and the root vector, so both can be read before the kind of
    // packet is known.
    if (datagram.size() < At::FramingLayer)
        return Malformed{"it ends within its root layer"};
    if (!std::ranges::equal(datagram.first(Preamble.size()), Preamble))
        return Malformed{"it lacks the preamble"};

    switch (BigEndianAt<std::uint32_t>(datagram, At::RootVector)) {
    case RootVectorData: return DecodeData(datagram);
    // This is not an error: the provider drops such a packet without logging it.
    case RootVectorExtended: return Unused{};
    default: return Malformed{"its root vector is unknown"};
    }
}

} // namespace Communication::Providers::SacnCodec
