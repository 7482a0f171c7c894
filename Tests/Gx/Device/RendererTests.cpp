/*
 * Checks the renderer against a real device by drawing simple shapes, reading textures back and
 * comparing pixels, and by watching the renderer's counters. In the RendererTest fixture, Begin
 * opens a pass on a shared command buffer, DrawSquare adds to it, and Finish submits what was
 * recorded and reads one slice and level. Passes run in the order they were recorded, so copies
 * and mipmaps must follow the draws they depend on. The later tests make their own graphics to
 * follow the release of resources, locking between threads and the expiry of cached textures.
 */
#include "Core/Imaging/Image.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/FlatDrawing.h"
#include "Gx/Device/GaussianBlur.h"
#include "Gx/Device/RenderMaterial.h"
#include "Gx/Device/TextureCache.h"
#include "Primitives/Projections.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <thread>

namespace UI::Gx {
namespace {

using namespace std::chrono_literals;

// The corners are in the order of a triangle strip: the second triangle reuses the two in the
// middle.
constexpr Vector3f UnitSquare[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
constexpr Color PureRed{255, 0, 0};
constexpr Color PureBlue{0, 0, 255};
constexpr Color PureGreen{0, 255, 0};
// As a clear colour this is zero in alpha too, and IsDrawn takes it for undrawn.
constexpr std::array<float, 4> Nothing{};

bool IsDrawn(const Vector4f& pixel) {
    return pixel.x + pixel.y + pixel.z > 0;
}

class RendererTest : public testing::Test {
protected:
    /// A pass that draws squares in pixels.
    CommandRecorder Begin(const OutputDescription& output) {
        CommandRecorder recorder(m_commands, output);
        // The projection spans the viewport and not the whole target, so the squares' coordinates
        // count from the viewport's upper left corner.
        recorder.SetView({}, PixelProjection(recorder.Viewport().Width, recorder.Viewport().Height));
        recorder.SetProgram(m_flat.Plain);
        recorder.SetVertexBuffer(m_square.Get());
        return recorder;
    }

    static void DrawSquare(CommandRecorder& recorder, float x, float y, float size, float depth = 0) {
        // The scaling comes first, so the offset stays in pixels. The other way round, a square of
        // size 3 at x = 1 would start at x = 3.
        recorder.SetObjectMatrix(Matrix4f::Scaling(size, size, 1) * Matrix4f::Translation(x, y, depth));
        recorder.Draw(Topologies::TriangleStrip, 4);
    }

    /// A full-screen program around a fragment shader of the test's own.
    Program FullScreenProgram(const std::string& body) {
        // Borrows the vertex shader of an existing pair. The body gets Result as its output at
        // location 0 and must not declare it again; failures to compile are reported under the
        // name TestFS.
        return {m_graphics.Resources().Shaders().Get("ScreenspaceVS", "GaussianBlurFS")->Vertex,
                {"TestFS", "#version 450 core\nlayout(location = 0) out vec4 Result;\n" + body}};
    }

    // May be called repeatedly, also with nothing new recorded: the command buffer goes on taking
    // passes after a submission.
    Tests::Picture Finish(const Texture& target, int slice = 0, int level = 0) {
        m_commands.Submit();
        return m_graphics.Read(target, slice, level);
    }

    Tests::Graphics m_graphics;
    // The members below are built from this reference and from m_graphics, so the order of
    // declaration matters.
    Renderer& m_renderer = m_graphics.Renderer();
    const FlatPrograms& m_flat = m_graphics.Resources().Shared<FlatPrograms>();
    Ref<VertexBuffer> m_square = m_renderer.CreateVertexBuffer(PositionLayout, UnitSquare, "Square");
    Ref<Texture> m_target = m_graphics.CreateTarget(16, 8);
    CommandBuffer m_commands = m_renderer.AcquireCommandBuffer();
};

TEST_F(RendererTest, RowZeroIsTheTopForDrawsViewportsScissorsAndReading) {
    CommandRecorder recorder = Begin({.Colors = {m_target.Get()}, .Viewport = PixelRectangle{8, 1, 8, 4}});
    // The scissor counts from the target's corner, not the viewport's. The square covers rows 1 to
    // 3 of the target, and the scissor ends before row 3, which leaves two rows.
    recorder.SetScissor(PixelRectangle{0, 0, 16, 3});
    SetDrawColor(recorder, {10, 128, 200});
    DrawSquare(recorder, 1, 0, 3);

    EXPECT_EQ(Finish(*m_target).Bounds(IsDrawn), (PixelRectangle{9, 1, 3, 2}));
    std::array<std::uint8_t, 4> bytes{};
    ASSERT_TRUE(m_renderer.ReadTexture(*m_target, std::as_writable_bytes(std::span(bytes)), {9, 1, 1, 1}));
    // The bytes come in the order blue, green, red, alpha.
    EXPECT_THAT(bytes, testing::ElementsAre(200, 128, 10, 255));
    // Column 16 is just past the right edge of a target 16 wide, and such a read is refused.
    EXPECT_FALSE(m_renderer.ReadTexture(*m_target, std::as_writable_bytes(std::span(bytes)), {16, 0, 1, 1}));
}

TEST_F(RendererTest, DepthModesAndBias) {
    const Ref<Texture> depth = m_graphics.CreateTarget(16, 8, TextureFormats::Depth32F);
    // Every case draws against a depth cleared to 0.5. At equal depth, a negative bias brings the
    // square nearer, so that Less passes, and a positive one pushes it back, so that LessOrEqual
    // fails.
    const struct {
        DepthModes Mode;
        float Depth, Bias;
        bool Passes;
    } cases[] = {{DepthModes::Less, 0.25f, 0, true},        {DepthModes::Less, 0.5f, 0, false},
                 {DepthModes::Less, 0.5f, -2, true},        {DepthModes::LessOrEqual, 0.5f, 0, true},
                 {DepthModes::LessOrEqual, 0.5f, 2, false}, {DepthModes::Always, 0.75f, 0, true}};
    for (const auto& test : cases) {
        CommandRecorder recorder =
            Begin({.Colors = {m_target.Get()}, .Depth = depth.Get(), .ClearColor = Nothing, .ClearDepth = 0.5f});
        recorder.SetDepthMode(test.Mode, true);
        recorder.SetDepthBias(test.Bias, 0);
        SetDrawColor(recorder, PureRed);
        DrawSquare(recorder, 0, 0, 4, test.Depth);

        EXPECT_EQ(IsDrawn(Finish(*m_target).At(1, 1)), test.Passes) << &test - cases;
        // A square that passes also writes its depth, and one that fails leaves 0.5. The bias
        // shifts the stored value by far less than the tolerance. The number in a failure message
        // is the index of the case.
        EXPECT_NEAR(m_graphics.Read(*depth).At(1, 1).x, test.Passes ? test.Depth : 0.5f, 1e-5f) << &test - cases;
    }
}

TEST_F(RendererTest, BlendsInEveryTarget) {
    const Ref<Texture> first = m_graphics.CreateTarget(2, 2, TextureFormats::Rgba32F);
    const Ref<Texture> second = m_graphics.CreateTarget(2, 2, TextureFormats::Rgba16F);
    const Program program =
        FullScreenProgram("layout(location = 1) out vec4 Other; void main() { Other = Result = vec4(2, 4, 8, 0.25); }");
    // The source is (2, 4, 8, 0.25) over (4, 4, 4, 0.5). Alpha weighs all four channels alike: red
    // gives 2 * 0.25 + 4 * 0.75 = 3.5 and alpha 0.25 * 0.25 + 0.5 * 0.75 = 0.4375. Additive sums
    // without weighing by alpha, and Multiply takes plain products. The float formats keep values
    // above 1 and hold these results exactly.
    const std::pair<BlendState, Vector4f> cases[] = {{Blends::Opaque, {2, 4, 8, 0.25f}},
                                                     {Blends::Alpha, {3.5f, 4, 5, 0.4375f}},
                                                     {Blends::Additive, {6, 8, 12, 0.75f}},
                                                     {Blends::Multiply, {8, 16, 32, 0.125f}}};
    for (const auto& [blend, expected] : cases) {
        CommandRecorder recorder(m_commands, {.Colors = {first.Get(), second.Get()}, .ClearColor = {{4, 4, 4, 0.5f}}});
        recorder.SetProgram(&program);
        recorder.SetBlendState(blend);
        recorder.DrawFullScreen();
        EXPECT_EQ(Finish(*first).At(1, 1), expected);
        EXPECT_EQ(Finish(*second).At(1, 1), expected);
    }
}

TEST_F(RendererTest, SortedListsMergeInterleavedDrawsAndKeepEachMatrix) {
    const Ref<VertexBuffer> other = m_renderer.CreateVertexBuffer(PositionLayout, UnitSquare, "Other");
    // The buffer changes after every second draw. Without options each of the 64 draws is a call
    // of its own; with the second option neighbours with the same buffer merge into 32 pairs; with
    // both, draws are also brought together across the list, leaving one call for each buffer.
    const std::pair<DrawListOptions, std::uint64_t> cases[] = {{{}, 64}, {{false, true}, 32}, {{true, true}, 2}};
    for (const auto& [options, drawCalls] : cases) {
        const std::uint64_t before = m_renderer.Counters().DrawCalls;
        CommandRecorder recorder = Begin({.Colors = {m_target.Get()}, .ClearColor = Nothing});
        recorder.NewDrawList(options);
        for (int index = 0; index < 64; ++index) {
            SetDrawColor(recorder, PureRed);
            recorder.SetVertexBuffer(index & 2 ? other.Get() : m_square.Get());
            // Columns 0, 2, ... 14 are used, so the squares never overlap and their order cannot
            // alter the picture. Had merged draws shared a matrix, fewer than 64 pixels would be
            // drawn.
            DrawSquare(recorder, index % 8 * 2, index / 8, 1);
        }
        const Tests::Picture picture = Finish(*m_target);
        EXPECT_EQ(picture.Count(IsDrawn), 64);
        EXPECT_EQ(picture.Bounds(IsDrawn), (PixelRectangle{0, 0, 15, 8}));
        EXPECT_EQ(m_renderer.Counters().DrawCalls - before, drawCalls);
    }
}

TEST_F(RendererTest, UploadsFallBetweenTheDrawsAroundThem) {
    const auto vertices =
        m_renderer.CreateVertexBuffer(sizeof(UnitSquare), PositionLayout, BufferUsages::Dynamic, UnitSquare, "Dynamic");
    // The draws start at index 1 and so skip the extra 0 in front; ignoring that start would give
    // other triangles.
    const auto indices = m_renderer.CreateIndexBuffer(std::array<std::uint32_t, 7>{0, 0, 1, 2, 2, 1, 3}, "Indices");
    const Vector3f moved[] = {{4, 0, 0}, {5, 0, 0}, {4, 1, 0}, {5, 1, 0}};

    CommandRecorder recorder = Begin({.Colors = {m_target.Get()}});
    recorder.NewDrawList({true, true});
    recorder.SetVertexBuffer(vertices.Get());
    SetDrawColor(recorder, PureRed);
    recorder.DrawIndexed(Topologies::TriangleList, *indices, 6, 1);
    // The upload sits between two draws that the list could otherwise merge. Done too early, it
    // would put both squares at x = 4; done too late, both would be at x = 0.
    recorder.SetVertexBufferData(*vertices, moved);
    recorder.DrawIndexed(Topologies::TriangleList, *indices, 6, 1);

    const Tests::Picture picture = Finish(*m_target);
    EXPECT_EQ(picture.ArgbAt(0, 0), PureRed.ToArgb());
    EXPECT_EQ(picture.ArgbAt(4, 0), PureRed.ToArgb());
}

TEST_F(RendererTest, ShadersSeeEveryKindOfResource) {
    using enum TextureKinds;
    // The meaning of layers depends on the kind: slices of an array, depth of a volume, whole
    // cubes of six faces in a cube array.
    const auto make = [&](TextureKinds kind, int layers, const std::vector<float>& texels) {
        return m_renderer.CreateTexture({kind, TextureFormats::R32F, 1, 1, layers}, texels, "Source");
    };
    const auto material = m_renderer.CreateMaterial({.Smoothness = 0.25f, .Picture = make(Single, 1, {7})}, "Material");
    const Ref<Texture> target = m_graphics.CreateTarget(2, 1, TextureFormats::Rgba32F);
    const Program program = FullScreenProgram(R"(
        layout(binding = 0) uniform sampler2DArray Layers;
        layout(binding = 1) uniform sampler3D Volume;
        layout(binding = 2) uniform samplerCubeArray Cubes;
        layout(binding = 15) uniform sampler2D Picture;
        layout(std140, binding = 8) uniform Material { vec4 Words[7]; };
        layout(std430, binding = 1) readonly buffer Storage { float Numbers[]; };
        void main() {
            if (gl_FragCoord.x < 1.0)
                Result = vec4(textureLod(Layers, vec3(0, 0, 1), 0).r, textureLod(Volume, vec3(0.5), 0).r,
                              textureLod(Cubes, vec4(0, -1, 0, 1), 0).r, Numbers[2]);
            else
                Result = vec4(textureLod(Picture, vec2(0), 0).r, Words[1].x, floatBitsToUint(Words[2].x), Words[3].x);
        })");

    CommandRecorder recorder(m_commands, {.Colors = {target.Get()}});
    recorder.SetProgram(&program);
    // The references returned by make end with their statements, before anything is submitted, so
    // the draw relies on the textures outliving them.
    recorder.SetTexture(0, make(Array, 3, {1, 2, 3}).Get());
    recorder.SetTexture(1, make(Volume, 2, {10, 20}).Get());
    recorder.SetTexture(2, make(CubeArray, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).Get(), Samplers::Nearest);
    recorder.SetStorage(1, std::array{5.0f, 6.0f, 70.0f});
    recorder.SetMaterial(material.Get());
    recorder.DrawFullScreen();

    // The left pixel has layer 1 of the array (2), the middle of the volume between 10 and 20
    // (15), face -Y of the second cube (6 + 3 = 9) and the third number in storage (70). The right
    // one has the picture's 7, then 1 - 0.25 = 0.75 from the smoothness; the word after that is
    // stored as an integer, hence the conversion in the shader.
    EXPECT_THAT(Finish(*target).Pixels, testing::ElementsAre(Vector4f{2, 15, 9, 70}, Vector4f{7, 0.75f, 1, 1}));
}

TEST_F(RendererTest, TexelsThatTheDeviceDrewReachAShaderAsConstants) {
    const auto layers = m_renderer.CreateTexture({TextureKinds::Array, TextureFormats::Rgba32F, 1, 1, 2}, {}, "Layers");
    for (const int layer : {0, 1}) {
        CommandRecorder recorder = Begin({.Colors = {layers.Get()}, .Layer = layer});
        SetDrawColor(recorder, layer == 0 ? PureRed : PureBlue);
        DrawSquare(recorder, 0, 0, 1);
    }
    // A texel of Rgba32F has the 16 bytes of a vec4 in a std140 block. The buffer holds the four
    // vectors that the block declares, though the two texels fill only the first two.
    const auto constants = m_renderer.CreateBuffer(4 * sizeof(Vector4f), BufferUsages::Static, {}, "Constants");
    CommandRecorder(m_commands, {}).CopyTexels(*layers, *constants);

    const Ref<Texture> target = m_graphics.CreateTarget(1, 1, TextureFormats::Rgba32F);
    const Program program = FullScreenProgram(R"(
        layout(std140, binding = 3) uniform Copied { vec4 Colors[4]; };
        void main() { Result = Colors[0] + 2.0 * Colors[1]; })");
    CommandRecorder recorder(m_commands, {.Colors = {target.Get()}});
    recorder.SetProgram(&program);
    recorder.SetConstantBuffer(ConstantSlots::SecondFragment, constants.Get());
    recorder.DrawFullScreen();
    // Red plus twice blue, alpha included, is (1, 0, 2, 3). The factor tells the layers apart:
    // swapped, they would give (2, 0, 1, 3).
    EXPECT_THAT(Finish(*target).Pixels, testing::ElementsAre(Vector4f{1, 0, 2, 3}));
}

TEST_F(RendererTest, MipmapsOfOneLayerLeaveTheOthersAlone) {
    const auto layers =
        m_renderer.CreateTexture({TextureKinds::Array, TextureFormats::Rg11B10F, 8, 8, 3, 4}, {}, "Array");
    for (const int layer : {1, 2}) {
        CommandRecorder recorder = Begin({.Colors = {layers.Get()}, .Layer = layer});
        SetDrawColor(recorder, PureRed);
        DrawSquare(recorder, 0, 0, 4);
        // An empty scissor lets nothing through, so the second square must leave no trace. It is
        // still set when the mipmaps are made, and must not cut them off.
        recorder.SetScissor(PixelRectangle{});
        DrawSquare(recorder, 4, 4, 4);
        if (layer == 2)
            recorder.GenerateMipmaps(*layers, layer);
    }

    EXPECT_EQ(Finish(*layers, 2, 1).Bounds(IsDrawn), (PixelRectangle{0, 0, 2, 2}));
    // The last level is a single texel, the mean of the layer: 16 red texels of 64 give 0.25.
    EXPECT_EQ(Finish(*layers, 2, 3).At(0, 0).x, 0.25f);
    EXPECT_EQ(Finish(*layers, 1, 0).Count(IsDrawn), 16);
    // Layer 1 was drawn just like layer 2 but got no mipmaps, so its last level must still be
    // empty.
    EXPECT_EQ(Finish(*layers, 1, 3).At(0, 0).x, 0);
    EXPECT_EQ(Finish(*layers, 0, 0).Count(IsDrawn), 0);
}

TEST_F(RendererTest, MipmapsOfAnAreaShrinkOnlyItAndCopiesTakeOneLevel) {
    const auto texture =
        m_renderer.CreateTexture({TextureKinds::Single, TextureFormats::Rgba32F, 16, 8, 1, 3}, {}, "Sheet");
    const auto isRed = [](const Vector4f& pixel) { return pixel.x > 0.5f; };
    const auto isGreen = [](const Vector4f& pixel) { return pixel.y > 0.5f; };
    {
        // Fills every level with green on the left half. The block ends this pass before the next
        // one starts on the same texture.
        CommandRecorder recorder = Begin({.Colors = {texture.Get()}, .ClearColor = Nothing});
        SetDrawColor(recorder, PureGreen);
        DrawSquare(recorder, 0, 0, 8);
        recorder.GenerateMipmaps(*texture);
    }
    // This clears the first level only, so the green in the smaller levels stays until something
    // overwrites it. Mipmaps of the whole texture would wipe it out, which is how the test sees
    // that just the area was done.
    CommandRecorder recorder = Begin({.Colors = {texture.Get()}, .ClearColor = Nothing});
    SetDrawColor(recorder, PureRed);
    DrawSquare(recorder, 8, 0, 4);
    recorder.GenerateMipmaps(*texture, 0, PixelRectangle{8, 0, 8, 8});
    const auto copied =
        m_renderer.CreateTexture({TextureKinds::Array, TextureFormats::Rgba32F, 8, 8, 2, 2}, {}, "Copied");
    // Areas and offsets are in texels of the level being copied. At level 1 the red square is at
    // (4, 0) and 2 wide, so the first copy puts it at the corner of layer 1, and the second at (2,
    // 2) of layer 0.
    recorder.CopyArea(*texture, {4, 0, 4, 4}, *copied, 1, 1);
    recorder.CopyArea(*texture, {4, 0, 2, 2}, *copied, 0, 1, {2, 2});

    const Tests::Picture half = Finish(*texture, 0, 1);
    EXPECT_EQ(half.Bounds(isRed), (PixelRectangle{4, 0, 2, 2}));
    EXPECT_EQ(half.Bounds(isGreen), (PixelRectangle{0, 0, 4, 4})); // From before, left as it was.
    const Tests::Picture quarter = Finish(*texture, 0, 2);
    // At level 2 the area covers columns 2 and 3, and the red square has shrunk to the single
    // texel (2, 0).
    EXPECT_EQ(quarter.At(2, 0).x, 1);
    EXPECT_EQ(quarter.At(3, 1).x, 0);
    const Tests::Picture copy = Finish(*copied, 1, 1);
    EXPECT_EQ(copy.Bounds(isRed), (PixelRectangle{0, 0, 2, 2}));
    EXPECT_EQ(copy.At(1, 1), half.At(5, 1));
    EXPECT_EQ(Finish(*copied, 0, 1).Bounds(isRed), (PixelRectangle{2, 2, 2, 2}));
}

TEST_F(RendererTest, ALayerOfACubeArrayIsOneFace) {
    const auto cubes = m_renderer.CreateTexture({TextureKinds::CubeArray, TextureFormats::Rg32F, 4, 4, 2}, {}, "Cubes");
    const Ref<Texture> depth = m_graphics.CreateTarget(4, 4, TextureFormats::Depth32F);
    // Layer 9 is face 3 of the second cube, as 9 = 6 + 3. The recorder is dropped at once: a pass
    // without draws still has to clear.
    Begin({.Colors = {cubes.Get()}, .Layer = 9, .Depth = depth.Get(), .ClearColor = {{20, 400}}, .ClearDepth = 1});
    for (int slice = 0; slice < 12; ++slice)
        EXPECT_EQ(Finish(*cubes, slice).At(3, 3).y, slice == 9 ? 400 : 0) << slice;
}

TEST_F(RendererTest, PickingWritesIdsAndMarksTexels) {
    const Ref<Texture> ids = m_graphics.CreateTarget(4, 4, TextureFormats::R32Unsigned);
    CommandRecorder recorder = Begin({.Colors = {ids.Get()}, .ClearColor = Nothing});
    recorder.SetProgram(m_flat.Pick);
    // The smallest id that does not fit in 16 bits.
    recorder.SetObjectId(65536);
    DrawSquare(recorder, 1, 2, 1);
    EXPECT_EQ(Finish(*ids).At(1, 2).x, 65536);

    const Ref<Texture> marks = m_graphics.CreateTarget(4, 4, TextureFormats::R32Unsigned);
    // This pass has no target at all, and its only result is what the shader writes to the bound
    // image. The viewport therefore has to be given.
    recorder = Begin({.Viewport = PixelRectangle{0, 0, 8, 8}});
    recorder.SetProgram(m_flat.RectanglePick);
    recorder.SetImage(marks.Get());
    // With 4 texels a row, id 6 belongs to texel (2, 1). Id 9 would be (1, 2), but its square lies
    // outside the 8 x 8 viewport and must leave no mark.
    recorder.SetObjectIdTexel(4, 6);
    DrawSquare(recorder, 5, 5, 2);
    recorder.SetObjectIdTexel(4, 9);
    DrawSquare(recorder, 9, 9, 2);
    EXPECT_EQ(Finish(*marks).Bounds(IsDrawn), (PixelRectangle{2, 1, 1, 1}));
}

TEST_F(RendererTest, WideLinesHaveTheirWidthAlsoWhenTheyPassTheCamera) {
    const Ref<Texture> target = m_graphics.CreateTarget(32, 32);
    // The line runs from 10 in front of the camera to 10 behind it, one unit below the eye, so the
    // part behind must be cut off before the division by depth.
    const Vector3f a{0, -1, -10}, b{0, -1, 10};
    CommandRecorder recorder(m_commands, {.Colors = {target.Get()}});
    recorder.SetView({}, PerspectiveProjection(std::numbers::pi_v<float> / 2, 1, 0.1f, 100));
    recorder.SetProgram(m_flat.WideLine);
    // Each vertex takes two positions, its own end and the opposite one, so these twelve make the
    // six vertices of two triangles.
    recorder.SetVertices(WideLineLayout, std::array{a, b, b, a, b, a, b, a, a, b, a, b});
    SetDrawColor(recorder, PureGreen);
    SetLineWidth(recorder, 4);
    recorder.Draw(Topologies::TriangleList, 6);

    // The far end lies 1.6 pixels below the middle, and its cap reaches 2 pixels further.
    const Tests::Picture picture = Finish(*target);
    // The cap starts at 16 + 1.6 - 2 = 15.6, past the centre of row 15, so row 16 is the first one
    // drawn. From there the line runs to the bottom edge, 4 pixels wide around the middle.
    EXPECT_EQ(picture.Bounds(IsDrawn), (PixelRectangle{14, 16, 4, 16}));
    EXPECT_EQ(picture.Count(IsDrawn), 4 * 16);
}

TEST_F(RendererTest, GaussianBlurSpreadsAPointAndKeepsItsSum) {
    std::vector<float> point(21 * 21);
    point[10 * 21 + 10] = 100;
    const TextureDescription single{.Format = TextureFormats::R32F, .Width = 21, .Height = 21};
    const auto target = m_renderer.CreateTexture({TextureKinds::Array, single.Format, 21, 21, 2}, {}, "Target");
    RenderGaussianBlur(m_commands, m_graphics.Resources(), *m_renderer.CreateTexture(single, point, "Source"),
                       *m_renderer.CreateTexture(single, {}, "Temporary"), *target, {.Radius = 5, .TargetLayer = 1});

    const Tests::Picture picture = Finish(*target, 1);
    EXPECT_NEAR(picture.Sum().x, 100, 0.1f);
    // A radius of 5 reaches 5 texels to each side of (10, 10), hence 11 x 11 from (5, 5).
    EXPECT_EQ(picture.Bounds([](const Vector4f& pixel) { return pixel.x > 0.01f; }), (PixelRectangle{5, 5, 11, 11}));
    // The standard deviation is half the radius: at a distance of 5 the weight is exp(-25 / (2 *
    // 2.5 * 2.5)) = exp(-2) of the middle's.
    EXPECT_NEAR(picture.At(15, 10).x / picture.At(10, 10).x, std::exp(-2.0f), 0.005f);
}

TEST_F(RendererTest, GaussianBlurOfAreasBlursEachAsATextureOfItsOwn) {
    // A slope with a bright corner beside a flat area, both blurred at once, against the slope blurred alone.
    constexpr int Size = 21;
    std::vector<float> slope(Size * Size);
    // The right half stays at 1000, far above the slope, so a blur that read across the border
    // would show clearly in both halves.
    std::vector<float> shared(2 * Size * Size, 1000);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            slope[y * Size + x] = static_cast<float>(x + 3 * y) + (x > 15 && y < 5 ? 500 : 0);
            shared[y * 2 * Size + x] = slope[y * Size + x];
        }
    }
    const TextureDescription single{.Format = TextureFormats::R32F, .Width = Size, .Height = Size};
    const auto alone = m_renderer.CreateTexture({TextureKinds::Array, single.Format, Size, Size, 2}, {}, "Alone");
    RenderGaussianBlur(m_commands, m_graphics.Resources(), *m_renderer.CreateTexture(single, slope, "Slope"),
                       *m_renderer.CreateTexture(single, {}, "Temporary"), *alone, {.Radius = 7, .TargetLayer = 1});
    const TextureDescription wide{.Format = TextureFormats::R32F, .Width = 2 * Size, .Height = Size};
    const auto together = m_renderer.CreateTexture(wide, shared, "Together");
    // The areas differ in radius as well, so each must be blurred with its own.
    const std::array<GaussianBlurArea, 2> areas{{{{0, 0, Size, Size}, 7}, {{Size, 0, Size, Size}, 3}}};
    // The result replaces the contents of the texture, with the temporary one in between; no
    // separate target is passed.
    RenderGaussianBlurOfAreas(m_commands, m_graphics.Resources(), *together,
                              *m_renderer.CreateTexture(wide, {}, "Shared Temporary"), areas);
    const auto copied = m_renderer.CreateTexture({TextureKinds::Array, single.Format, Size, Size, 2}, {}, "Copied");
    CommandRecorder(m_commands, {.Colors = {together.Get()}}).CopyArea(*together, areas[0].Area, *copied, 1);

