/*
 * Splits frames of several sizes into a grid of parts and checks the geometry. GetFramePartMargin
 * turns the frame's height into a margin, and SplitFrame returns parts whose shares tile the frame
 * while their areas add that margin around the share. The second test pins margins and the frames
 * at the limits.
 */
#include "Gx/Frame/FrameParts.h"

#include <gtest/gtest.h>

namespace UI::Gx {
namespace {

using Support::PixelRectangle;

bool Contains(const PixelRectangle& outer, const PixelRectangle& inner) {
    // Clipping leaves a rectangle unchanged exactly when it already lies within the outer one.
    return outer.Intersection(inner) == inner;
}

TEST(FrameParts, SharesCoverTheFrameOnceAndAreasReachTheMarginOnTheirGrid) {
    struct Case {
        Vector2i Size;
        int Columns;
        int Rows;
        std::size_t Parts;
    };
    const Case cases[] = {
        {{3840, 2160}, 4, 4, 16}, {{640, 360}, 4, 4, 16}, {{1280, 720}, 3, 2, 6},
        {{482, 250}, 4, 4, 16},   {{100, 60}, 4, 4, 12}, // Shares start on the grid: the rows would end at 24, 48
                                                         // and 48.
    };
    for (const Case& test : cases) {
        const int margin = GetFramePartMargin(test.Size.y);
        const std::vector<FramePart> parts = SplitFrame(test.Size, test.Columns, test.Rows, margin);
        // ASSERT rather than EXPECT, since the loop below reads parts.front().
        ASSERT_EQ(parts.size(), test.Parts) << test.Size.x;

        const PixelRectangle frame{0, 0, test.Size.x, test.Size.y};
        std::vector<int> cover(static_cast<std::size_t>(test.Size.x) * test.Size.y);
        for (const FramePart& part : parts) {
            // Equal sizes within the frame mean that an area at the edge has to shift inwards
            // instead of being cut.
            EXPECT_EQ(part.Area.Width, parts.front().Area.Width);
            EXPECT_EQ(part.Area.Height, parts.front().Area.Height);
            EXPECT_TRUE(Contains(frame, part.Area));
            EXPECT_EQ(part.Area.Left % FramePartAlignment, 0);
            EXPECT_EQ(part.Area.Top % FramePartAlignment, 0);
            EXPECT_EQ(part.Share.Left % 2 + part.Share.Top % 2 + part.Share.Width % 2 + part.Share.Height % 2, 0);
            // May start outside the frame, at -62 for the first share of 2160 rows, so it is
            // clipped before the comparison.
            const PixelRectangle reach{part.Share.Left - margin, part.Share.Top - margin, part.Share.Width + 2 * margin,
                                       part.Share.Height + 2 * margin};
            EXPECT_TRUE(Contains(part.Area, reach.Intersection(frame))) << part.Share.Left << ", " << part.Share.Top;
            for (int y = part.Share.Top; y < part.Share.Bottom(); ++y)
                for (int x = part.Share.Left; x < part.Share.Right(); ++x)
                    ++cover[static_cast<std::size_t>(y) * test.Size.x + x];
        }
        // A gap would leave a 0 and an overlap a 2.
        EXPECT_EQ(std::ranges::count(cover, 1), std::ssize(cover)) << test.Size.x;
    }
}

TEST(FrameParts, TheMarginHoldsTheFrostOrTheHazeAndAnOddFrameIsNotSplit) {
    // 2160 rows: 54 of frost, then 8 of filters. 100 rows: the haze's 24 reach further than 4 of frost.
    EXPECT_EQ(GetFramePartMargin(2160), 62);
    EXPECT_EQ(GetFramePartMargin(100), 32);
    EXPECT_TRUE(SplitFrame({641, 360}, 4, 4, 10).empty());
    EXPECT_TRUE(SplitFrame({640, 361}, 4, 4, 10).empty());
    // A margin beyond the frame is cut to it, so the first area is the whole frame.
    EXPECT_EQ(SplitFrame({640, 360}, 4, 4, 1000).front().Area, (PixelRectangle{0, 0, 640, 360}));
}

} // namespace
} // namespace UI::Gx
