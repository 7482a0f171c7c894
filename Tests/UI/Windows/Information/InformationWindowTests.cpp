/*
 * Opens the information window over a probe window and checks its size for short and long texts,
 * and that a click on it or the loss of its focus closes it.
 */
#include "UI/Windows/Information/InformationWindow.h"

#include "Core/Windows/PaintContext.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Desktop/ProbeWindow.h"

namespace UI::Windows {
namespace {

using namespace Core::Windows;
using namespace Tests;

class InformationWindows : public DesktopTest {
protected:
    InformationWindows() {
        ShowAndActivate(Main);
        MouseAt(Main, {300, 300});
    }

    // Show hands back no window, so the note is found as the focused window that Main owns.
    WindowHandle Open(const String& text) {
        InformationWindow::Show(Main, text);
        EXPECT_TRUE(PumpUntil([&] { return WindowHandle::GetFocus().GetOwner() == Main.GetWindowHandle(); }));
        return WindowHandle::GetFocus();
    }

    WindowManager Manager;
    ProbeWindow& Main = ProbeWindow::TopLevel(Rect2i::FromSize({50, 50}, {600, 500}));
};

TEST_F(InformationWindows, FitsItsTextAndEndsWithAClick) {
    // The margin is 3 a side at 96 dpi; at 144 it is 4.5, rounded to 5, which makes 10 and not 9.
    for (const auto& [dpi, margins] : {std::pair(96, 6), std::pair(144, 10)}) {
        Desktop::OverrideDpi(dpi);
        const WindowHandle note = Open("Spot 12");
        EXPECT_EQ(note.GetClientSize(), MeasureWrappedText("Spot 12", {dpi}, 300) + Vector2i(margins, margins));
        Click(note, {4, 4});
        EXPECT_TRUE(PumpUntil([&] { return !note.Exists(); }));
    }
}

TEST_F(InformationWindows, WrapsALongTextAndEndsWithItsFocus) {
    const WindowHandle note = Open("A moving spot on the upstage truss, patched to universe 2 from channel 101 on, "
                                   "with a breakup gobo and a three-facet prism.");
    // The wrap width of 300 plus both margins; more than two lines of height show that the text
    // did wrap.
    EXPECT_LE(note.GetClientSize().x, 306);
    EXPECT_GT(note.GetClientSize().y, 2 * MeasureText("A", {}).y);
    Click(Main, {5, 5});
    EXPECT_TRUE(PumpUntil([&] { return !note.Exists(); }));
}

} // namespace
} // namespace UI::Windows
