/*
 * Paints into real windows and checks the pixels in screenshots, first for the 2D paint context
 * and then for windows drawn with OpenGL. Paint installs a handler on Main, shows the window and
 * returns what is on the screen. The OpenGL windows share one adapter across two threads, so their
 * drawing is serialized by a lock on its context.
 */
#include "Core/Windows/GxWindow.h"
#include "Core/Windows/OpenGL/Adapter.h"
#include "Platform/Graphics/SwapChain.h"
#include "Tests/Core/Windows/Fixtures.h"

#include <epoxy/gl.h>

namespace Core::Windows {

constexpr Color PureRed(255, 0, 0), PureBlue(0, 0, 255), PureWhite(255, 255, 255);

class Painting : public ToolkitTest {
protected:
    Screenshot Paint(const std::function<void(PaintContext&)>& paint) {
        // Keeps its own copy of the function, because Main may paint again after this call has
        // returned.
        Main.Paint = [paint](PaintContext& context) {
            context.Fill(Area(0, 0, 400, 300), PureWhite);
            paint(context);
        };
        Main.Invalidate();
        ShowAndActivate(Main);
        return Screenshot(Main);
    }
};

TEST_F(Painting, ImagesBlendByTheirAlphaOnlyWhenTheyHaveOne) {
    const Screenshot shot = Paint([](PaintContext& context) {
        // The flag passed to DrawImage decides whether alpha counts: the same clear pixel leaves
        // white when it is true and paints solid red when it is false. Half of red over white
        // gives 255 * (1 - 128 / 255) = 127 for green and blue.
        const Color clear[] = {PureRed.WithAlpha(0)}, half[] = {PureRed.WithAlpha(128)}, rows[] = {PureRed, PureBlue};
        context.DrawImage(clear, true, 1, 1, Area(0, 0, 10, 10));
        context.DrawImage(clear, false, 1, 1, Area(10, 0, 10, 10));
        context.DrawImage(half, true, 1, 1, Area(20, 0, 10, 10));
        // The first row of an image is now its lowest, so red ends up below blue.
        context.SetBottomUp(true);
        context.DrawImage(rows, true, 1, 2, Area(30, 20, 10, 20));
        // Comes last, as it limits all drawing up to the end of the function. The fill that covers
        // the window then shows only in these 5 by 6 pixels.
        const PaintContext::ClipScope clip(context, Area(100, 100, 5, 6));
        context.Fill(Area(0, 0, 400, 300), Color(0, 255, 0));
    });
    EXPECT_EQ(shot.At(5, 5), PureWhite);
    EXPECT_EQ(shot.At(15, 5), PureRed);
    EXPECT_EQ(shot.At(25, 5), Color(255, 127, 127));
    EXPECT_EQ(shot.At(35, 20), PureBlue);
    EXPECT_EQ(shot.At(35, 39), PureRed);
    EXPECT_EQ(shot.Find([](Color color) { return color == Color(0, 255, 0); }), Area(100, 100, 5, 6));
}

TEST_F(Painting, WrappedTextIsCentredAsABlock) {
    // Two of the long words do not fit into 100 pixels together, so each gets a line of its own.
    for (const auto& [text, lines] : {std::pair{"Hg", 1}, {"Hgggggggg Hgggggggg Hgggggggg", 3}}) {
        const int lineHeight = MeasureText("Hg", {}).y;
        EXPECT_NEAR(MeasureWrappedText(text, {}, 100).y, lines * lineHeight, 2);
        const Rect2i ink = Paint([text](PaintContext& context) {
                               context.DrawText(text, Area(0, 0, 100, 200), HorizontalAlignment::Left,
                                                VerticalAlignment::Center, TextWrap::Words);
                           }).Find([](Color color) { return color != PureWhite; });
        // Top plus bottom is twice the middle, which lies at 100 in an area 200 high. The
        // tolerance is for the ink, which does not fill its lines.
        EXPECT_NEAR(ink.Top + ink.Bottom, 200, 6);
        EXPECT_NEAR(ink.GetHeight(), lines * lineHeight, 6);
    }
    EXPECT_EQ(MeasureText("", {}), Vector2i());
    EXPECT_NEAR(MeasureText("Scenovant", {.Dpi = 192}).x, 2 * MeasureText("Scenovant", {}).x, 6);
}

TEST_F(Painting, BorderlessChildrenInheritTheWindowColor) {
    const WindowHandle window = ProbeWindow::TopLevel(Area(0, 0, 50, 50), WindowFlags::WindowColor);
    ProbeWindow::Child(window, Area(0, 0, 20, 20));
    // Created without Borderless, unlike the child above, and so keeps the color of a button face.
    Window::Create(std::make_unique<ProbeWindow>(), window, {}, WindowFlags::Child, 30, 30, 20, 20);
    ShowAndActivate(window);
    const Screenshot shot(window);
    EXPECT_EQ(shot.At(10, 10), Desktop::GetSystemColor(SystemColor::Window));
    EXPECT_EQ(shot.At(40, 40), Desktop::GetSystemColor(SystemColor::ButtonFace));
}

/// Red above, and linear 0.5 below.
class TwoToneWindow final : public GxWindow {
public:
    TwoToneWindow(OpenGL::Adapter& adapter, bool hasDepth) : GxWindow(adapter, hasDepth) {}

