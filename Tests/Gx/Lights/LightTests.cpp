/*
 * Checks how lights are sorted into screen tiles and depth slices, how a beam's cone follows from
 * its angle and lens, and which distances the shadow maps hold. The tile tests cull random beams
 * into lists, then compare those lists with points or pixels whose tile is worked out by hand.
 * That arithmetic repeats the grid's layout of 16 columns, 8 rows and logarithmic slices, so a
 * change to the layout has to be made here too. The shadow test records its maps, flushes, submits
 * and then reads the textures back.
 */
#include "Core/Types/Angles.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Lights/Beams/BeamGeometry.h"
#include "Gx/Lights/Culling/LightTileGrid.h"
#include "Gx/Lights/Shadows/ShadowMapRenderer.h"
#include "Primitives/Projections.h"
#include "Tests/Support/Graphics/Graphics.h"

#include <gmock/gmock.h>

#include <numbers>

#include <random>

namespace UI::Gx {
namespace {

const Matrix4f Perspective = PerspectiveProjection(Core::Types::ToRadians(45), 16.0f / 9, 0.1f, 2000);

/// A beam placed, turned and opened at random, its angle within `spread` degrees of `angle`, and the record that the
/// tiles cull it by.
struct RandomBeam {
    // `any` has to return numbers from -1 to 1. An angle of 31 with a spread of 30 then gives
    // beams of 1 to 61 degrees.
    template <typename Any>
    RandomBeam(Any& any, float angle, float spread)
        : Geometry({.Transform = Matrix4f::RotationEuler(Vector3f{any(), any(), any()} * 3) *
                                 Matrix4f::Translation(Vector3f{any(), any(), any()} * 8),
                    .Angle = angle + spread * any(),
                    .ApertureExtent = 0.1f}) {
        const Matrix4f toClip = Geometry.View * Geometry.Projection;
        Record = {.Apex = Geometry.Cone.Apex,
                  .LensCenter = Geometry.LensCenter,
                  .Length = Geometry.Length,
                  .Direction = Geometry.Cone.Direction,
                  .ViewProjection = toClip,
                  .Planes = toClip.GetClipPlanes()};
    }

