#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <variant>

/// The bytes of the Art-Net packets that a receiver meets.
namespace Communication::Providers::ArtNetCodec {

constexpr std::uint16_t Port = 6454;
constexpr std::uint16_t LastPortAddress = 0x7FFF;

/// The 15 bits that name a universe: 7 of net, 4 of sub-net and 4 of universe.
struct PortAddress {
    std::uint16_t Value = 0;

    std::uint8_t Net() const { return static_cast<std::uint8_t>(Value >> 8); }
    std::uint8_t SubNet() const { return Value >> 4 & 0xF; }
    std::uint8_t Universe() const { return Value & 0xF; }
};

struct Dmx {
    static constexpr std::uint8_t NoSequence = 0;

    PortAddress Address;
    std::uint8_t Sequence = NoSequence;
    std::span<const std::uint8_t> Levels; ///< 1 to 512, within the datagram.
};

struct Poll {
    bool WantsChanges = false; ///< The poller asks for replies unasked whenever they change.
};

/// Art-Net of a kind that a receiver has no use for.
struct Unused {};

struct Malformed {
    const char* Reason;
};

using Packet = std::variant<Dmx, Poll, Unused, Malformed>;

Packet Decode(std::span<const std::uint8_t> datagram);

/// Announces up to four outputs of one sub-net.
struct PollReply {
    static constexpr std::uint8_t PortCount = 4;

    struct Output {
        PortAddress Address;
        bool IsReceiving = false;
        bool IsMerging = false; ///< Two senders' levels are merged into it.
    };

    std::uint32_t NodeAddress = 0;
    std::array<std::uint8_t, 6> MacAddress{};
    std::uint8_t BindIndex = 1; ///< Counts the replies of one answer from 1.
    std::uint8_t OutputCount = 0;
    std::array<Output, PortCount> Outputs{}; ///< The first `OutputCount`, all of the first one's net and sub-net.
};

std::array<std::uint8_t, 239> Encode(const PollReply& reply);

} // namespace Communication::Providers::ArtNetCodec
