/*
 * Keeps one bit table for each period in a ring, so that addresses are forgotten a whole table at
 * a time. Note first lets Age bring the ring up to the present, then looks for the address's bits
 * in the tables and sets them in the current one, so an address that keeps coming is renewed.
 */
#include "Communication/Providers/RecentAddresses.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

namespace Communication::Providers {
namespace {

constexpr std::size_t BitsOfAWord = 64;

/// The high bits of an address times these odd numbers spread the addresses of a network evenly.
constexpr std::uint64_t FirstFactor = 0x9E3779B97F4A7C15;
constexpr std::uint64_t StepFactor = 0xD6E8FEB86659FD93;

} // namespace

RecentAddresses::RecentAddresses(Platform::Clock::Duration period, int periods, std::size_t bits)
    : m_period(period),
      m_bits(bits),
      m_tables(static_cast<std::size_t>(periods), std::vector<std::uint64_t>(bits / BitsOfAWord)),
      m_since(Platform::Clock::Now()) {
    assert(periods >= 2 && std::has_single_bit(bits) && bits >= BitsOfAWord);
}

RecentAddresses::Bits RecentAddresses::BitsOf(std::uint32_t address) const {
    // With 2^21 bits the shift is 64 - 21 = 43, which leaves the top 21 bits of a product, a
    // number below m_bits.
    const int shift = std::numeric_limits<std::uint64_t>::digits - std::countr_zero(m_bits);
    const std::uint64_t first = (address * FirstFactor) >> shift;
    // Each bit is a step of the address's own from the one before, and an odd step reaches every bit.
    const std::uint64_t step = (address * StepFactor) >> shift | 1;
    Bits bits;
    for (std::size_t index = 0; index < bits.size(); ++index) {
        // The mask wraps the bit round only because m_bits is a power of two. Bit 130, for
        // example, is bit 2 of word 2.
        const std::uint64_t bit = (first + index * step) & (m_bits - 1);
        bits[index] = {bit / BitsOfAWord, std::uint64_t{1} << (bit % BitsOfAWord)};
    }
    return bits;
}

bool RecentAddresses::Note(std::uint32_t address) {
    Age();
    const Bits bits = BitsOf(address);
    const auto hasAll = [&](const std::vector<std::uint64_t>& table) {
        // All bits must be set in the same table; bits found partly in one period and partly in
        // another do not count.
        return std::ranges::all_of(bits, [&](const auto& bit) { return (table[bit.first] & bit.second) != 0; });
    };
    const bool isThere = std::ranges::any_of(m_tables, hasAll);
    for (const auto& [word, mask] : bits)
        m_tables[m_current][word] |= mask;
    return isThere;
}

void RecentAddresses::Age() {
    const auto now = Platform::Clock::Now();
    // After a gap as long as the whole ring every table is out of date. Clearing them at once also
    // keeps the loop below shorter than one round.
    if (now - m_since >= m_period * static_cast<int>(m_tables.size())) {
        for (auto& table : m_tables)
            std::ranges::fill(table, 0);
        m_since = now;
        return;
    }
    // The start moves by whole periods, not to the present: after 2.5 periods two tables are
    // started and the half counts towards the next.
    for (; now - m_since >= m_period; m_since += m_period) {
        m_current = (m_current + 1) % m_tables.size();
        std::ranges::fill(m_tables[m_current], 0);
    }
}

} // namespace Communication::Providers
