/*
 * Measures and arranges box and table layouts and compares them with exact pixel positions. A
 * layout is asked for its size with Measure and then given a rectangle with Arrange, which moves
 * its windows or, for an item without one, just records the rectangle. The expected numbers follow
 * from margins of 12 and spacings of 7 down and 6 across.
 */
#include "Core/Windows/Layout/BoxLayout.h"
#include "Tests/Core/Windows/Fixtures.h"

namespace Core::Windows {

using Layout = ToolkitTest;

TEST_F(Layout, ScalesSizesAndMarginsButNotSpacingAndPlacesHiddenWindows) {
    BoxLayout box(Orientation::Vertical);
    const WindowHandle fixed = ProbeWindow::Child(Main);
    const WindowHandle stretching = ProbeWindow::Child(Main);
    box.AddWindow(fixed, {100, 20});
    box.AddWindow(stretching, {100, 30}, {1, 1});
    // 100 + 2 * 12 across, and 12 + 20 + 7 + 30 + 12 down.
    EXPECT_EQ(box.Measure(Main), Vector2i(124, 81));

    box.Arrange(Main, 0, 0, 200, 181);
    EXPECT_EQ(fixed.GetBounds(), Area(12, 12, 176, 20));
    // The 100 extra pixels of height all go to the window that stretches: 30 + 100.
    EXPECT_EQ(stretching.GetBounds(), Area(12, 39, 176, 130));

    Desktop::OverrideDpi(144);
    // Half as much again for sizes and margins, but not for the spacing: 18 + 30 + 7 + 45 + 18 =
    // 118.
    EXPECT_EQ(box.Measure(Main), Vector2i(186, 118));
}

TEST_F(Layout, SharesExtraSpaceAndSqueezes) {
    // Three items of 40 and two gaps of 6 need 132. At 232 the spare 100 is split by weight, 25
    // and 75 for 1 and 3; equal weights get 33 each and one pixel is left over. At 66, half of
    // what is needed, items and gaps are halved to 20 and 3, whatever the weights.
    const struct {
        std::array<int, 3> Stretch;
        int Width;
        std::array<int, 3> Lefts;
        std::array<int, 3> Widths;
    } cases[] = {
        {{1, 3, 0}, 232, {0, 71, 192}, {65, 115, 40}},
        {{1, 1, 1}, 232, {0, 79, 158}, {73, 73, 73}},
        {{0, 0, 0}, 232, {0, 46, 92}, {40, 40, 40}},
        {{1, 3, 0}, 66, {0, 23, 46}, {20, 20, 20}},
    };
    for (const auto& [stretch, width, lefts, widths] : cases) {
        BoxLayout box(Orientation::Horizontal, 0);
        std::vector<LayoutWindowItem*> items;
        for (const int weight : stretch)
            items.push_back(&box.AddWindow({}, {40, 10}, {weight, 0}));
        box.Arrange(Main, 0, 0, width, 10);
        for (std::size_t index = 0; index < items.size(); ++index)
            EXPECT_EQ(items[index]->GetRectangle(), Area(lefts[index], 0, widths[index], 10));
    }
}

TEST_F(Layout, HidingABoxHidesItsWindowsAndFreesItsRoom) {
    BoxLayout box(Orientation::Vertical, 0);
    const WindowHandle inner = ProbeWindow::Child(Main);
    box.AddSpacer({5, 20});
    BoxLayout& middle = box.AddBoxLayout(Orientation::Horizontal);
    middle.AddWindow(inner, {50, 30});
    box.AddSpacer({5, 10});
    Main.Show();
    // 20 + 7 + 30 + 7 + 10. Hiding the middle box takes away its 30 and one of the gaps, which
    // leaves 37.
    EXPECT_EQ(box.Measure(Main), Vector2i(50, 74));
    EXPECT_TRUE(inner.IsVisible());

    middle.SetHidden(true);
    EXPECT_EQ(box.Measure(Main), Vector2i(5, 37));
    EXPECT_FALSE(inner.IsVisible());
}

TEST_F(Layout, TableSizesItsTracksAndCentresVertically) {
    TableLayout table(2, 3);
    const WindowHandle label = ProbeWindow::Child(Main);
    const WindowHandle field = ProbeWindow::Child(Main);
    table.AddWindow({}, {500, 500}, {}, 0, 0);
    // Takes the place of the item of 500 by 500 in the same cell, which no longer counts when
    // measuring.
    table.AddWindow(label, {40, 11}, {}, 0, 0, LayoutAlignment::CenterVertically);
    table.AddWindow(field, {60, 20}, {1, 0}, 1, 0);
    const LayoutWindowItem& list = table.AddWindow({}, {10, 30}, {0, 1}, 1, 2);
    // 40 + 7 + 60 across. Down, the empty middle row has no height but keeps its gap: 20 + 7 + 0 +
    // 7 + 30.
    EXPECT_EQ(table.Measure(Main), Vector2i(107, 64));

    table.Arrange(Main, 10, 20, 207, 164);
    // 9 pixels are spare in a row of 20, and half of that is rounded down to 4.
    EXPECT_EQ(label.GetBounds(), Area(10, 24, 40, 11));
    EXPECT_EQ(field.GetBounds(), Area(57, 20, 160, 20));
    EXPECT_EQ(list.GetRectangle(), Area(57, 54, 160, 130));
}

} // namespace Core::Windows
