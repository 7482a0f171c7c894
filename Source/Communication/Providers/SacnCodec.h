#pragma once

#include "Core/Vocabulary.h"

#include <span>
#include <variant>

/// The bytes of sACN (ANSI E1.31) packets.
namespace Communication::Providers::SacnCodec {

constexpr std::uint16_t Port = 5568;
constexpr std::uint16_t FirstUniverse = 1;
constexpr std::uint16_t LastUniverse = 63999;

/// 239.255.hi.lo
constexpr std::uint32_t MulticastGroup(std::uint16_t universe) {
    return 0xEFFF0000 | universe;
}

struct Data {
    static constexpr std::uint8_t LevelsStartCode = 0;

    Uuid Source;
    std::uint16_t Universe = 0;
    std::uint8_t Priority = 0;
    std::uint8_t Sequence = 0;
    bool IsPreview = false;
    bool IsTerminated = false;
    std::uint8_t StartCode = LevelsStartCode;
    std::span<const std::uint8_t> Slots; ///< Up to 512, within the datagram.
};

/// A synchronisation or discovery packet.
struct Unused {};

struct Malformed {
    const char* Reason;
};

using Packet = std::variant<Data, Unused, Malformed>;

Packet Decode(std::span<const std::uint8_t> datagram);

} // namespace Communication::Providers::SacnCodec