    BeamGeometry Geometry;
    BeamLightRecord Record;
};

TEST(LightTiles, ASmallSphereIsListedOnlyWhereItIs) {
    // At 10 m the slice is 24 * ln(10 / 0.1) / ln(20000) = 11.16, and a radius of 0.1 m stays
    // within slice 11. Being on the view's axis, the sphere touches the four middle tiles.
    const SphereLightRecord sphere{.Center = {0, 0, -10}, .InfluenceRadius = 0.1f};
    LightTileLists lists;
    LightTileGrid({}, Perspective).Cull(std::span(&sphere, 1), lists);

    // Two columns, two rows and two lists, slice 11 and any depth, make 8. The total rules out
    // entries elsewhere.
    EXPECT_EQ(lists.Indices.size(), 8u);
    for (const int column : {7, 8})
        for (const int row : {3, 4})
            for (const int slice : {11, LightTileLists::AnyDepth})
                EXPECT_THAT(lists.LightsAt(column, row, slice), testing::SizeIs(1));
}

TEST(LightTiles, NoLitPointLiesInATileThatLacksItsBeam) {
    std::mt19937 random(1);
    const auto any = [&] { return std::uniform_real_distribution(-1.0f, 1.0f)(random); };
    const Matrix4f view = Matrix4f::Translation(1, -2, -25) * Matrix4f::RotationX(0.2f);
    for (int trial = 0; trial < 200; ++trial) {
        const Matrix4f projection = trial % 2 ? Perspective : OrthographicProjection(32, 18, 0.1f, 2000);
        const RandomBeam drawn(any, 31, 30);
        const BeamGeometry& beam = drawn.Geometry;
        LightTileLists lists;
        LightTileGrid(view, projection).Cull(std::span(&drawn.Record, 1), lists);

        for (int sample = 0; sample < 200; ++sample) {
            // The inverse of the projection's first entry is half the width of the field at
            // distance 1.
            const float slope = 1 / beam.Projection.m[0][0];
            // Points of the square field from 0.1 to 40.1 m beyond the lens, measured from the
            // apex behind it.
            const Vector3f inBeam =
                Vector3f{any() * slope, any() * slope, -1} * (beam.ApexDistance + 20.1f + 20 * any());
            const Vector3f point = inBeam * beam.View.Inverted() * view;
            const Vector3f clip = projection.TransformProjected(point);
            // Up to 0.99 the column stays between 0.0008 and 8.08 * 0.99 + 8 = 15.9992, so the
            // lookup below needs no clamping. A point nearer than 0.1 m would give a negative
            // slice.
            if (point.z > -0.1f || std::max(std::abs(clip.x), std::abs(clip.y)) > 0.99f)
                continue;
            const int slice = 24 * std::log(-point.z / 0.1f) / std::log(20000.0f);
            ASSERT_EQ(lists.LightsAt(8.08f * clip.x + 8, 4.04f * clip.y + 4, slice).size(), 1u) << trial;
        }
    }
}

TEST(LightTiles, TheReachHoldsEveryPixelWhoseTileListsALightOnce) {
    std::mt19937 random(2);
    const auto any = [&] { return std::uniform_real_distribution(-1.0f, 1.0f)(random); };
    const Matrix4f view = Matrix4f::Translation(1, -2, -25) * Matrix4f::RotationX(0.2f);
    // Off the target's corner, and of sizes that the tiles do not divide.
    const Support::PixelRectangle viewport{7, 5, 301, 167};
    std::int64_t reached = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const RandomBeam beam(any, 16, 15);
        LightTileLists lists;
        LightTileGrid(view, Perspective).Cull(std::span(&beam.Record, 1), lists);
        // Odd trials ask for the whole viewport, even ones for a part of it that the areas must be
        // cut to.
        const Support::PixelRectangle within = trial % 2 ? viewport : Support::PixelRectangle{50, 40, 200, 90};
        const std::vector<Support::PixelRectangle> areas = lists.GetReach(viewport, within);

        for (int y = viewport.Top; y < viewport.Bottom(); ++y) {
            for (int x = viewport.Left; x < viewport.Right(); ++x) {
                // As "Lights/LightTiles.glsl" finds the tile of the pixel's centre.
                const float u = (x - viewport.Left + 0.5f) / viewport.Width;
                const float v = (y - viewport.Top + 0.5f) / viewport.Height;
                // The first pixel's centre gives (1 / 301 - 1) * 8.08 + 8 = -0.05, which floors to
                // -1. The clamp puts such pixels into the outermost tiles.
                const int column = std::clamp(static_cast<int>(std::floor((u * 2 - 1) * 8.08f + 8)), 0, 15);
                const int row = std::clamp(static_cast<int>(std::floor((1 - v * 2) * 4.04f + 4)), 0, 7);
                const bool isLit = !lists.LightsAt(column, row, LightTileLists::AnyDepth).empty();
                const bool isWithin = x >= within.Left && x < within.Right() && y >= within.Top && y < within.Bottom();
                const auto holders = std::ranges::count_if(areas, [&](const Support::PixelRectangle& area) {
                    return x >= area.Left && x < area.Right() && y >= area.Top && y < area.Bottom();
                });
                ASSERT_LE(holders, isWithin ? 1 : 0) << "drawn twice or outside, at " << x << ", " << y;
                // A pixel without a light may be held or not, as an area may cover more than the
                // lit tiles.
                ASSERT_TRUE(holders == 1 || !isLit || !isWithin) << "left out at " << x << ", " << y;
                reached += holders;
            }
        }
    }
    // Narrow beams leave most of the view out.
    EXPECT_LT(reached, 40 * viewport.Width * viewport.Height / 2);
}

TEST(BeamGeometry, PutsTheApexBehindTheLensAndBoundsTheSquareField) {
    // Half the aperture over the tangent of half the angle, 0.05 / tan(10), is 0.28356. The cone
    // has to hold the square's corners, so its half angle is atan(sqrt(2) * tan(10)) = 14.002
    // degrees rather than 10.
    const BeamGeometry beam({.Angle = 20, .ApertureExtent = 0.1f});
    EXPECT_NEAR(beam.Cone.Apex.y, 0.28356f, 1e-5f);
    EXPECT_NEAR(Core::Types::ToDegrees(std::asin(beam.Cone.Sine)), 14.002f, 1e-3f);
    for (const float angle : {0.0f, 180.0f, NAN})
        EXPECT_TRUE(BeamGeometry({.Angle = angle}).Cone.Apex.IsFinite());
}

TEST(ShadowMaps, BlurFollowsTheSoftnessAndFadesInWideBeams) {
    using enum Model::Base::ApertureTypes;
    EXPECT_EQ(ShadowMapRenderer::GetBlurRadius(Spot, 0, 20, 512), 10);
    EXPECT_EQ(ShadowMapRenderer::GetBlurRadius(Fresnel, 0, 20, 128), 6);
    EXPECT_EQ(ShadowMapRenderer::GetBlurRadius(Spot, 0, 150, 512), 5);
    EXPECT_EQ(ShadowMapRenderer::GetBlurRadius(Spot, 0, 170, 512), 0);
}

/// A plate of 1 m, 5 m below the origin and towards +x.
struct PlateScene final : ShadowScene {
    explicit PlateScene(RenderResources& resources)
        : Shaders(resources.Shaders().Get("VarianceShadowMapVS", "VarianceShadowMapFS")) {}