    // This submits everything recorded above, both blurs and the copy, so plain reads are enough
    // for the other two.
    const Tests::Picture expected = Finish(*alone, 1);
    const Tests::Picture blurred = m_graphics.Read(*together);
    const Tests::Picture copy = m_graphics.Read(*copied, 1);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            ASSERT_NEAR(blurred.At(x, y).x, expected.At(x, y).x, 0.01f) << x << ", " << y;
            ASSERT_EQ(copy.At(x, y).x, blurred.At(x, y).x) << x << ", " << y;
            ASSERT_NEAR(blurred.At(Size + x, y).x, 1000, 0.01f) << x << ", " << y;
        }
    }
}

TEST_F(RendererTest, AClearOfTheViewportKeepsTheRest) {
    CommandRecorder(m_commands, {.Colors = {m_target.Get()}, .ClearColor = std::array{0.0f, 0.0f, 1.0f, 1.0f}});
    CommandRecorder(m_commands, {.Colors = {m_target.Get()},
                                 .ClearColor = std::array{1.0f, 0.0f, 0.0f, 1.0f},
                                 .Viewport = PixelRectangle{2, 1, 3, 4},
                                 .ClearsViewportOnly = true});
    const Tests::Picture picture = Finish(*m_target);
    EXPECT_EQ(picture.Bounds([](const Vector4f& pixel) { return pixel.x > 0.5f; }), (PixelRectangle{2, 1, 3, 4}));
    // Blue must survive everywhere but in the 3 x 4 viewport, which leaves 128 - 12 = 116 pixels.
    EXPECT_EQ(picture.Count([](const Vector4f& pixel) { return pixel.z > 0.5f; }), 16 * 8 - 3 * 4);
}

