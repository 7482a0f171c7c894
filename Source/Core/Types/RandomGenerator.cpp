/*
 * Draws numbers from a ring of sixteen words that one seed fills. Each draw rewrites two words and
 * moves the ring's start, so the sequence depends on the words and the position.
 */
#include "Core/Types/RandomGenerator.h"

namespace Core::Types {

void RandomGenerator::Seed(std::uint32_t seed) {
    m_state[0] = seed;
    for (std::uint32_t i = 1; i < m_state.size(); ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + i;
}

// The recurrence of Panneton, L'Ecuyer and Matsumoto, with the taps 13, 9 and 15.
std::uint32_t RandomGenerator::Next() {
    const auto word = [this](std::uint32_t offset) -> std::uint32_t& { return m_state[(m_index + offset) % 16]; };
    const auto mixLeft = [](std::uint32_t value, int bits) { return value ^ (value << bits); };

    const std::uint32_t first = mixLeft(word(0), 16) ^ mixLeft(word(13), 15);
    const std::uint32_t second = word(9) ^ (word(9) >> 11);
    const std::uint32_t both = first ^ second;
    word(0) = both;
    word(15) = mixLeft(word(15), 2) ^ mixLeft(first, 18) ^ (second << 28) ^ both ^ ((both << 5) & 0xDA442D24u);
    // Adding 15 modulo 16 steps back by one, from 0 to 15, so word(0) is now what was word(15).
    m_index = (m_index + 15) % 16;
    return word(0);
}

} // namespace Core::Types
