#pragma once

#include "Tests/Support/ByteBuilder.h"

// Packets as the two standards lay them out, made with none of the program's code.

namespace Tests {

ByteVector ArtDmx(std::uint16_t portAddress, std::uint8_t sequence, const ByteVector& levels);
/// A poll with 0x02 in its flags asks for replies unasked whenever they change.
ByteVector ArtPoll(std::uint8_t flags = 0);

struct SacnPacket {
    static constexpr std::uint8_t Preview = 0x80;
    static constexpr std::uint8_t Terminated = 0x40;

    std::uint8_t Source = 1; ///< Every byte of the CID.
    std::uint16_t Universe = 1;
    std::uint8_t Priority = 100;
    std::uint8_t Sequence = 0;
    std::uint8_t Options = 0;
    std::uint8_t StartCode = 0;
    ByteVector Levels{};

    ByteVector Bytes() const;
};

} // namespace Tests