TEST_F(RendererTest, FailuresAreReportedOnceByNameAndSpoilNothingElse) {
    const auto lastFailure = [this] { return m_renderer.LastFailure().ToUtf8(); };
    // The four are the texture that is too wide, the one with 4 bytes of data for 2 x 2 texels,
    // the missing shader and the broken program. The broken program is used twice below but
    // reported once.
    m_graphics.ExpectFailures(4);
    EXPECT_FALSE(m_renderer.CreateTexture({.Width = 1 << 20, .Height = 1}, {}, "Too Wide"));
    EXPECT_THAT(lastFailure(), testing::HasSubstr("Too Wide"));
    EXPECT_FALSE(m_renderer.CreateTexture({.Width = 2, .Height = 2}, std::uint32_t{}, "Too Short"));
    EXPECT_FALSE(m_renderer.Prepare(*ShaderCache().Get("ScreenspaceVS", "MissingFS")));
    EXPECT_THAT(lastFailure(), testing::HasSubstr("MissingFS"));

    const Program broken = FullScreenProgram("void main() { Result = unknown; }");
    CommandRecorder recorder = Begin({.Colors = {m_target.Get()}});
    SetDrawColor(recorder, PureRed);
    // The good program comes between two uses of the broken one, so its 2 x 2 square shows that a
    // failed draw is skipped without harming the next.
    for (const Program* program : {&broken, m_flat.Plain, &broken}) {
        recorder.SetProgram(program);
        DrawSquare(recorder, 0, 0, 2);
    }
    EXPECT_EQ(Finish(*m_target).Count(IsDrawn), 4);
    EXPECT_THAT(lastFailure(), testing::AllOf(testing::HasSubstr("TestFS"), testing::HasSubstr("unknown")));
    EXPECT_TRUE(m_renderer.IsUsable());
}

