#pragma once

#include <cstdint>
#include <span>

namespace Communication::Providers {

/// The number at `offset` of a packet, most significant byte first. The caller has checked the packet's size.
template <typename Number>
Number BigEndianAt(std::span<const std::uint8_t> packet, std::size_t offset) {
    Number value = 0;
    for (const std::uint8_t byte : packet.subspan(offset, sizeof(Number)))
        value = static_cast<Number>(value << 8 | byte);
    return value;
}

template <typename Number>
void PutBigEndian(std::span<std::uint8_t> packet, std::size_t offset, Number value) {
    for (std::size_t index = 0; index < sizeof(Number); ++index)
        packet[offset + index] = static_cast<std::uint8_t>(value >> 8 * (sizeof(Number) - 1 - index));
}

} // namespace Communication::Providers
