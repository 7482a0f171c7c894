#include "Gx/Frame/FrameTiles.h"

#include <algorithm>

namespace UI::Gx {
namespace {

constexpr int Filters = 8;          ///< Of the reductions, bilateral blurs and upsampling between the passes.
constexpr int HazeSampleSpread = 3; ///< The haze's samples spread over three by three texels of its target.

constexpr int AlignDown(int value) {
    return value / FrameTileAlignment * FrameTileAlignment;
}

constexpr int AlignUp(int value) {
    return AlignDown(value + FrameTileAlignment - 1);
}

/// Where the tiles of one side meet, from 0 to `length`.
std::vector<int> GetCuts(int length, int count) {
    std::vector<int> cuts{0};
    for (int index = 1; index < count; ++index) {
        const int cut = AlignUp(length * index / count);
        if (cut > cuts.back() && cut < length)
            cuts.push_back(cut);
    }
    cuts.push_back(length);
    return cuts;
}

/// The padded spans of one side. Each is long enough to reach the margin on both sides of the longest tile even after
/// its start is moved down to the alignment, and the frame less it is a multiple of the alignment, so that a span that
/// ends at the frame's end also starts on one.
std::vector<std::pair<int, int>> GetSpans(const std::vector<int>& cuts, int length, int margin) {
    int longest = 0;
    for (std::size_t index = 1; index < cuts.size(); ++index)
        longest = std::max(longest, cuts[index] - cuts[index - 1]);
    const int rest = length % FrameTileAlignment;
    const int side = std::min(length, AlignUp(longest + 2 * margin + FrameTileAlignment - 1 - rest) + rest);

    std::vector<std::pair<int, int>> spans;
    for (std::size_t index = 1; index < cuts.size(); ++index)
        spans.emplace_back(std::clamp(AlignDown(cuts[index - 1] - margin), 0, length - side), side);
    return spans;
}

} // namespace

int GetFrameTileMargin(int frameHeight) {
    constexpr int FrostHeightsPerRadius = 40;
    constexpr int LongestFrostRadius = 32;
    constexpr int LargestHazeDivisor = 8;

    // The frost blurs the light behind glass at half the frame's size. The edge smoothing reaches less far, into the
    // exposed whole frame's light.
    const int frost = 2 * std::clamp((frameHeight + 1) / 2 / FrostHeightsPerRadius, 2, LongestFrostRadius);
    return std::max(frost + Filters, GetHazeReach(LargestHazeDivisor));
}

int GetHazeReach(int divisor) {
    return HazeSampleSpread * divisor + Filters;
}

std::vector<FrameTile> SplitFrame(const Vector2i& size, int columns, int rows, int margin) {
    if (size.x <= 0 || size.y <= 0 || size.x % 2 != 0 || size.y % 2 != 0)
        return {};
    const std::vector<int> across = GetCuts(size.x, columns);
    const std::vector<int> down = GetCuts(size.y, rows);
    const auto horizontal = GetSpans(across, size.x, margin);
    const auto vertical = GetSpans(down, size.y, margin);

    std::vector<FrameTile> tiles;
    for (std::size_t row = 0; row + 1 < down.size(); ++row) {
        for (std::size_t column = 0; column + 1 < across.size(); ++column) {
            tiles.push_back({.Padded = {horizontal[column].first, vertical[row].first, horizontal[column].second,
                                        vertical[row].second},
                             .Bounds = {across[column], down[row], across[column + 1] - across[column],
                                        down[row + 1] - down[row]}});
        }
    }
    return tiles;
}

} // namespace UI::Gx
