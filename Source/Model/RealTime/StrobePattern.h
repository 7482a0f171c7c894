#pragma once

#include <cstddef>
#include <cstdint>

namespace Model::RealTime {

/// When a strobe of one rate flashes: at regular intervals, or in a fixed round of irregular ones that are up to three
/// times as long. Each interval begins with its flash. All times are in milliseconds.
class StrobePattern {
public:
    static constexpr std::size_t RandomIntervalCount = 42;

    explicit StrobePattern(float hertz);

    /// Truncates, and keeps any value from a file to where the sums of this class cannot overflow.
    static std::uint32_t WholeMilliseconds(float milliseconds);

    /// False for a rate that is not above 0, or above 1000 Hz. Only a pattern that runs may be asked about a time.
    bool Runs() const { return m_period != 0; }

    std::uint32_t GetPeriod() const { return m_period; }
    std::uint32_t GetRandomInterval(std::size_t index) const;
    std::uint32_t GetRandomRound() const { return m_randomRound; }

    bool IsRegularOpen(std::uint32_t time, std::uint32_t flash) const { return time % m_period < flash; }
    bool IsRandomOpen(std::uint32_t time, std::uint32_t flash) const { return FindRandom(time).Elapsed < flash; }

    /// The closed share of the `window` that ends at `time`.
    float GetRegularClosure(std::uint32_t time, std::uint32_t flash, std::uint32_t window) const;
    float GetRandomClosure(std::uint32_t time, std::uint32_t flash, std::uint32_t window) const;

private:
    struct RandomPosition {
        std::size_t Interval;
        std::uint32_t Elapsed;
    };

    RandomPosition FindRandom(std::uint32_t time) const;

    std::uint32_t m_period = 0;
    std::uint32_t m_randomSpread = 0; ///< What the longest possible interval adds to the period.
    std::uint32_t m_randomRound = 0;
};

} // namespace Model::RealTime
