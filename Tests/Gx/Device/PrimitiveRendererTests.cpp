/*
 * Draws rectangles, outlines, lines, image regions and text through a PrimitiveRenderer into small
 * offscreen targets and checks the pixels read back. A test sets up the shared m_state, queues
 * primitives in m_buffer and calls Render, which draws them in one pass, submits it and returns
 * the picture. Since drawing empties the buffer, a test that wants a second picture has to queue
 * its primitives again, while m_state carries over from one primitive to the next unless it is
 * changed.
 */
#include "Core/Imaging/Image.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/PrimitiveRenderer.h"
#include "Primitives/PrimitiveFont.h"
#include "Primitives/Projections.h"
#include "Tests/Support/Graphics/Graphics.h"

#include <gtest/gtest.h>

namespace UI::Gx {
namespace {

using Support::PrimitiveBuffer;
using Support::PrimitiveFont;

// Leaves alpha out of the sum, so the opaque black that Render clears to does not count. On the
// unsigned integer targets x is the raw number, so every id or mark other than 0 counts.
bool IsInked(const Vector4f& pixel) {
    return pixel.x + pixel.y + pixel.z > 0.3f;
}

class PrimitiveRendererTest : public testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 200;

    // Picks the target from the output: colours go to m_colors, everything else to the integer
    // target m_ids. The commands must be submitted before Read, or the picture would lack this
    // pass.
    Tests::Picture Render(const PrimitiveRenderer::Options& options = {}) {
        const bool isColor = options.Output == PrimitiveRenderer::Outputs::Colors;
        const Texture& target = isColor ? *m_colors : *m_ids;
        CommandBuffer commands = m_graphics.Renderer().AcquireCommandBuffer();
        CommandRecorder recorder(commands, {.Colors = {&target}, .ClearColor = {{0, 0, 0, 1}}});
        // The marks are bound for every output, though it is the ObjectTexels test that reads
        // them.
        recorder.SetImage(m_marks.Get());
        m_primitives.Render(recorder, m_buffer, options);
        commands.Submit();
        EXPECT_TRUE(m_buffer.IsEmpty());
        return m_graphics.Read(target);
    }