    void RenderShadowCasters(CommandRecorder& recorder, const RenderingContext&) override {
        const std::array<Vector3f, 4> corners{{{0, -5, -0.5f}, {1, -5, -0.5f}, {0, -5, 0.5f}, {1, -5, 0.5f}}};
        recorder.SetProgram(Shaders);
        recorder.SetVertices(PositionLayout, corners);
        recorder.Draw(Topologies::TriangleStrip, 4);
    }
    std::uint32_t HashInstancesInCone(const LightCone&, const Model::Base::Object*) override { return 1; }
    std::uint32_t HashInstancesInSphere(const Bounds&, const Model::Base::Object*) override { return 1; }
    std::vector<Bounds> TakeChangedBounds() override { return {}; }

    const Program* Shaders;
};

TEST(ShadowMaps, HoldTheDistanceToACaster) {
    Tests::Graphics graphics;
    PlateScene scene(graphics.Resources());
    const auto create = [&](TextureKinds kind) {
        return graphics.Renderer().CreateTexture({kind, TextureFormats::Rg32F, 128, 128, 2}, {}, "Shadows");
    };
    const Ref<Texture> beams = create(TextureKinds::Array);
    const Ref<Texture> cubes = create(TextureKinds::CubeArray);
    ShadowMapRenderer shadows(graphics.Resources(), scene);
    CommandBuffer buffer = graphics.Renderer().AcquireCommandBuffer();
    // The blurred maps are drawn side by side, the plate's near edge next to a map that sees nothing.
    const BeamGeometry towardsPlate({.Angle = 20, .ApertureExtent = 0.1f});
    BeamGeometry away = towardsPlate;
    // Turned half round, this beam looks up and misses the plate.
    away.View = towardsPlate.View * Matrix4f::RotationAxisAngle({1, 0, 0}, std::numbers::pi_v<float>);
    shadows.RenderBeamShadow(buffer, towardsPlate, 2, {*beams, 1, nullptr});
    shadows.RenderBeamShadow(buffer, away, 8, {*beams, 0, nullptr});
    shadows.RenderSphereShadow(buffer, {{}, 20}, {*cubes, 1, nullptr});
    shadows.Flush(buffer);
    buffer.Submit();

    const Tests::Picture beam = graphics.Read(*beams, 1);
    // The map holds the straight distance from the apex: 5.2836 m down and, at texel 72, 0.0234
    // aside per metre, which makes 5.285. Texel 56 lies on the side without the plate and holds
    // the far distance.
    EXPECT_NEAR(beam.At(72, 64).x, 5.285f, 0.01f);
    EXPECT_NEAR(beam.At(56, 64).x, 500.28f, 0.1f);
    // The plate reaches past this edge of the field. A blur that took in the neighbouring map's
    // 500 m would push the value over 5.5.
    EXPECT_LT(beam.At(127, 64).x, 5.5f);
    const float far = away.ApexDistance + away.Length;
    const Tests::Picture nothing = graphics.Read(*beams, 0);
    EXPECT_EQ(nothing.Count([&](const Vector4f& texel) { return std::abs(texel.x - far) > 0.001f * far; }), 0)
        << nothing.At(0, 64).x << " " << far;
    // Second cube, fourth face, which looks along -y. Where it misses the plate it holds the
    // sphere's radius of 20.
    const Tests::Picture downwards = graphics.Read(*cubes, 6 + 3);
    EXPECT_NEAR(downwards.At(66, 64).x, 5, 0.02f);
    EXPECT_EQ(downwards.At(60, 64).x, 20);
}

} // namespace
} // namespace UI::Gx
