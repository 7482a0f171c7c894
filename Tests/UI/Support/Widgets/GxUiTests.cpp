/*
 * Drives a small tree of widgets without a real window: layouts are checked by the rectangles they
 * assign, input by what the handlers receive, and painting by single pixels of a rendered picture.
 * The fixture owns the space and a root window on it, and acts as handler for buttons and sliders.
 * Mouse events enter through the space, which also keeps track of a drag.
 */
#include "Core/BuiltInFiles.h"
#include "Tests/Support/Graphics/RenderPrimitives.h"
#include "UI/Support/Widgets/GxUiButton.h"
#include "UI/Support/Widgets/GxUiLabel.h"
#include "UI/Support/Widgets/GxUiScrollView.h"
#include "UI/Support/Widgets/GxUiSlider.h"
#include "UI/Support/Widgets/GxUiSpace.h"

#include <gmock/gmock.h>

namespace UI::Support {
namespace {

using enum MouseKind;

class GxUiTest : public testing::Test, protected GxUiButtonHandler, protected GxUiSliderHandler {
protected:
    // The root is not at the space's origin, so mixing up the two coordinate systems shows in the
    // tests.
    GxUiTest() { root.SetRect(Rect2i::FromSize({10, 20}, {400, 600})); }

    /// In the root's pixels.
    bool Mouse(MouseKind kind, Vector2i point, float wheel = 0) {
        return space.HandleMouse(kind, point + Vector2i(10, 20), {wheel, wheel}, {});
    }

    void OnButtonClicked(GxUiButton&) override { ++clicks; }
    void OnSliderChanged(GxUiSlider&, float value) override { values.push_back(value); }