    // Members are initialized in the order of their declaration, so m_graphics has to stay ahead
    // of the targets and the renderer made from it.
    Tests::Graphics m_graphics;
    Ref<Texture> m_colors = m_graphics.CreateTarget(Width, Height);
    Ref<Texture> m_ids = m_graphics.CreateTarget(Width, Height, TextureFormats::R32Unsigned);
    Ref<Texture> m_marks = m_graphics.CreateTarget(4, 4, TextureFormats::R32Unsigned);
    PrimitiveRenderer m_primitives{m_graphics.Resources()};
    PrimitiveBuffer m_buffer;
    // With a projection in pixels, the coordinates in the tests are target pixels as long as no
    // transform is set.
    PrimitiveBuffer::DrawState m_state{.Projection = PixelProjection(Width, Height)};
};

// Pixel 0 shows layer 2 although it was queued first. Within layer 1 the later rectangle wins: its
// width of -1 from x = 2 covers pixel 1, and red stays visible at pixel 2. All five rectangles
// must still go out in a single draw call, even with the change of blend mode.
TEST_F(PrimitiveRendererTest, LayersThenOrderDecideWhatIsOnTop) {
    const auto add = [this](int layer, std::uint32_t argb, float x, float width) {
        m_state.Layer = layer;
        m_state.Color = Color::FromArgb(argb);
        m_buffer.AddRectangle(m_state, x, 0, width, 4);
    };
    add(2, 0xFF102030, 0, 1);
    add(1, 0xFFFF0000, 0, 3);
    add(1, 0xFF405060, 2, -1);
    add(0, 0x80FFFFFF, 3, 1);
    m_state.Blend = PrimitiveBuffer::BlendModes::Opaque;
    add(0, 0x80FFFFFF, 4, 1);

    const std::uint64_t before = m_graphics.Renderer().Counters().DrawCalls;
    const Tests::Picture picture = Render();
    EXPECT_EQ(m_graphics.Renderer().Counters().DrawCalls - before, 1u);
    EXPECT_EQ(picture.ArgbAt(0, 0), 0xFF102030u);
    EXPECT_EQ(picture.ArgbAt(1, 0), 0xFF405060u);
    EXPECT_EQ(picture.ArgbAt(2, 0), 0xFFFF0000u);
    EXPECT_NEAR(picture.At(3, 0).x * 255, 188, 1) << "half of white, in linear light";
    EXPECT_EQ(picture.ArgbAt(4, 0), 0xFFFFFFFFu);
}

// An outline of 20 by 10 has 2 * (20 + 10) = 60 pixels, whether its corner lies on a pixel's
// centre or on its edge. Half transparent white reads about 0.74 after one coat and 0.88 after
// two, so a value above 0.8 would reveal a pixel drawn twice.
TEST_F(PrimitiveRendererTest, ThinOutlinesCoverEachPixelOnce) {
    m_state.Color.Alpha = 128;
    for (const float corner : {10.5f, 10.0f}) {
        m_buffer.AddRectangleOutline(m_state, corner, corner, 20, 10);
        const Tests::Picture picture = Render();
        EXPECT_EQ(picture.Count(IsInked), 60) << corner;
        EXPECT_EQ(picture.Count([](const Vector4f& pixel) { return pixel.x > 0.8f; }), 0) << corner;
    }

    m_state.Dashed = true;
    m_buffer.AddLine(m_state, {0.5f, 0.5f, 0}, {80.5f, 0.5f, 0});
    // The line is 80 pixels long and its dashes ink half of them.
    EXPECT_EQ(Render().Count(IsInked), 40);

    m_state.Dashed = false;
    m_state.LineWidth = 4;
    m_buffer.AddRectangleOutline(m_state, 10, 10, 20, 10);
    // A width of 4 reaches 2 pixels to either side of the edge, giving 24 x 14 outside and a hole
    // of 16 x 6.
    EXPECT_EQ(Render().Count(IsInked), 24 * 14 - 16 * 6);
}

TEST_F(PrimitiveRendererTest, ImageRegionsAreUprightTintedAndClipped) {
    const Ref<Image> image = Image::Create(4, 4, true);
    // With 4 bytes a pixel, bytes 8 to 11 of row 1 are the pixel at (2, 1), the only white one.
    std::ranges::fill(image->Row(1).subspan(8, 4), 255);
    m_state.Texture = image;
    m_state.Color = {0, 255, 0};
    m_state.Transform = Matrix4f::Translation(100, 50, 0);
    // The region starts at (1, 1) of the image, so the white pixel lands at (1, 0) and the
    // translation takes it to (101, 50). An upside-down region would show it in row 52 instead.
    m_buffer.AddImageRegion(m_state, 0, 0, 3, 3, 1, 1, 3, 3);
    const Tests::Picture picture = Render();
    EXPECT_EQ(picture.Bounds(IsInked), (PixelRectangle{101, 50, 1, 1}));
    EXPECT_EQ(picture.ArgbAt(101, 50), 0xFF00FF00u);

    m_state.Texture = nullptr;
    // The clip is in target pixels and does not move with the transform: of the square from (100,
    // 50) to (110, 60) it leaves x 100 to 105 and y 52 to 60.
    m_state.Clip = PixelRectangle{0, 52, 105, 100};
    m_buffer.AddRectangle(m_state, 0, 0, 10, 10);
    EXPECT_EQ(Render().Bounds(IsInked), (PixelRectangle{100, 52, 5, 8}));
}

TEST_F(PrimitiveRendererTest, TextLiesWithinItsMeasureAndNewCharactersReachTheDevice) {
    const PrimitiveFont& font = *m_graphics.Resources().Font();
    // The second string shares no character with the first, so its glyphs are first needed when
    // the font has already been drawn with.
    for (const String& text : {String("HIgH"), String(u"ЖΩŊ")}) {
        const Vector2f size = font.MeasureText(text, 0.25f);
        font.DrawText(m_buffer, m_state, text, {20, 40}, 0.25f);
        const PixelRectangle ink = Render().Bounds(IsInked);
        EXPECT_NEAR(ink.Left, 21, 2);
        EXPECT_NEAR(ink.Right(), 19 + size.x, 2);
        EXPECT_NEAR(ink.Top, 46, 2);
        EXPECT_LE(ink.Bottom(), 41 + size.y);
    }
}

TEST_F(PrimitiveRendererTest, ASteadyPictureCreatesCompilesAndUploadsNothing) {
    const Ref<PrimitiveFont> regular = PrimitiveFont::Create("Verdana", 12);
    const Ref<PrimitiveFont> bold = PrimitiveFont::Create("Verdana", 13, true);
    const Ref<PrimitiveFont> widget = PrimitiveFont::Create("Verdana", 26);
    const PrimitiveFont& shared = *m_graphics.Resources().Font();
    const auto paint = [&] {
        for (const bool isPaper : {false, true}) {
            m_state.Transform = Matrix4f::Translation(0, isPaper ? 100 : 0, 0);
            m_state.Color = isPaper ? Color{255, 255, 255} : Color{30, 30, 34};
            m_buffer.AddRectangle(m_state, 0, 0, Width, 100);
            m_state.Color = isPaper ? Color{0, 0, 0} : Color{255, 255, 255};
            regular->DrawText(m_buffer, m_state, "Universe 1, channel 512", {4, 4});
            bold->DrawRightAlignedText(m_buffer, m_state, u"Tilt 90°", {316, 4});
            widget->DrawText(m_buffer, m_state, "Colour temperature 3200 K", {4, 22}, 0.5f);
            shared.DrawText(m_buffer, m_state, "Spot 101 at 75 F", {4, 40}, 12.0f / 128);
            shared.DrawWrappedText(m_buffer, m_state, "Front of house truss, stage left", {4, 56}, 2, 0.15f, 140);
            shared.DrawCenteredText(m_buffer, m_state, "Plot 7", {240, 40}, 0.4f, PrimitiveFont::NoLimit, isPaper);
            m_buffer.AddLine(m_state, {170, 95, 0}, {310, 85, 0});
        }
        return Render();
    };
    // The first painting may create, compile and upload whatever it needs; only the second one is
    // measured.
    paint().Save("PrimitiveText");

    // This has to be a copy. Counters() refers to the live numbers, so a reference would compare
    // them with themselves.
    const RenderCounters before = m_graphics.Renderer().Counters();
    paint();
    const RenderCounters& after = m_graphics.Renderer().Counters();
    EXPECT_EQ(after.ObjectsCreated, before.ObjectsCreated);
    EXPECT_EQ(after.ShadersCompiled, before.ShadersCompiled);
    EXPECT_EQ(after.TextureUploads, before.TextureUploads);
}

TEST_F(PrimitiveRendererTest, PickingOutputsTakeTheIdOfEachPrimitive) {
    const auto add = [this] {
        m_state.ObjectId = 5;
        m_buffer.AddCenteredSquare(m_state, {10, 10, 0}, 4);
        m_state.ObjectId = 6;
        m_buffer.AddLine(m_state, {0, 10.5f, 0}, {10, 10.5f, 0});
        // This rectangle lies wholly left of the target, so its id 15 must not turn up among the
        // marks.
        m_state.ObjectId = 15;
        m_buffer.AddRectangle(m_state, -10, 0, 5, 5);
    };
    add();
    const Tests::Picture ids = Render({PrimitiveRenderer::Outputs::ObjectIds});
    // The square covers 8 to 12 both ways, which puts (8, 8) inside and (7, 7) outside. The line
    // was queued later and takes over row 10.
    EXPECT_EQ(ids.At(8, 8).x, 5);
    EXPECT_EQ(ids.At(8, 10).x, 6);
    EXPECT_EQ(ids.At(7, 7).x, 0);

    add();
    // With 4 texels a row, id 5 marks texel (5 % 4, 5 / 4) = (1, 1) and id 6 marks (2, 1),
    // together a strip of 2 x 1.
    Render({PrimitiveRenderer::Outputs::ObjectTexels, 4});
    EXPECT_EQ(m_graphics.Read(*m_marks).Bounds(IsInked), (PixelRectangle{1, 1, 2, 1}));
}

} // namespace
} // namespace UI::Gx
