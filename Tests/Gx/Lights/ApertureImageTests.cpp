#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Gx/Device/TextureCache.h"
#include "Gx/Lights/Beams/LightBeamInstance.h"
#include "Gx/Lights/Beams/LightBeamTextureRenderer.h"
#include "Tests/Support/Graphics/Graphics.h"

#include <gtest/gtest.h>

namespace UI::Gx {
namespace {

using Model::Base::ApertureTypes;
using Aperture = LightBeam::ApertureConfiguration;

/// Draws the images of beams that are made up here, without a fixture.
class ApertureImageTest : public testing::Test {
protected:
    struct Painted {
        Tests::Picture Image;
        int Resolution;
    };

    /// The aperture image of a beam, with the cells' colours and the parameters that `edit` sets.
    Painted Paint(LightBeam& beam, const std::function<void(BeamParameters&)>& edit = {}) {
        if (edit)
            beam.EditState([&](LightBeam::State& state) { edit(state.Parameters); });
        LightBeamInstance instance(beam);
        LightBeam::State scratch;
        instance.SnapshotBeam(scratch);
        instance.UpdateBeamState(false);

        const Ref<Texture> target =
            graphics.CreateTarget(instance.Resolution, instance.Resolution, TextureFormats::Rgba32F);
        CommandBuffer buffer = graphics.Renderer().AcquireCommandBuffer();
        painter.RenderApertureImage(buffer, instance, *target, 0);
        painter.Flush(buffer);
        buffer.Submit();
        return {graphics.Read(*target), instance.Resolution};
    }

    /// The merged image of a beam of many apertures: what its lens and the haze show of it from afar.
    Vector3f PaintMerged(LightBeam& beam, const std::function<void(BeamParameters&)>& edit) {
        beam.EditState([&](LightBeam::State& state) { edit(state.Parameters); });
        LightBeamInstance instance(beam);
        LightBeam::State scratch;
        instance.SnapshotBeam(scratch);
        instance.UpdateBeamState(false);

        const Ref<Texture> target = graphics.CreateTarget(16, 16, TextureFormats::Rgba32F);
        CommandBuffer buffer = graphics.Renderer().AcquireCommandBuffer();
        painter.RenderMergedImage(buffer, instance, *target);
        painter.Flush(buffer);
        buffer.Submit();
        return graphics.Read(*target).At(8, 8).Xyz();
    }

    static float Lit(const Tests::Picture& image) { return image.Sum().y / (image.Width * image.Height); }

