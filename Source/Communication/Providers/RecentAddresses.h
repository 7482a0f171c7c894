#pragma once

#include "Platform/System/Clock.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Communication::Providers {

/// Remembers, in a fixed memory however many come, the addresses seen lately: with `periods` periods, one seen less
/// than `periods - 1` periods ago is there, and one seen `periods` periods ago or more is not. It may take an address
/// for one that it has seen, the more often the more new ones come in a period: with 2^21 bits and 17,500 new addresses
/// a period, about one in 65,000 for each period. For one thread; the time is `Platform::Clock`'s.
class RecentAddresses {
public:
    /// `bits` of each period's table, a power of two.
    RecentAddresses(Platform::Clock::Duration period, int periods, std::size_t bits);

    /// Remembers the address, and tells whether it was there already.
    bool Note(std::uint32_t address);

private:
    /// An address sets a few bits of its period's table: the word of each and the bit in it.
    using Bits = std::array<std::pair<std::size_t, std::uint64_t>, 3>;

    Bits BitsOf(std::uint32_t address) const;
    /// Starts the tables of the periods that have begun, in place of the oldest ones.
    void Age();

    const Platform::Clock::Duration m_period;
    const std::size_t m_bits;
    std::vector<std::vector<std::uint64_t>> m_tables;
    std::size_t m_current = 0;          ///< The table of the present period.
    Platform::Clock::TimePoint m_since; ///< When the present period began.
};

} // namespace Communication::Providers
