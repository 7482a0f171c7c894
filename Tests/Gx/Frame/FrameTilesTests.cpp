/*
 * Checks how a frame is cut into tiles that can overlap through their padding but not through
 * their bounds. The margin comes from the frame's height and goes into SplitFrame, whose result is
 * compared with the frame pixel by pixel. An empty result stands for a frame that cannot be split.
 */
#include "Gx/Frame/FrameTiles.h"

#include <gtest/gtest.h>

namespace UI::Gx {
namespace {

using Support::PixelRectangle;

bool Contains(const PixelRectangle& outer, const PixelRectangle& inner) {
    return outer.Intersection(inner) == inner;
}

TEST(FrameTiles, TilesCoverTheFrameOnceAndTheirPaddingReachesTheMarginOnTheGrid) {
    struct Case {
        Vector2i Size;
        int Columns;
        int Rows;
        std::size_t Tiles;
    };
    const Case cases[] = {
        {{3840, 2160}, 4, 4, 16}, {{640, 360}, 4, 4, 16}, {{1280, 720}, 3, 2, 6},
        {{482, 250}, 4, 4, 16},   {{100, 60}, 4, 4, 12}, // Tiles start on the grid: the rows would end at 24, 48
                                                         // and 48.
    };
    for (const Case& test : cases) {
        const int margin = GetFrameTileMargin(test.Size.y);
        const std::vector<FrameTile> tiles = SplitFrame(test.Size, test.Columns, test.Rows, margin);
        // Ends the test on a wrong count, so tiles.front() below has a tile to read.
        ASSERT_EQ(tiles.size(), test.Tiles) << test.Size.x;

        const PixelRectangle frame{0, 0, test.Size.x, test.Size.y};
        // One counter for each pixel, starting at 0. The cast makes the product a std::size_t
        // before it is multiplied.
        std::vector<int> cover(static_cast<std::size_t>(test.Size.x) * test.Size.y);
        for (const FrameTile& tile : tiles) {
            EXPECT_EQ(tile.Padded.Width, tiles.front().Padded.Width);
            EXPECT_EQ(tile.Padded.Height, tiles.front().Padded.Height);
            EXPECT_TRUE(Contains(frame, tile.Padded));
            EXPECT_EQ(tile.Padded.Left % FrameTileAlignment, 0);
            EXPECT_EQ(tile.Padded.Top % FrameTileAlignment, 0);
            // With no negative values, the sum is 0 only if the four numbers are even.
            EXPECT_EQ(tile.Bounds.Left % 2 + tile.Bounds.Top % 2 + tile.Bounds.Width % 2 + tile.Bounds.Height % 2, 0);
            const PixelRectangle reach{tile.Bounds.Left - margin, tile.Bounds.Top - margin,
                                       tile.Bounds.Width + 2 * margin, tile.Bounds.Height + 2 * margin};
            // The padding may reach further than the margin, because its start is on the grid and
            // its size is shared, but not less far.
            EXPECT_TRUE(Contains(tile.Padded, reach.Intersection(frame)))
                << tile.Bounds.Left << ", " << tile.Bounds.Top;
            for (int y = tile.Bounds.Top; y < tile.Bounds.Bottom(); ++y)
                for (int x = tile.Bounds.Left; x < tile.Bounds.Right(); ++x)
                    ++cover[static_cast<std::size_t>(y) * test.Size.x + x];
        }
        EXPECT_EQ(std::ranges::count(cover, 1), std::ssize(cover)) << test.Size.x;
    }
}

TEST(FrameTiles, TheMarginHoldsTheFrostOrTheHazeAndAnOddFrameIsNotSplit) {
    // 2160 rows: 54 of frost, then 8 of filters. 100 rows: the haze's 24 reach further than 4 of frost.
    EXPECT_EQ(GetFrameTileMargin(2160), 62);
    EXPECT_EQ(GetFrameTileMargin(100), 32);
    // One odd side is enough to refuse the split, so width and height are tried separately.
    EXPECT_TRUE(SplitFrame({641, 360}, 4, 4, 10).empty());
    EXPECT_TRUE(SplitFrame({640, 361}, 4, 4, 10).empty());
    EXPECT_EQ(SplitFrame({640, 360}, 4, 4, 1000).front().Padded, (PixelRectangle{0, 0, 640, 360}));
}

} // namespace
} // namespace UI::Gx