TEST(ResourceRelease, WaitsForOpenCommandBuffersAndWorksFromAnyThread) {
    Tests::Graphics graphics;
    Renderer& renderer = graphics.Renderer();
    Ref<Texture> texture = graphics.CreateTarget(4, 4);
    // Optional so that the command buffer can be destroyed in the middle of the test, which is the
    // event that the release waits for.
    std::optional commands = renderer.AcquireCommandBuffer();
    const std::uint64_t before = renderer.Counters().ObjectsReleased;

    CommandRecorder(*commands, {.Colors = {texture.Get()}, .ClearColor = Nothing}).End();
    // Drops the last reference held here on another thread. The join makes sure that it is gone
    // before the counters are checked.
    std::thread([&texture] { texture = nullptr; }).join();
    // Submitting another command buffer must not release the texture while the older one that used
    // it exists, and neither does submitting that one.
    renderer.AcquireCommandBuffer().Submit();
    commands->Submit();
    EXPECT_EQ(renderer.Counters().ObjectsReleased, before);

    commands.reset();
    EXPECT_EQ(renderer.Counters().ObjectsReleased, before + 1);
}

TEST(ResourceRelease, TheDeviceMemoryCountsEveryLevelLayerAndBufferUntilTheyAreDeleted) {
    Tests::Graphics graphics;
    Renderer& renderer = graphics.Renderer();
    const std::scoped_lock lock(graphics.Resources().Lock());
    const std::uint64_t before = renderer.Counters().DeviceBytes;
    // Starts the peak afresh from the present use, as otherwise an earlier, higher one could hide
    // what this test allocates.
    renderer.ResetPeakDeviceBytes();

    // 8 bytes a texel over 64 x 32, 32 x 16, 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1, in each of three layers.
    Ref<Texture> mipmapped = renderer.CreateTexture({.Kind = TextureKinds::Array,
                                                     .Format = TextureFormats::Rgba16F,
                                                     .Width = 64,
                                                     .Height = 32,
                                                     .Layers = 3,
                                                     .MipLevels = TextureDescription::FullMipChain},
                                                    {}, "Mipmapped");
    Ref<DeviceBuffer> buffer = renderer.CreateBuffer(1000, BufferUsages::Static, {}, "Buffer");
    // The levels add up to 2048 + 512 + 128 + 32 + 8 + 2 + 1 = 2731 texels a layer.
    EXPECT_EQ(renderer.Counters().DeviceBytes - before, 8u * 2731 * 3 + 1000);

    mipmapped = nullptr;
    // Dropping a reference does not delete at once, so an empty command buffer is put through
    // before the bytes are compared.
    renderer.AcquireCommandBuffer().Submit();
    EXPECT_EQ(renderer.Counters().DeviceBytes - before, 1000u);
    buffer = nullptr;
    renderer.AcquireCommandBuffer().Submit();
    EXPECT_EQ(renderer.Counters().DeviceBytes, before);
    // The peak keeps the highest sum although both resources are gone by now.
    EXPECT_EQ(renderer.Counters().PeakDeviceBytes - before, 8u * 2731 * 3 + 1000);
}