    GxUiSpace space{{}};
    GxUiWindow root{space};
    int clicks = 0;
    std::vector<float> values;
};

TEST_F(GxUiTest, LayoutsShareSpareRoomAndShrinkInProportion) {
    GxUiButton first(&root, {40, 10}, nullptr, *this);
    auto second =
        std::make_unique<GxUiButton>(&root, Vector2i(60, 20), nullptr, static_cast<GxUiButtonHandler&>(*this));
    GxUiLayout& row = root.SetLayout(Orientations::Horizontal);
    row.AddWindow(first, 1);
    row.AddLayout(Orientations::Vertical, 3).AddWindow(*second);

    // The widths need 100 of the 200. The spare 100 is shared 1 to 3, which gives 40 + 25 = 65 and
    // 60 + 75 = 135. The second button keeps its height of 20, as it has no share in its own
    // column.
    root.SetRect(Rect2i::FromSize({}, {200, 30}));
    EXPECT_EQ(first.GetRect(), Rect2i::FromSize({0, 0}, {65, 30}));
    EXPECT_EQ(second->GetRect(), Rect2i::FromSize({65, 0}, {135, 20}));
    // Half of the needed 100 is there, so both widths are halved to 20 and 30.
    root.SetRect(Rect2i::FromSize({}, {50, 30}));
    EXPECT_EQ(second->GetRect(), Rect2i::FromSize({20, 0}, {30, 20}));

    row.Margin = 5;
    row.Spacing = 3;
    // 40 + 60 plus a spacing of 3 and two margins of 5 make 113. Once the second button is gone
    // its empty column still counts for the spacing: 40 + 3 + 10 = 53.
    EXPECT_EQ(root.Measure(), Vector2i(113, 30));
    second.reset();
    EXPECT_EQ(root.Measure(), Vector2i(53, 20));
    row.MinimumWidth = 120;
    EXPECT_EQ(root.Measure().x, 120);
}

TEST_F(GxUiTest, AButtonClicksOnlyForAReleaseInside) {
    GxUiButton button(&root, {20, 20}, nullptr, *this);
    // Overlaps the button, which must get the mouse all the same.
    GxUiWindow later(&root);
    button.SetRect({0, 0, 19, 19});
    later.SetRect({0, 0, 50, 50});
    EXPECT_FALSE(Mouse(Move, {5, 5}) || Mouse(LeftUp, {5, 5}) || Mouse(MiddleDown, {5, 5}) || Mouse(LeftDown, {-1, 0}));

    // Rectangles include their last pixel, so 20 is just outside and 19 just inside. Only the
    // second round clicks, although both leave the button on the way and come back.
    for (const Vector2i end : {Vector2i(20, 5), {19, 19}}) {
        EXPECT_TRUE(Mouse(LeftDown, {5, 5}) && Mouse(Move, {-50, 5}) && Mouse(Move, end) && Mouse(LeftUp, end));
    }
    EXPECT_EQ(clicks, 1);

    Mouse(LeftDown, {5, 5});
    // Ending the drag drops the press without a click. A disabled button still takes the mouse,
    // but does not click either.
    space.EndDrag();
    button.Enabled = false;
    EXPECT_TRUE(Mouse(LeftDown, {5, 5}) && Mouse(LeftUp, {5, 5}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(GxUiTest, ASliderFollowsTheDragUntilItGoes) {
    auto slider = std::make_unique<GxUiSlider>(&root, static_cast<GxUiSliderHandler&>(*this));
    slider->SetRect({0, 0, 99, 16});
    Mouse(LeftDown, {2, 5});
    // Far below the slider, yet the drag goes on. The ends are inset: 2 gives 0, 98 gives 1, and
    // 50 lies halfway between.
    Mouse(Move, {50, 300});
    Mouse(Move, {98, 5});
    slider->Enabled = false;
    EXPECT_TRUE(Mouse(Move, {50, 5}));
    // The space must forget a dragged widget that is destroyed, or the next move would reach a
    // dead object.
    slider.reset();
    EXPECT_FALSE(Mouse(Move, {20, 5}) || Mouse(LeftUp, {20, 5}));
    EXPECT_THAT(values, testing::ElementsAre(0, 0.5f, 1));
}

TEST_F(GxUiTest, AScrollViewScrollsOnlyWhatOverhangs) {
    GxUiScrollView view(&root);
    GxUiWindow& content = view.GetContent();
    GxUiLabel label(&content);
    label.SetRect({0, 0, 99, 99});
    view.SetRect({0, 0, 199, 399});
    content.SetRect({0, 0, 299, 499});
    // Both directions overhang, so each bar takes 14 pixels from the view's 200 x 400. At a height
    // of 499 the content's 500 still needs the vertical bar, hence 300 + 14.
    EXPECT_EQ(content.GetParent()->GetRect().GetSize(), Vector2i(186, 386));
    EXPECT_EQ(view.GetWidthForHeight(499), 314);

    Mouse(Wheel, {50, 50}, 2);
    Mouse(Wheel, {50, 50}, -2);
    EXPECT_EQ(content.GetRect().GetPosition(), Vector2i(0, -20));
    // Hits the far end of the horizontal bar, which scrolls as far as possible: 186 - 300 = -114.
    Mouse(LeftDown, {180, 390});
    EXPECT_EQ(content.GetRect().GetPosition(), Vector2i(-114, -20));

    view.SetRect({0, 0, 299, 499});
    Mouse(Wheel, {50, 50}, -2);
    EXPECT_EQ(content.GetRect().GetPosition(), Vector2i());
    view.SetRect({0, 0, 199, 399});
    EXPECT_EQ(content.GetRect().Top, -20) << "a wheel over content that fits exactly leaves the position sound";
}

TEST_F(GxUiTest, WidgetsArePaintedInPlaceAndClipped) {
    GxUiScrollView view(&root);
    GxUiWindow* content = &view.GetContent();
    GxUiLabel title(content), value(content, GxUiLabel::Alignments::Right);
    GxUiSlider plain(content, *this), gradient(content, *this), hue(content, *this), hidden(content, *this);
    const auto home = Image::FromMemory(Core::BuiltInFiles::Find("ControlPane/HomeButtonImage.png")->Data, true);
    GxUiButton button(content, {24, 24}, home, *this);
    title.SetText("Dimmer");
    value.SetText("50%");
    plain.Value = 0.5f;
    gradient.Style = GxUiSlider::Styles::Gradient;
    gradient.GradientEnd = {0, 0, 255};
    hue.Style = GxUiSlider::Styles::Hue;

    GxUiLayout& column = content->SetLayout(Orientations::Vertical);
    GxUiLayout& row = column.AddLayout(Orientations::Horizontal);
    row.AddWindow(button);
    row.AddWindow(title, 1);
    row.AddWindow(value, 1);
    for (GxUiSlider* slider : {&plain, &gradient, &hue, &hidden})
        column.AddWindow(*slider);
    // The width is the view's 200 less the bar's 14. The height can be measured only once the
    // column is filled.
    content->SetRect(Rect2i::FromSize({}, {186, content->Measure().y}));
    view.SetRect({0, 0, 199, 74});

    PrimitiveBuffer buffer;
    space.Draw(buffer, 240, 130);
    const Tests::Picture picture = Tests::RenderPrimitives(buffer, 240, 130, 0.05f);
    picture.Save("Widgets");
    // Picture points are the root's plus (10, 20), so x = 103 is 93 in the content, half of its
    // 186 and thus the thumb at 0.5.
    EXPECT_EQ(picture.ArgbAt(103, 46), 0xFFFFFFFFu) << "the thumb";
    EXPECT_EQ(picture.ArgbAt(50, 52), 0xFF808080u);
    EXPECT_GT(picture.At(190, 69).z - picture.At(15, 69).z, 0.8f);
    EXPECT_GT(picture.At(73, 86).y - picture.At(73, 86).x, 0.8f) << "green at a third";
    // 83 in the root, past the view's last row at 74, so the background must show there.
    EXPECT_EQ(picture.ArgbAt(50, 103), picture.ArgbAt(0, 0)) << "below the viewport";
}

} // namespace
} // namespace UI::Support
