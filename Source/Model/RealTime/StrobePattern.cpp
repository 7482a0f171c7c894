/*
 * Places the flashes of a strobe in time and measures how much of a window lies between them. The
 * constructor reduces a rate to a period, a spread and the length of one random round. The closure
 * queries find a time within its interval, then add up closed time backwards until the window is
 * covered.
 */
#include "Model/RealTime/StrobePattern.h"

#include <algorithm>
#include <array>

namespace Model::RealTime {

namespace {

/// The length of each random interval, from 0 (one period) to 255 (three).
constexpr std::array<std::uint8_t, StrobePattern::RandomIntervalCount> RandomIntervalWeights = {
    53,  221, 84,  99,  9,   153, 234, 215, 42,  57,  124, 84,  146, 20,  186, 30,  232, 69,  148, 28, 202,
    128, 221, 144, 194, 184, 110, 85,  170, 176, 162, 239, 139, 228, 175, 69,  185, 233, 167, 35,  62, 197};

/// The closed share of the span between two times of one interval, both ends included.
float ClosedShare(std::uint32_t from, std::uint32_t to, std::uint32_t flash) {
    if (to <= flash)
        return 0;
    if (from >= flash)
        return 1;
    // From 40 to 99 with a flash of 60 this is 39 / 60, or 0.65.
    return static_cast<float>(to - flash) / static_cast<float>(to - from + 1);
}

float ClosedTime(std::uint32_t from, std::uint32_t to, std::uint32_t flash) {
    return static_cast<float>(to - from) * ClosedShare(from, to, flash);
}

} // namespace

StrobePattern::StrobePattern(float hertz) {
    // Refuses NaN too. The period then stays 0 and the pattern does not run.
    if (!(hertz > 0))
        return;

    m_period = WholeMilliseconds(1000 / hertz);
    m_randomSpread = WholeMilliseconds(1000 / (hertz / 3)) - m_period;
    for (std::size_t i = 0; i < RandomIntervalCount; ++i)
        m_randomRound += GetRandomInterval(i);
}

std::uint32_t StrobePattern::WholeMilliseconds(float milliseconds) {
    constexpr float Longest = 1e7f;
    // The limit comes before the cast, which is undefined for a float beyond the integer's range.
    return milliseconds > 0 ? static_cast<std::uint32_t>(std::min(milliseconds, Longest)) : 0;
}

std::uint32_t StrobePattern::GetRandomInterval(std::size_t index) const {
    return m_period + RandomIntervalWeights[index] * m_randomSpread / 255;
}

StrobePattern::RandomPosition StrobePattern::FindRandom(std::uint32_t time) const {
    RandomPosition position{0, time % m_randomRound};
    // Stays within the table, since the remainder is less than the sum of all intervals. A time on
    // a boundary counts as the end of the earlier interval.
    while (position.Elapsed > GetRandomInterval(position.Interval))
        position.Elapsed -= GetRandomInterval(position.Interval++);
    return position;
}

float StrobePattern::GetRegularClosure(std::uint32_t time, std::uint32_t flash, std::uint32_t window) const {
    const std::uint32_t elapsed = time % m_period;
    if (window <= elapsed)
        return ClosedShare(elapsed - window, elapsed, flash);

    // With a period of 100, 30 elapsed and a window of 250, 220 remain: 20 from the end of the
    // oldest period, then 200 in whole ones.
    const std::uint32_t firstPart = (window - elapsed - 1) % m_period + 1;
    const std::uint32_t wholePeriods = window - elapsed - firstPart;
    // A flash longer than the period leaves no closed time, rather than a negative one.
    const float closedInPeriod = 1 - std::min(static_cast<float>(flash) / static_cast<float>(m_period), 1.0f);
    const float closed = ClosedTime(m_period - firstPart, m_period, flash) +
                         static_cast<float>(wholePeriods) * closedInPeriod + ClosedTime(0, elapsed, flash);
    return closed / static_cast<float>(window);
}

float StrobePattern::GetRandomClosure(std::uint32_t time, std::uint32_t flash, std::uint32_t window) const {
    auto [interval, elapsed] = FindRandom(time);
    if (window < elapsed)
        return ClosedShare(elapsed - window, elapsed, flash);

    float closed = ClosedTime(0, elapsed, flash);
    for (std::uint32_t remaining = window - elapsed; remaining > 0;) {
        // Steps back one interval, and from the first to the last.
        interval = (interval + RandomIntervalCount - 1) % RandomIntervalCount;
        const std::uint32_t length = GetRandomInterval(interval);
        const std::uint32_t covered = std::min(length, remaining);
        closed += ClosedTime(length - covered, length, flash);
        remaining -= covered;
    }
    return closed / static_cast<float>(window);
}

} // namespace Model::RealTime
