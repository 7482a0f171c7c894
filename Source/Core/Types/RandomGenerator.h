#pragma once

#include <array>
#include <cstdint>

namespace Core::Types {

/// The WELL512a generator: small, fast, and the same on every machine. Not for secrets.
class RandomGenerator {
public:
    using State = std::array<std::uint32_t, 16>;

    explicit RandomGenerator(std::uint32_t seed = 0) { Seed(seed); }

    /// Fills the state as MT19937 does. The position in the state stays where it is.
    void Seed(std::uint32_t seed);

    std::uint32_t Next();

    const State& GetState() const { return m_state; }

private:
    State m_state;
    std::uint32_t m_index = 0;
};

} // namespace Core::Types