    void OnPaint(WindowEvent&, PaintContext&) override {
        // There is no back buffer while the window has no size.
        if (!HasBackBuffer())
            return;
        // Held until the end, since the other window draws with the same context from another
        // thread.
        const std::scoped_lock lock(GetAdapter().GetContext());
        const float gray[] = {0.5f, 0.5f, 0.5f, 1}, red[] = {1, 0, 0, 1};
        GLuint target = 0;
        glCreateFramebuffers(1, &target);
        glNamedFramebufferTexture(target, GL_COLOR_ATTACHMENT0, GetSwapChain()->BackBuffer(), 0);
        // Makes the clears convert from linear to sRGB, which turns 0.5 into 188 of 255.
        glEnable(GL_FRAMEBUFFER_SRGB);
        glClearNamedFramebufferfv(target, GL_COLOR, 0, gray);
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts rows from 0 upwards, and the swap chain shows row 0 at the top, so this
        // half is the upper one on the screen.
        glScissor(0, 0, GetSwapChain()->Width(), GetSwapChain()->Height() / 2);
        glClearNamedFramebufferfv(target, GL_COLOR, 0, red);
        // The setting belongs to the shared context and would cut the next gray clear down to
        // half.
        glDisable(GL_SCISSOR_TEST);
        glDeleteFramebuffers(1, &target);
        EXPECT_TRUE(Present());
    }
};

TEST_F(Painting, GxWindowsOnBothThreadsShowAnUprightSrgbPictureAtEverySize) {
    const auto adapter = OpenGL::Adapter::Create();
    ASSERT_TRUE(adapter);
    constexpr WindowFlags Flags = WindowFlags::Child | WindowFlags::Borderless;
    GxWindow& view = AddView(std::make_unique<TwoToneWindow>(*adapter, true));
    GxWindow& local = *Window::Create(std::make_unique<TwoToneWindow>(*adapter, false), Main, {}, Flags);
    ShowAndActivate(Main);

    // Covers a start, a window without any area, growing from nothing and shrinking.
    for (const int size : {100, 0, 180, 60}) {
        view.Move(0, 0, size, size);
        local.Move(200, 0, size, size);
        for (GxWindow* window : {&view, &local}) {
            const auto isRight = [&] {
                bool hasBuffer = false;
                // Asked on the window's own thread, which is the one that paints it.
                window->Invoke([&] { hasBuffer = window->HasBackBuffer(); });
                if (size == 0)
                    return !hasBuffer;
                const Screenshot shot(*window);
                // The red must fill the upper half exactly, so a picture that is stretched, upside
                // down or from the previous size does not pass. The loop tries again until the new
                // one is on the screen.
                return shot.Find([](Color color) { return color == PureRed; }) == Area(0, 0, size, size / 2) &&
                       std::abs(shot.At(size - 1, size - 1).Green - 188) <= 1;
            };
            EXPECT_TRUE(PumpUntil(isRight)) << size << (window == &view ? " in the view" : " on the main thread");
        }
    }
    EXPECT_EQ(local.GetSwapChain()->DepthBuffer(), 0u);
    EXPECT_TRUE(adapter->IsUsable());

    adapter->SetLost(true);
    // No window can be created on an adapter that is lost.
    EXPECT_EQ(Window::Create(std::make_unique<TwoToneWindow>(*adapter, false), Main, {}, Flags), nullptr);
    // The windows refer to the adapter, which goes at the end of this function, before the fixture
    // would close them.
    Main.Destroy();
}

} // namespace Core::Windows
