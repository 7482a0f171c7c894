/*
 * Draws through swap chains into a real X window and reads the pixels back from the X server, so
 * the tests need a display and a working OpenGL adapter. The fixture opens the display, the
 * renderer and the window. A test creates its chain under the renderer's lock, gives it a size
 * with Resize and then draws with Paint, which takes the lock itself. The last test needs no chain
 * and calls the adapter's error handling directly.
 */
#include "Platform/Graphics/SwapChain.h"

#include "Core/Log.h"
#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/FlatDrawing.h"
#include "Gx/Device/OpenGLRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Tests/Support/Eventually.h"

#include <gmock/gmock.h>

// Last, for its many macros.
#include <X11/Xutil.h>

namespace Platform::Graphics {
namespace {

using namespace UI::Gx;
using namespace Vocabulary;
using Core::Windows::OpenGL::Adapter;

class SwapChainTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_display && m_renderer.Setup());
        // A message that reaches the handler fails the running test, even where the pixels come
        // out right.
        m_renderer.Lock().SetErrorHandler([](unsigned, std::string_view message) { ADD_FAILURE() << message; });
        m_window = XCreateSimpleWindow(m_display.get(), DefaultRootWindow(m_display.get()), 0, 0, 8, 8, 0, 0, 0);
        XMapWindow(m_display.get(), m_window);
        // Xlib queues its requests; this round trip makes sure that the server has the window
        // before anything else refers to it.
        XSync(m_display.get(), False);
    }

    /// Presents a picture whose upper half has the colour.
    void Paint(SwapChain& chain, Color color) {
        const std::scoped_lock lock(m_renderer.Lock());
        const WindowTargets targets = Renderer::WrapWindow(chain);
        CommandBuffer commands = m_renderer.AcquireCommandBuffer();
        CommandRecorder recorder(commands, {.Colors = {targets.BackBuffer.Get()}, .Depth = targets.Depth.Get()});
        recorder.SetProgram(m_resources->Shared<FlatPrograms>().Plain);
        // The strip spans y from 0 to 1, the upper half, since y points up in OpenGL. A picture
        // shown upside down would have its colour in the lower half.
        recorder.SetVertices(PositionLayout, std::array<Vector3f, 4>{{{-1, 0, 0}, {1, 0, 0}, {-1, 1, 0}, {1, 1, 0}}});
        SetDrawColor(recorder, color);
        recorder.Draw(Topologies::TriangleStrip, 4);
        commands.SetWindow(&chain);
        commands.Submit();
    }

    // Reads one pixel, counted from the top left corner of the window. The point must lie inside
    // the window, or XGetImage fails. The mask drops what is above the 24 colour bits, so expected
    // values need an alpha of 0.
    unsigned long ShownAt(int x, int y) const {
        XImage* image = XGetImage(m_display.get(), m_window, x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // Nothing destroys the window explicitly; the server does so when this connection closes. As
    // the first member it closes last, after the renderer and its resources are gone.
    std::unique_ptr<Display, decltype(&XCloseDisplay)> m_display{XOpenDisplay(nullptr), XCloseDisplay};
    Window m_window = 0;
    OpenGLRenderer m_renderer{Adapter::Create({.Debug = true})};
    std::unique_ptr<RenderResources> m_resources = RenderResources::Create(m_renderer);
};

TEST_F(SwapChainTest, ShowsThePictureUprightInItsOwnColoursAtEachSize) {
    const auto chain = SwapChain::Create(m_renderer.Lock(), m_window, true);
    ASSERT_TRUE(chain);
    // Grows and then shrinks, so that buffers kept from an earlier size would show.
    for (const int size : {40, 90, 20}) {
        XResizeWindow(m_display.get(), m_window, size, size);
        XSync(m_display.get(), False);
        ASSERT_TRUE(chain->Resize(size, size));
        // The size is part of the colour, so a picture left from the previous round cannot pass
        // for the new one.
        const Color color(size, 128, 200);
        // A new thread paints each picture, so the chain has to work away from the thread that
        // created it.
        std::thread([&] { Paint(*chain, color); }).join();

        EXPECT_TRUE(Tests::Eventually([&] { return ShownAt(size - 1, 0) == color.WithAlpha(0).ToArgb(); })) << size;
        // At size 40 the colour ends with row 19, and row 20 is the first black one.
        EXPECT_EQ(ShownAt(0, size / 2 - 1), color.WithAlpha(0).ToArgb());
        EXPECT_EQ(ShownAt(0, size / 2), 0u);
    }
    EXPECT_TRUE(m_renderer.IsUsable());
}

TEST_F(SwapChainTest, HasNoBuffersWhileEmptyAndNoDepthUnlessAsked) {
    const auto chain = SwapChain::Create(m_renderer.Lock(), m_window, false);
    ASSERT_TRUE(chain && chain->Resize(8, 8));
    EXPECT_EQ(chain->DepthBuffer(), 0u);

    EXPECT_FALSE(chain->Resize(8, 0));
    EXPECT_EQ(chain->BackBuffer(), 0u);
    // Painting without buffers must raise no error and leave the renderer usable.
    Paint(*chain, {});
    EXPECT_TRUE(m_renderer.IsUsable());
}

TEST_F(SwapChainTest, TheAdapterDescribesItselfAndLogsOnlyItsFirstError) {
    struct Lines final : Log::Sink {
        void Write(Log::Level, const String&, const String& message) override { Messages.push_back(message); }
        std::vector<String> Messages;
    } lines;
    Adapter& adapter = m_renderer.GetAdapter();
    EXPECT_FALSE(adapter.Describe().Name.IsEmpty());

    Log::SetSink(&lines);
    // Both codes are handed back unchanged, but just the first one is logged.
    EXPECT_EQ(adapter.HandleError(7), 7u);
    EXPECT_EQ(adapter.HandleError(8), 8u);
    Log::Close();
    EXPECT_THAT(lines.Messages, testing::ElementsAre("Error 7 caught."));
    EXPECT_FALSE(adapter.IsUsable());
}

} // namespace
} // namespace Platform::Graphics