TEST(RenderLocking, ThreadsTakeTurnsWithTheDevice) {
    const Tests::Graphics graphics(Tests::Graphics::Locking::Free);
    const auto work = [&graphics](float value) {
        for (int round = 0; round < 20; ++round) {
            // Held for the whole round, from creation to reading. Declared first, it is also
            // released last, after the target and the commands have been destroyed under it.
            const std::scoped_lock lock(graphics.Resources().Lock());
            const Ref<Texture> target = graphics.CreateTarget(4, 4, TextureFormats::R32F);
            CommandBuffer commands = graphics.Renderer().AcquireCommandBuffer();
            CommandRecorder(commands, {.Colors = {target.Get()}, .ClearColor = {{value}}}).End();
            commands.Submit();
            EXPECT_EQ(graphics.Read(*target).At(3, 3).x, value);
        }
    };
    // Both threads join when these go out of scope, before work and graphics are destroyed. The
    // values differ so that a mix-up between the threads would show.
    const std::jthread first(work, 1.0f), second(work, 2.0f);
}

TEST(TextureCaching, UploadsOnlyChangesAndExpiresOneTextureAtATime) {
    Tests::Graphics graphics;
    Tests::SteppedClock clock;
    const RenderCounters& counters = graphics.Renderer().Counters();
    TextureCache cache(graphics.Renderer(), "Cache");
    const Ref<Image> image = Image::Create(2, 2, true), second = Image::Create(2, 2, true);

    // Holding both textures keeps them alive after the cache drops them, so a new texture cannot
    // take the same address and pass for the old one in countKept.
    const Ref<Texture> texture = cache.GetImageTexture(*image);
    const Ref<Texture> secondTexture = cache.GetImageTexture(*second);
    const std::uint64_t uploads = counters.TextureUploads;
    // Changing pixels alone goes unnoticed: the cache uploads again only after the image's
    // revision has moved on.
    image->Pixels()[Image::Red] = 255;
    EXPECT_EQ(cache.GetImageTexture(*image), texture);
    EXPECT_EQ(counters.TextureUploads, uploads);

    image->IncrementRevision();
    EXPECT_EQ(cache.GetImageTexture(*image), texture);
    // Alpha is 0 because red is the only byte that was ever set.
    EXPECT_EQ(graphics.Read(*texture).ArgbAt(0, 0), 0x00FF0000u);

    // Looking a texture up counts as using it, so each call also restarts the time for both; one
    // that was dropped is created anew and no longer matches.
    const auto countKept = [&] {
        return (cache.GetImageTexture(*image) == texture) + (cache.GetImageTexture(*second) == secondTexture);
    };
    clock.Step(20000ms);
    cache.ReleaseExpired();
    EXPECT_EQ(countKept(), 2);
    // At exactly 20 seconds both were kept; one millisecond more makes both due, yet a single call
    // lets go of just one.
    clock.Step(20001ms);
    cache.ReleaseExpired();
    EXPECT_EQ(countKept(), 1);

    const Uuid stream = Uuid::Create();
    cache.GetStreamingTexture(stream, 1, *image);
    // The key and the number are the same as before, but the size is not, so the texture of 2 x 2
    // cannot be used again.
    EXPECT_EQ(cache.GetStreamingTexture(stream, 1, *Image::Create(5, 3, false))->Width(), 5);
}

} // namespace
} // namespace UI::Gx