    Tests::Graphics graphics;
    TextureCache textures{graphics.Renderer(), "Aperture Test Textures"};
    LightBeamTextureRenderer painter{graphics.Resources(), textures};
};

/// The share of the image that an opening covers is its area over the square of the aperture field.
TEST_F(ApertureImageTest, EachShapeCoversItsAreaOfTheField) {
    using enum ApertureTypes;
    const float pi = Core::Types::Pi;
    struct Case {
        const char* Name;
        ApertureTypes Type;
        Aperture Opening;
        float Share;
    };
    const std::array cases{
        Case{"Disc", Spot, {.DimA = 0.1f}, pi / 4},
        Case{"Rectangle", Projector, {.DimA = 0.1f, .DimB = 0.05f}, 0.5f},
        Case{"Ring", RingWash, {.DimA = 0.05f, .DimB = 0.1f, .DimC = 0, .DimD = 360}, pi / 4 * 0.75f},
        Case{"Quarter", RingFresnel, {.DimA = 0.05f, .DimB = 0.1f, .DimC = 0, .DimD = 90}, pi / 16 * 0.75f},
        Case{"Half", RingWash, {.DimA = 0, .DimB = 0.1f, .DimC = 45, .DimD = 225}, pi / 8},
        Case{"MoreThanAround", RingWash, {.DimA = 0.05f, .DimB = 0.1f, .DimC = -90, .DimD = 450}, pi / 4 * 0.75f},
    };
    for (const Case& each : cases) {
        LightBeam beam(each.Type, {each.Opening}, LightBeam::LightKinds::Light, 1, true);
        const Tests::Picture image = Paint(beam).Image;
        image.Save(std::string("Aperture") + each.Name);
        EXPECT_NEAR(Lit(image), each.Share, 0.01f) << each.Name;
    }

    // A sector from 0 to 90 degrees lies in the quarter where an opening centred at positive x and y does.
    const auto quarterOf = [&](ApertureTypes type, const Aperture& opening) {
        LightBeam beam(type, {opening}, LightBeam::LightKinds::Light, 1, true);
        const Tests::Picture image = Paint(beam).Image;
        return image.Bounds([](const Vector4f& pixel) { return pixel.y > 0.5f; });
    };
    const Support::PixelRectangle sector =
        quarterOf(ApertureTypes::RingWash, {.DimA = 0, .DimB = 0.1f, .DimC = 0, .DimD = 90});
    const Support::PixelRectangle square =
        quarterOf(ApertureTypes::Projector, {.CenterX = 0.025f, .CenterY = 0.025f, .DimA = 0.05f, .DimB = 0.05f});
    EXPECT_NEAR(sector.Left, square.Left, 2);
    EXPECT_NEAR(sector.Top, square.Top, 2);
    EXPECT_NEAR(sector.Width, square.Width, 2);
    EXPECT_NEAR(sector.Height, square.Height, 2);
}

TEST_F(ApertureImageTest, BladesCutInFromTheirSidesAndTurn) {
    LightBeam square(ApertureTypes::Projector, {{.DimA = 0.1f, .DimB = 0.1f}}, LightBeam::LightKinds::Light, 1, true);
    const auto paint = [&](float rotation, float angle) {
        return Paint(square, [&](BeamParameters& parameters) {
            parameters.FramingInsertions = {0.5f, 0, 0, 0};
            parameters.FramingAngles = {angle, 0, 0, 0};
            parameters.FramingRotation = rotation;
        });
    };
    const auto isDark = [](const Vector4f& pixel) { return pixel.y < 0.5f; };

    // Half way to the centre, the top blade covers a quarter of the field; turned by a quarter, it covers a side.
    const auto [top, resolution] = paint(0, 0);
    EXPECT_NEAR(Lit(top), 0.75f, 0.01f);
    EXPECT_EQ(top.Bounds(isDark), (Support::PixelRectangle{0, 0, resolution, resolution / 4}));
    const Support::PixelRectangle side = paint(90, 0).Image.Bounds(isDark);
    EXPECT_EQ(side.Width, resolution / 4);
    EXPECT_EQ(side.Height, resolution);
    EXPECT_TRUE(side.Left == 0 || side.Right() == resolution) << side.Left;

    // A blade turned about the middle of its edge one way is the mirror image of the blade turned the other way.
    const Tests::Picture one = paint(0, 20).Image;
    const Tests::Picture other = paint(0, -20).Image;
    EXPECT_GT(one.Count(isDark), top.Count(isDark) / 2);
    int mismatches = 0;
    for (int y = 0; y < resolution; ++y) {
        for (int x = 0; x < resolution; ++x)
            mismatches += isDark(one.At(x, y)) != isDark(other.At(resolution - 1 - x, y));
    }
    EXPECT_LE(mismatches, resolution / 8);
}

TEST_F(ApertureImageTest, AStripIsARowOfCellsWithGapsBetween) {
    // Ten cells of 1 cm, each lit over half its width.
    LightBeam strip(ApertureTypes::Strip, {{.DimA = 0.1f, .DimB = 0.02f, .DimC = 0.01f, .DimD = 0.005f}},
                    LightBeam::LightKinds::Light, 1, true);
    const auto [image, resolution] = Paint(strip);
    image.Save("ApertureStrip");
    EXPECT_NEAR(Lit(image), 0.1f * 0.02f * 0.5f / (0.1f * 0.1f), 0.005f);
    int runs = 0;
    for (int x = 1; x < resolution; ++x)
        runs += image.At(x, resolution / 2).y > 0.5f && image.At(x - 1, resolution / 2).y <= 0.5f;
    EXPECT_EQ(runs, 10);

    // Without a cell width it is one plain rectangle.
    LightBeam plain(ApertureTypes::Strip, {{.DimA = 0.1f, .DimB = 0.02f}}, LightBeam::LightKinds::Light, 1, true);
    EXPECT_NEAR(Lit(Paint(plain).Image), 0.2f, 0.005f);
}

TEST_F(ApertureImageTest, AnOpeningNarrowerThanATexelKeepsOneTexel) {
    // A slit of a hundredth of a texel beside a square of a fifth of the field.
    LightBeam beam(
        ApertureTypes::Projector,
        {{.CenterX = -0.04f, .DimA = 0.02f, .DimB = 0.02f}, {.CenterX = 0.04f, .DimA = 0.000002f, .DimB = 0.02f}},
        LightBeam::LightKinds::Light, 1, true);
    const auto [image, resolution] = Paint(beam);
    ASSERT_EQ(resolution, 512);
    const float slit = image.Sum({resolution / 2, 0, resolution / 2, resolution}).y;
    EXPECT_NEAR(slit, 1.01f * 0.2f * resolution, 2);
}

TEST_F(ApertureImageTest, EachOpeningShowsTheColourOfItsCell) {
    const Vector3f red(1, 0, 0);
    const Vector3f blue(0, 0, 1);
    const auto colour = [&](BeamParameters& parameters) {
        parameters.CellColorCount = 2;
        parameters.CellColors[0] = red;
        parameters.CellColors[1] = blue;
    };
    // Cells 0, 1 and 2 side by side, and one beyond the cells that have been written.
    std::vector<Aperture> row;
    for (const std::uint16_t cell : {0, 1, 2, 3})
        row.push_back({.CenterX = -0.075f + 0.05f * cell, .DimA = 0.05f, .DimB = 0.05f, .Cell = cell});
    LightBeam beam(ApertureTypes::Projector, row, LightBeam::LightKinds::Light, 1, true);
    const auto [image, resolution] = Paint(beam, colour);
    image.Save("ApertureCells");
    const int quarter = resolution / 4;
    const std::array expected{red, red, blue, Vector3f(1, 1, 1)};
    for (int cell = 0; cell < 4; ++cell) {
        const Vector3f seen = image.At(quarter * cell + quarter / 2, resolution / 2).Xyz();
        EXPECT_NEAR((seen - expected[cell]).Length(), 0, 0.01f) << "cell " << cell;
    }
}

/// A picture that is red on the left and blue on the right, in blue, green, red and alpha bytes.
Ref<Image> RedAndBluePicture() {
    const Ref<Image> picture = Image::Create(4, 2, false);
    for (int y = 0; y < 2; ++y) {
        const std::span<std::uint8_t> row = picture->Row(y);
        for (int x = 0; x < 4; ++x)
            std::ranges::copy(x < 2 ? std::array<std::uint8_t, 4>{0, 0, 255, 255}
                                    : std::array<std::uint8_t, 4>{255, 0, 0, 255},
                              row.begin() + x * Image::BytesPerPixel);
    }
    return picture;
}

TEST_F(ApertureImageTest, ADisplayShowsItsSegmentOfThePicture) {
    const Ref<Image> picture = RedAndBluePicture();
    LightBeam display(ApertureTypes::Projector, {{.DimA = 0.2f, .DimB = 0.2f}}, LightBeam::LightKinds::VideoDisplay, 2,
                      false);
    display.SetMediaSources(picture, nullptr);

    enum class Seen { Red, Blue, White };
    const auto seen = [](const Vector4f& pixel) {
        return pixel.Xyz().MinComponent() > 0.9f ? Seen::White : pixel.x > pixel.z ? Seen::Red : Seen::Blue;
    };
    struct Case {
        const char* Name;
        BeamParameters::Projection Segment;
        std::array<Seen, 2> Halves; ///< Left and right.
    };
    // The picture's right edge lies at 1 - 2 k0, its left edge 2 k2 further left.
    const std::array cases{
        Case{"Whole", {.SegmentHorizontal = 0, .ScaleHorizontal = 1}, {Seen::Red, Seen::Blue}},
        Case{"RightHalf", {.SegmentHorizontal = 0, .ScaleHorizontal = 2}, {Seen::Blue, Seen::Blue}},
        Case{"LeftHalf", {.SegmentHorizontal = -1, .ScaleHorizontal = 2}, {Seen::Red, Seen::Red}},
        Case{"Beside", {.SegmentHorizontal = 0.5f, .ScaleHorizontal = 1}, {Seen::Blue, Seen::White}},
    };
    for (const Case& each : cases) {
        const auto [image, resolution] =
            Paint(display, [&](BeamParameters& parameters) { parameters.ProjectionValues = each.Segment; });
        image.Save(std::string("Display") + each.Name);
        EXPECT_EQ(seen(image.At(resolution / 4, resolution / 2)), each.Halves[0]) << each.Name;
        EXPECT_EQ(seen(image.At(resolution * 3 / 4, resolution / 2)), each.Halves[1]) << each.Name;
    }
}

/// Images that wait together each come out as if drawn alone, in their own layers with their mip levels: shapes, one
/// with frost, which has passes of its own, one that is lit up to its edges beside the others, a display's picture and
/// the merged image of a beam of two coloured cells.
TEST_F(ApertureImageTest, ImagesThatWaitTogetherComeOutAsEachAlone) {
    constexpr int Size = 128;
    constexpr int Levels = 3;
    LightBeam disc(ApertureTypes::Spot, {{.DimA = 0.1f}}, LightBeam::LightKinds::Light, 1, true);
    LightBeam square(ApertureTypes::Projector, {{.DimA = 0.1f, .DimB = 0.1f}}, LightBeam::LightKinds::Light, 1, true);
    LightBeam frosted(ApertureTypes::Spot, {{.DimA = 0.1f}}, LightBeam::LightKinds::Light, 1, true);
    frosted.EditState([](LightBeam::State& state) { state.Parameters.Focus = 0.5f; });
    LightBeam display(ApertureTypes::Projector, {{.DimA = 0.2f, .DimB = 0.2f}}, LightBeam::LightKinds::VideoDisplay, 2,
                      false);
    display.SetMediaSources(RedAndBluePicture(), nullptr);
    display.EditState([](LightBeam::State& state) { state.Parameters.ProjectionValues = {.ScaleHorizontal = 1}; });
    LightBeam cells(ApertureTypes::Projector,
                    {{.CenterX = -0.025f, .DimA = 0.05f, .DimB = 0.05f, .Cell = 1},
                     {.CenterX = 0.025f, .DimA = 0.05f, .DimB = 0.05f, .Cell = 2}},
                    LightBeam::LightKinds::Light, 1, true);
    cells.EditState([](LightBeam::State& state) {
        state.Parameters.CellColorCount = 2;
        state.Parameters.CellColors[0] = {1, 0, 0};
        state.Parameters.CellColors[1] = {0, 0, 1};
    });

    struct Entry {
        std::unique_ptr<LightBeamInstance> Instance;
        bool IsMerged = false;
    };
    std::vector<Entry> entries;
    for (const auto& [beam, isMerged] : {std::pair{&disc, false},
                                         {&square, false},
                                         {&frosted, false},
                                         {&display, false},
                                         {&cells, true},
                                         {&cells, false}}) {
        entries.push_back({std::make_unique<LightBeamInstance>(*beam), isMerged});
        LightBeam::State scratch;
        entries.back().Instance->SnapshotBeam(scratch);
        entries.back().Instance->UpdateBeamState(false);
    }
    ASSERT_EQ(entries[2].Instance->Resolution, Size) << "The frost's passes are as wide as the layers";
    const auto paint = [&](std::span<const Entry> images) {
        const Ref<Texture> layers = graphics.Renderer().CreateTexture(
            {TextureKinds::Array, TextureFormats::Rgba32F, Size, Size, static_cast<int>(images.size()), Levels}, {},
            "Aperture Test Layers");
        CommandBuffer buffer = graphics.Renderer().AcquireCommandBuffer();
        for (std::size_t layer = 0; layer < images.size(); ++layer) {
            LightBeamInstance& instance = *images[layer].Instance;
            instance.Layer = static_cast<int>(layer);
            if (images[layer].IsMerged)
                painter.RenderMergedImage(buffer, instance, *layers);
            else
                painter.RenderApertureImage(buffer, instance, *layers, instance.Layer);
        }
        painter.Flush(buffer);
        buffer.Submit();
        return layers;
    };

    const Ref<Texture> together = paint(entries);
    for (std::size_t layer = 0; layer < entries.size(); ++layer) {
        const Ref<Texture> alone = paint(std::span(entries).subspan(layer, 1));
        for (int level = 0; level < Levels; ++level) {
            const Tests::Picture expected = graphics.Read(*alone, 0, level);
            const Tests::Picture seen = graphics.Read(*together, static_cast<int>(layer), level);
            ASSERT_EQ(seen.Width, Size >> level);
            EXPECT_EQ(seen.Pixels, expected.Pixels) << "layer " << layer << ", level " << level;
        }
    }

    // Each level halves the one above it, and the frost has softened the disc's rim.
    const Tests::Picture top = graphics.Read(*together, 0, 0);
    const Tests::Picture half = graphics.Read(*together, 0, 1);
    for (const auto& [x, y] : {std::pair{32, 32}, {20, 41}, {63, 17}}) {
        const float mean = (top.At(2 * x, 2 * y).y + top.At(2 * x + 1, 2 * y).y + top.At(2 * x, 2 * y + 1).y +
                            top.At(2 * x + 1, 2 * y + 1).y) /
                           4;
        EXPECT_NEAR(half.At(x, y).y, mean, 1e-5f) << x << ", " << y;
    }
    const auto rim = [](const Tests::Picture& image) {
        return image.Count([](const Vector4f& pixel) { return pixel.y > 0.05f && pixel.y < 0.95f; });
    };
    EXPECT_GT(rim(graphics.Read(*together, 2, 0)), 2 * rim(top));

    // The display shows its picture, in the working colours, the merged image the cells' mean colour, and the cells
    // each their own.
    const Tests::Picture shown = graphics.Read(*together, 3, 0);
    EXPECT_GT(shown.At(Size / 4, Size / 2).x, 10 * shown.At(Size / 4, Size / 2).z);
    EXPECT_GT(shown.At(Size * 3 / 4, Size / 2).z, 10 * shown.At(Size * 3 / 4, Size / 2).x);
    const auto near = [](const Vector4f& pixel, const Vector3f& colour) {
        return (pixel.Xyz() - colour).Length() < 0.02f;
    };
    EXPECT_TRUE(near(graphics.Read(*together, 4, 0).At(Size / 2, Size / 2), {0.5f, 0, 0.5f}));
    const Tests::Picture split = graphics.Read(*together, 5, 0);
    EXPECT_GT(split.At(Size / 4, Size / 2).x, 0.9f);
    EXPECT_GT(split.At(Size * 3 / 4, Size / 2).z, 0.9f);
}

TEST(BeamCells, ACellBeyondTheLastIsDarkAndCellZeroIsCellOne) {
    for (const auto& [cell, isLit] : {std::pair<std::uint16_t, bool>{0, true}, {1, true}, {512, true}, {513, false}}) {
        LightBeam beam(ApertureTypes::Spot, {{.DimA = 0.1f, .Cell = cell}}, LightBeam::LightKinds::Light, 1, true);
        beam.EditState([](LightBeam::State& state) {
            for (auto* end : {&state.Parameters.WideImage, &state.Parameters.NarrowImage}) {
                end->BeamAngle = end->SpillAngle = 20;
                end->Lumen = 1000;
            }
            state.Parameters.CellColorCount = 512;
            state.Parameters.CellColors.fill({0, 0, 0});
            state.Parameters.CellColors[0] = state.Parameters.CellColors[511] = {1, 1, 1};
        });
        LightBeamInstance instance(beam);
        LightBeam::State scratch;
        instance.SnapshotBeam(scratch);
        instance.UpdateBeamState(false);
        EXPECT_EQ(instance.MakeRecord(1).IsLit != 0, isLit) << cell;
    }
}

TEST_F(ApertureImageTest, TheMergedImageIsTheMeanColourWeightedByArea) {
    // A big red opening of cell 0, which stands for cell 1, and a small blue one of a third of its area.
    LightBeam beam(ApertureTypes::Projector,
                   {{.CenterX = -0.02f, .DimA = 0.06f, .DimB = 0.06f, .Cell = 0},
                    {.CenterX = 0.04f, .DimA = 0.02f, .DimB = 0.06f, .Cell = 2}},
                   LightBeam::LightKinds::Light, 1, true);
    const Vector3f mean = PaintMerged(beam, [](BeamParameters& parameters) {
        parameters.CellColorCount = 2;
        parameters.CellColors[0] = {1, 0, 0};
        parameters.CellColors[1] = {0, 0, 1};
    });
    EXPECT_NEAR(mean.x, 0.75f, 0.01f);
    EXPECT_NEAR(mean.y, 0, 0.01f);
    EXPECT_NEAR(mean.z, 0.25f, 0.01f);

    // A colour filter in a slot tints the whole of it.
    const Vector3f filtered = PaintMerged(beam, [](BeamParameters& parameters) {
        parameters.SlotFrames[0].Kind = SlotFrame::Kinds::Filter;
        parameters.SlotFrames[0].FilterColor = {0.5f, 1, 1};
    });
    EXPECT_NEAR(filtered.x, 0.375f, 0.01f);
    EXPECT_NEAR(filtered.z, 0.25f, 0.01f);
}

} // namespace
} // namespace UI::Gx
