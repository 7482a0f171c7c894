/*
 * Renders small scenes through a ViewportRenderer and checks the pictures, picks and counters that
 * come back. The tests build a scene with helpers of the fixture and its base, change the camera,
 * the settings or the shared `context`, then render again and compare with an earlier picture or
 * with a number worked out by hand. Time passes for the renderer when a test steps `clock`, so
 * automatic exposure, drifting haze and automatic quality can be repeated exactly. Tests of stills
 * create a second renderer, whose tiles are put together and compared with the whole frame.
 */
#include "Communication/Base/LaserImage.h"
#include "Core/Types/ColorSpaces.h"
#include "Core/Types/XyyColor.h"
#include "Gx/Frame/FrameTiles.h"
#include "Gx/Frame/Passes/HazePass.h"
#include "Gx/Frame/ProjectInformationOverlay.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Primitives/PrimitiveBuffer.h"
#include "Tests/Gx/Frame/Studio.h"

#include <numeric>

namespace UI::Gx {
namespace {

using namespace std::chrono_literals;
using Communication::Base::LaserImage;
using Settings = Model::Base::RenderingSettings;

class ViewportRendererTest : public Studio {
protected:
    // Draws a new frame on each call and averages 100 of its pixels around Middle, so that the
    // dither of single pixels hardly weighs in a comparison.
    Vector3f RenderColor() { return Render().Mean({Middle - 5, Middle - 5, 10, 10}).Xyz(); }

    // Changes only the context, so it takes effect with the next render. It also sets the model
    // space, so a test that wants another one has to set it after this call.
    void Unlight(FaceStyles style) {
        context.ModelSpace = ModelSpaces::Screen;
        context.FaceStyle = style;
    }

    /// A wall with a box before it, drifting haze, frosted glass and eight washes, seen at a slant with fill light.
    void SetUpEveryEffect() {
        Look({2, 1, 3}, {0, 0, -8});
        AddWall();
        AddBox({0, -1.5f, -9.5f}, {1, 1, 1});
        AddHaze().Variation.Set(1, WithoutUndo);
        Model::Base::Material& glass = MaterialOf(AddBox({0.5f, 1, -7}, {1, 2, 0}));
        glass.Transparency.Set(0.9f, WithoutUndo);
        glass.Frost.Set(1, WithoutUndo);
        // The translations run from (0, -3.5, 0) for the first wash to (0, 3.5, -7) for the last,
        // which spreads the lights over the height and the depth of the scene.
        for (int index = 0; index < 8; ++index) {
            auto& wash = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingWash(&project));
            wash.Transformation.Set(Matrix4f::RotationX(Pi / 2) * Matrix4f::Translation(0, index - 3.5f, -index),
                                    WithoutUndo);
            // Every wash has the same address in the same universe, so the one set of levels
            // received below drives all eight.
            wash.Patch(1, &universe, 0, WithoutUndo);
        }
        Receive({128, 0, 128, 0, 255, 0, 0, 40, 255});
        // Comes after the patching and the levels, so that the step finds both in place before the
        // first render.
        manager.StepMechanics(true);
        camera->FillLighting.Store(true);
    }

    /// Draws the context's frame whole and in 4 x 4 tiles with a renderer for stills. The tiles' bounds are in
    /// `tileBounds` as they arrive.
    std::pair<Tests::Picture, Tests::Picture>
    RenderWholeAndInTiles(const ViewportRenderer::ProgressReceiver& progress = {}) {
        const int width = context.Viewport.Width;
        const int height = context.Viewport.Height;
        // A new renderer for each call starts with nothing kept from an earlier call, but the
        // whole frame and its tiles come from the same one.
        const auto stills = ViewportRenderer::Create(project, graphics.Resources(), ViewportRenderer::Uses::Stills);
        const Ref<Texture> output = graphics.CreateTarget(width, height);
        // EXPECT and not ASSERT, here and below, because a fatal assertion can only stand in a
        // function that returns void.
        EXPECT_TRUE(stills->Render(*output, context, GetCamera()));
        std::pair pictures(graphics.Read(*output), Tests::Picture(width, height));
        // The names refer into `pictures`, so the pixels that `receive` writes to `tiles` are in
        // the pair that is returned.
        auto& [whole, tiles] = pictures;
        // The picture of the tiles is not read from a texture, so it has to be told how its values
        // are encoded before it is compared or saved.
        tiles.IsSrgb = whole.IsSrgb;
        // A test may call this several times, and its progress receiver may read the count of
        // tiles while they are drawn, so the count must start at zero.
        tileBounds.clear();
        const auto receive = [&](const Texture& drawnTile, const FrameTile& tile) {
            // Makes sure that a tile has a target of its own and is not the whole frame drawn
            // again. For 480 x 240 the limit is 76800 pixels, where a sixteenth of the frame is
            // 7200 before its margin.
            EXPECT_LT(drawnTile.Width() * drawnTile.Height(), width * height * 2 / 3);
            const Tests::Picture drawn = graphics.Read(drawnTile);
            // Only the tile's own bounds are copied and its margin is dropped. The drawn texture
            // begins at the padded corner: with bounds from column 120 and padding from column
            // 104, column 120 of the frame is column 16 of the texture.
            for (int y = tile.Bounds.Top; y < tile.Bounds.Bottom(); ++y)
                for (int x = tile.Bounds.Left; x < tile.Bounds.Right(); ++x)
                    tiles.Pixels[y * width + x] = drawn.At(x - tile.Padded.Left, y - tile.Padded.Top);
            // Added once the pixels are copied, so a progress report that follows counts this tile
            // as received.
            tileBounds.push_back(tile.Bounds);
            return true;
        };
        EXPECT_TRUE(stills->RenderInTiles(context, GetCamera(), 4, 4, receive, progress));
        whole.Save("WholeFrame");
        tiles.Save("FrameInTiles");
        return pictures;
    }

    // Each pick call replaces what the one before it left here, which the falling count in the
    // picking test relies on.
    ViewportRenderer::PickSet picks;
    // In the order of arrival. It is a member and not a result, so that a progress receiver can
    // read it while the tiles are still being drawn.
    std::vector<PixelRectangle> tileBounds;
};

TEST_F(ViewportRendererTest, AmbientLightIsTheSquareOfItsSettingAndKeepsGreyGrey) {
    MaterialOf(AddWall()).BaseColor.Set(Model::Base::MaterialColor::FromColor({128, 128, 128}), WithoutUndo);
    camera->AmbientLighting.Store(1);
    const float full = At(RenderLight());
    // The byte 128 is 0.2159 in linear light, so the wall should give 0.2159 * 100 / Pi, about
    // 6.87.
    EXPECT_THAT(full, IsAbout(0.2159f * 100 / Pi));
    const Vector3f color = RenderColor();
    EXPECT_NEAR(color.x, color.y, 0.003f);
    EXPECT_NEAR(color.z, color.y, 0.003f);

    // Half the setting gives 0.5 * 0.5 = 0.25 of the light, about 1.72. A linear setting would
    // give half and fail.
    camera->AmbientLighting.Store(0.5f);
    EXPECT_THAT(At(RenderLight()), IsAbout(full / 4));
}

TEST_F(ViewportRendererTest, TheCameraMakesUpForTheAmountAndTheColourOfTheLight) {
    AddWall();
    Beam& beam = AddBeam();
    // Gives the beam a single cell with the colour of a light of that temperature, scaled by
    // `factor`, and returns the colour that the picture then shows at its middle.
    const auto shine = [&](float kelvin, float factor) {
        const Vector3f color = Core::Types::XyzToAcesCg(Core::Types::XyyColor::FromColorTemperature(kelvin).ToXyz());
        Edit(beam, [&](auto& parameters) {
            parameters.CellColorCount = 1;
            parameters.CellColors[0] = color * factor;
        });
        return RenderColor();
    };
    const Vector3f reference = shine(6500, 1);
    // One step of exposure doubles the picture's brightness, so with half the light it is 0.5 * 2
    // = 1 times the reference again.
    camera->Exposure_v2.Store(1);
    EXPECT_LT(Distance(shine(6500, 0.5f), reference), 0.005f);
    // The exposure makes up for the amount but not for the hue: warm light still looks warm until
    // the white balance is set to the same 3200 K.
    EXPECT_GT(Distance(shine(3200, 0.5f), reference), 0.1f);
    camera->WhiteBalance.Store(3200);
    EXPECT_LT(Distance(shine(3200, 0.5f), reference), 0.01f);
}

TEST_F(ViewportRendererTest, TheAutomaticExposureSettlesInAboutASecond) {
    Model::Base::Material& wall = MaterialOf(AddWall());
    camera->AutomaticExposure.Store(true);
    // The first frame is taken as settled without any step of the clock, so the exposure has to
    // start at its goal and not drift towards it.
    wall.Luminance.Set(10, WithoutUndo);
    const float settled = RenderColor().y;

    wall.Luminance.Set(40, WithoutUndo);
    // After 20 ms the exposure has hardly followed the fourfold luminance, so the picture must
    // still be much brighter. Two seconds later it must be back at the same level, whatever the
    // luminance.
    clock.Step(20ms);
    EXPECT_GT(RenderColor().y, 1.5f * settled);
    clock.Step(2s);
    EXPECT_NEAR(RenderColor().y, settled, 0.005f);
}

TEST_F(ViewportRendererTest, EverySettingChangesThePicture) {
    // The frame has to be higher than the 540 rows that the resolution limit is set to below, or
    // the limit would change nothing.
    context.Viewport = {0, 0, 120, 600};
    SetUpEveryEffect();

    // Returns a change to be made later. The property is held by reference and the value by copy,
    // since the value is gone when this call returns.
    const auto set = [](auto& property, auto value) {
        return [&property, value] { property.Set(value, WithoutUndo); };
    };
    // The changes add up, each made on top of those before it, so their order matters. Fill
    // lighting, for one, is switched off only after its detail and its amount have been changed,
    // since neither would show without it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"apertures", set(settings.MultiApertureDetail, Settings::MultiApertureDetails::Simple)},
        {"limit", set(settings.ResolutionLimit, 540u)},
        {"haze resolution", set(settings.AtmosphericResolution, Settings::AtmosphericResolutions::Low)},
        {"haze detail", set(settings.BeamAtmosphericDetail, Settings::BeamAtmosphericDetails::Minimal)},
        {"shadows", set(settings.BeamShadowResolution, 256u)},
        {"spill", set(settings.SpillLighting, false)},
        {"fill detail", set(settings.FillLightingDetail, Settings::FillLightingDetails::VeryLow)},
        {"anti-aliasing", set(settings.AntiAliasing, false)},
        {"occlusion", set(settings.AmbientOcclusion, false)},
        {"frost", set(settings.FrostedTransparents, false)},
        {"drift", [&] { clock.Step(5s); }},
        {"quality",
         [&] {
             // The animation is stopped first, so that the 200 ms count as a slow frame and not as
             // movement in the scene.
             settings.AnimationSpeed.Set(0, WithoutUndo);
             settings.AutomaticQuality.Set(true, WithoutUndo);
             clock.Step(200ms);
         }},
        {"hue clamp", set(camera->HueClamp, 1.0f)},
        {"gamut", set(camera->ClampToSRgb, true)},
        {"bloom", set(camera->BloomAmount, 0.1f)},
        {"fill amount", set(camera->FillLightingAdjustment, 2.0f)},
        {"fill", set(camera->FillLighting, false)},
        {"aspect", set(camera->AspectRatio, Model::Base::Camera::AspectRatios::FourToThree)},
        {"statistics", [&] { context.QualityInformation = true; }},
    };
    Tests::Picture before = Render();
    before.Save("Settings");
    for (const auto& [name, change] : changes) {
        // Two renders without a change between them must be identical to the last bit. Otherwise
        // the difference found after the change could come from noise or from something still
        // settling.
        EXPECT_EQ(MeanDifference(before, Render()), 0) << "Before " << name;
        change();
        manager.StepMechanics(true);
        const Tests::Picture after = Render();
        EXPECT_GT(MeanDifference(before, after), 0) << name;
        // Reads the light before it becomes a picture, where a value that is infinite or not a
        // number could be hidden by the conversion to display colours.
        EXPECT_TRUE(graphics.Read(*renderer->GetLightTarget()).IsFinite()) << name;
        before = after;
    }
}

TEST_F(ViewportRendererTest, AFrameDrawnInTilesIsTheWholeFrameAlsoWhereTheTilesMeet) {
    // Occlusion in the box's corners, frost, haze, bloom, the exposure and the letterbox all reach across tiles.
    context.Viewport = {0, 0, 480, 240};
    SetUpEveryEffect();
    camera->AmbientLighting.Store(0.5f);
    camera->BloomAmount.Store(0.4f);
    camera->AutomaticExposure.Store(true);
    camera->AspectRatio.Store(Model::Base::Camera::AspectRatios::SixteenToNine);
    settings.FrostedTransparents.Set(true, WithoutUndo);
    settings.AntiAliasing.Set(true, WithoutUndo);
    std::vector<std::pair<int, int>> progress; // Of the steps done, and of the tiles received by then.
    int steps = 0;
    // Runs while the frame is being drawn, so the size of `tileBounds` is the number of tiles
    // received up to this report.
    const auto [whole, tiles] = RenderWholeAndInTiles([&](int done, int all) {
        progress.emplace_back(done, std::ssize(tileBounds));
        steps = all;
        return true;
    });
    const std::vector<PixelRectangle>& bounds = tileBounds;
    // Fatal, because the checks below index `progress` by the number of tiles.
    ASSERT_EQ(bounds.size(), 16u);

    // After the whole frame's surfaces, within the shading of each tile, and after each tile is exposed and received.
    ASSERT_GE(progress.size(), 1 + 2 * bounds.size());
    EXPECT_TRUE(std::ranges::is_sorted(progress)) << "steps and tiles only grow";
    // Looks for a report that is not greater than the one before it. Finding none means that the
    // steps strictly increase, which being sorted alone would not prove.
    EXPECT_TRUE(std::ranges::adjacent_find(progress,
                                           [](const auto& one, const auto& next) { return one.first >= next.first; }) ==
                progress.end())
        << "each step does some";
    EXPECT_GT(progress.front().first, 0);
    EXPECT_EQ(progress.back(), std::pair(steps, 16));
    // The last 16 reports must count 1, 2 and so on up to 16 tiles. With 40 reports, tile 1 is
    // looked up at index 24 and tile 16 at index 39, so all other reports have to come before the
    // second tile arrives.
    for (std::size_t tile = 1; tile <= bounds.size(); ++tile)
        EXPECT_EQ(progress[progress.size() - 1 - bounds.size() + tile].second, static_cast<int>(tile));

    // The tiles' own projections round a little otherwise, which moves pixels by a step here and there, and a few
    // more along the edges of bodies. Where tiles meet, no more pixels differ than anywhere else.
    const auto isNearAnEdge = [&](int x, int y) {
        // Left and top edges are enough, since the right edge of one tile is the left edge of the
        // next. Edges at 0 are the frame's border and not a seam. An edge at 120 takes in the
        // pixels 118 to 122.
        return std::ranges::any_of(bounds, [&](const PixelRectangle& edges) {
            const auto near = [](int value, int edge) { return std::abs(value - edge) <= 2; };
            return (near(x, edges.Left) && edges.Left > 0) || (near(y, edges.Top) && edges.Top > 0);
        });
    };
    // Indexed by `seam`: element 0 counts pixels away from the seams, element 1 those near one.
    std::array<int, 2> differing{}, counted{};
    float largest = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 480; ++x) {
            const Vector4f difference = whole.At(x, y) - tiles.At(x, y);
            const float most = std::max({std::abs(difference.x), std::abs(difference.y), std::abs(difference.z)});
            const bool seam = isNearAnEdge(x, y);
            // A pixel counts as differing from half a level of an 8-bit channel upwards.
            differing[seam] += most > 0.5f / 255;
            ++counted[seam];
            largest = std::max(largest, most);
        }
    }
    // Fewer than one pixel in fifty may differ away from the seams.
    EXPECT_LT(differing[0], counted[0] / 50);
    // Compares shares and not counts, because far fewer pixels lie near a seam. If 1 % differ
    // elsewhere, up to 2.5 % may differ here; the added 0.005 keeps the bound above zero when
    // nothing differs elsewhere.
    EXPECT_LT(differing[1] / static_cast<float>(counted[1]), 2.0f * differing[0] / counted[0] + 0.005f);
    // A pixel on a body's edge whose depth falls to the other side in the tile takes its occlusion from that side.
    EXPECT_LT(largest, 12.5f / 255);
}

TEST_F(ViewportRendererTest, TheTilesOfATallFrameShadeAsFarBeyondTheirBoundsAsTheFrostReaches) {
    // The frost's reach grows with the frame's height, and passes the tiles' alignment in a tall frame. Lines of light
    // behind frosted glass lie on both sides of every seam where the tiles meet.
    context.Viewport = {0, 0, 48, 2160};
    Look({0, 0, 0}, {0, 0, -10});
    // Makes 32 thin bars from -4 to 3.75, a quarter of a metre apart.
    for (float place = -4; place < 4; place += 0.25f)
        MaterialOf(AddBox({0, place, -10}, {5, 0.02f, 0})).Luminance.Set(300, WithoutUndo);
    // Stands nearer to the eye than the bars and is larger than their whole field, so each bar is
    // seen through frost.
    Model::Base::Material& glass = MaterialOf(AddBox({0, 0, -7}, {5, 8, 0}));
    glass.Transparency.Set(0.9f, WithoutUndo);
    glass.Frost.Set(1, WithoutUndo);
    settings.FrostedTransparents.Set(true, WithoutUndo);
    // Without this a limit could shade the frame with fewer rows than the output's 2160, and the
    // frost would reach over fewer of them.
    settings.ResolutionLimit.Set(Settings::NoResolutionLimit, WithoutUndo);
    const auto [whole, tiles] = RenderWholeAndInTiles();
    float largest = 0;
    for (std::size_t index = 0; index < whole.Pixels.size(); ++index) {
        const Vector4f difference = whole.Pixels[index] - tiles.Pixels[index];
        largest = std::max({largest, std::abs(difference.x), std::abs(difference.y), std::abs(difference.z)});
    }
    // With too small a margin the lines' glow lacks what the frost brings from beyond the tile, by 21 levels at 8.
    EXPECT_LT(largest, 2.5f / 255);
}

TEST_F(ViewportRendererTest, ALaserRayOnASeamIsDrawnOnceByTheTilesThatMeetThere) {
    // A ray in a plane through the eye falls exactly between two columns or two rows of pixels, here where the tiles
    // meet. It comes towards the camera, so that the least rounding moves it across.
    context.Viewport = {0, 0, 480, 240};
    AddHaze(0.05f);
    // All six points lie on one spot, so the laser draws a single still ray and no figure.
    std::vector<LaserImage::RawVertex> dot(6, {0.5f, 0.5f, 0, 255, 0});
    // The first and the last point are dark, which leaves four lit ones between them.
    dot.front().Green = dot.back().Green = 0;
    const Ref<LaserImage> image = LaserImage::Create(dot.size());
    image->SetPoints(dot);
    auto laser = Tools::Fixtures::CreateLaser(&project);
    // Has to come before the laser is moved into the scene below, after which this variable no
    // longer holds it.
    laser->GetBroker().HoldContent(nullptr, image);
    AddLight(std::move(laser));

    // An eye with x = 0 that looks at (0, 0, -5) sees the ray on the seam between two columns, and
    // an eye with y = 0 sees it on the seam between two rows.
    struct Seam {
        Vector3f Eye;
        bool IsVertical;
        bool IsBehindGlass = false;
    };
    // Last, a narrow pane of glass between the eye and each ray dims it, and the laser is dimmed so that the glass
    // shows. A tile that draws with the whole frame's viewport still finds the glass at its own pixels.
    const Seam seams[] = {{{0, 1, -12}, true},  {{0, 0.7f, -25}, true},    {{1, 0, -12}, false},
                          {{2, 0, -12}, false}, {{0, 1, -12}, true, true}, {{1, 0, -12}, false, true}};
    bool hasGlass = false;
    for (const Seam& seam : seams) {
        SCOPED_TRACE(testing::Message() << "seen from " << seam.Eye.x << ", " << seam.Eye.y << ", " << seam.Eye.z
                                        << (seam.IsBehindGlass ? " through glass" : ""));
        // The exchange is reached only for seams behind glass and gives false just once, so the
        // panes are added a single time. They and the dimmed laser stay for the rest of the loop,
        // which is why these seams come last.
        if (seam.IsBehindGlass && !std::exchange(hasGlass, true)) {
            MaterialOf(AddBox({0, 0.7f, -10}, {0.1f, 0.5f, 0})).Transparency.Set(0.25f, WithoutUndo);
            MaterialOf(AddBox({0.7f, 0, -10}, {0.5f, 0.1f, 0})).Transparency.Set(0.25f, WithoutUndo);
            // Skips both ends, which have to stay dark.
            for (std::size_t point = 1; point + 1 < dot.size(); ++point)
                dot[point].Green = 8;
            image->SetPoints(dot);
        }
        Look(seam.Eye, {0, 0, -5});
        const auto [whole, tiles] = RenderWholeAndInTiles();
        const std::string name = std::string(seam.IsVertical ? "ALaserOnAVerticalSeam" : "ALaserOnAHorizontalSeam") +
                                 (seam.IsBehindGlass ? "BehindGlass" : "");
        whole.Save(name + "Whole");
        tiles.Save(name + "InTiles");
        // Across the seam, in each line along it.
        const int length = seam.IsVertical ? 240 : 480;
        // The middle seam of the four by four tiles: column 240 of 480, or row 120 of 240.
        const int middle = seam.IsVertical ? 240 : 120;
        float wholeSum = 0, largest = 0;
        for (int along = 0; along < length; ++along) {
            float difference = 0;
            for (int across = middle - 4; across < middle + 4; ++across) {
                const int x = seam.IsVertical ? across : along;
                const int y = seam.IsVertical ? along : across;
                wholeSum += whole.At(x, y).y;
                // The differences are summed with their signs over the eight pixels across the
                // seam. A ray that only moves by a pixel cancels out, while one that is lost or
                // drawn twice leaves its full brightness.
                difference += tiles.At(x, y).y - whole.At(x, y).y;
            }
            largest = std::max(largest, std::abs(difference));
        }
        // Without this, two black pictures would agree and the test would pass with no ray at all.
        EXPECT_GT(wholeSum, 10) << "the ray is seen";
        // A ray lost or kept twice is a whole level; the lens's edge may step as other edges do.
        EXPECT_LT(largest, 0.25f);
    }
}

TEST_F(ViewportRendererTest, AFrameThatTellsHowFarItIsIsTheSamePicture) {
    // It goes to the device stage by stage, and the direct light and the haze of each set of lights in bands of rows.
    // The haze is as a still with the most detail draws it.
    context.Viewport = {0, 0, 240, 120};
    SetUpEveryEffect();
    settings.AtmosphericResolution.Set(Settings::AtmosphericResolutions::High, WithoutUndo);
    settings.BeamAtmosphericDetail.Set(Settings::BeamAtmosphericDetails::Ultra, WithoutUndo);
    const auto stills = ViewportRenderer::Create(project, graphics.Resources(), ViewportRenderer::Uses::Stills);
    const Ref<Texture> output = graphics.CreateTarget(240, 120);
    ASSERT_TRUE(stills->Render(*output, context, GetCamera()));
    const Tests::Picture silent = graphics.Read(*output);

    std::vector<int> done;
    int steps = 0;
    // The same renderer and scene as before, with only the receiver added, so a difference can
    // come only from the drawing in steps.
    ASSERT_TRUE(stills->Render(*output, context, GetCamera(), [&](int step, int all) {
        done.push_back(step);
        steps = all;
        return true;
    }));
    EXPECT_EQ(MeanDifference(silent, graphics.Read(*output)), 0);
    EXPECT_TRUE(std::ranges::adjacent_find(done, std::greater_equal()) == done.end()) << "each step does some";
    EXPECT_EQ(done.back(), steps);

    // The haze and the direct light, nearly all of a still's time, go in small steps, so that the share that a still
    // shows moves at least every few percent of its time. The first step holds the shadows.
    std::vector<int> advances;
    // The first element is the first report itself and the others are the gaps: reports of 30, 34
    // and 40 become 30, 4 and 6.
    std::adjacent_difference(done.begin(), done.end(), std::back_inserter(advances));
    EXPECT_GE(done.size(), 40u);
    // Leaves out the first element, which is allowed to be large. The others may be a twentieth of
    // all steps at most, so 10 of 200.
    EXPECT_LE(*std::ranges::max_element(advances.begin() + 1, advances.end()), steps / 20);
}

TEST_F(ViewportRendererTest, AFrameThatIsStoppedAtAStepGivesTheDeviceNothingMore) {
    context.Viewport = {0, 0, 240, 120};
    SetUpEveryEffect();
    const auto stills = ViewportRenderer::Create(project, graphics.Resources(), ViewportRenderer::Uses::Stills);
    const Ref<Texture> output = graphics.CreateTarget(240, 120);
    const Renderer& device = graphics.Resources().GetRenderer();
    // Returns how many draw calls `render` adds to the device's running count, and expects it to
    // return false, as a stopped frame does. For a frame that is finished the caller therefore
    // negates the result.
    const auto drawCalls = [&](const std::function<bool()>& render) {
        const std::uint64_t before = device.Counters().DrawCalls;
        EXPECT_EQ(render(), false);
        return device.Counters().DrawCalls - before;
    };
    // A whole frame is stopped at its sixth step, and one in tiles at its third.
    int calls = 0;
    // Makes a receiver that agrees until the given call and then refuses: with 6 it returns true
    // five times and then false. Making one resets the shared count, so only the latest receiver
    // may be in use.
    const auto stopAt = [&](int call) {
        calls = 0;
        return [&calls, call](int, int) { return ++calls < call; };
    };
    const std::uint64_t whole = drawCalls([&] { return !stills->Render(*output, context, GetCamera()); });
    const std::uint64_t stoppedWhole =
        drawCalls([&] { return stills->Render(*output, context, GetCamera(), stopAt(6)); });
    EXPECT_EQ(calls, 6) << "not asked again";
    // A stopped frame may use less than half the draw calls of a finished one, so returning false
    // after drawing everything would fail.
    EXPECT_LT(stoppedWhole * 2, whole);

    const auto ignore = [](const Texture&, const FrameTile&) { return true; };
    const std::uint64_t tiles = drawCalls([&] { return !stills->RenderInTiles(context, GetCamera(), 4, 4, ignore); });
    const std::uint64_t stoppedTiles =
        drawCalls([&] { return stills->RenderInTiles(context, GetCamera(), 4, 4, ignore, stopAt(3)); });
    EXPECT_EQ(calls, 3) << "not asked again";
    EXPECT_LT(stoppedTiles * 4, tiles);

    // Stopped at its last step, once all of it has gone to the device, a frame is still not finished.
    for (const bool tiled : {false, true}) {
        int steps = 0;
        // The comma counts the step and then returns true, so this run goes to its end and tells
        // how many steps there are.
        const auto count = [&](int, int) { return ++steps, true; };
        ASSERT_TRUE(tiled ? stills->RenderInTiles(context, GetCamera(), 4, 4, ignore, count)
                          : stills->Render(*output, context, GetCamera(), count));
        // The number just counted makes the receiver refuse at exactly the last step.
        EXPECT_FALSE(tiled ? stills->RenderInTiles(context, GetCamera(), 4, 4, ignore, stopAt(steps))
                           : stills->Render(*output, context, GetCamera(), stopAt(steps)))
            << tiled;
        EXPECT_EQ(calls, steps) << tiled;
    }
}

TEST_F(ViewportRendererTest, AutomaticQualityShadesSlowFramesSmallerDownToALeastSize) {
    AddWall();
    AddBeam();
    settings.AutomaticQuality.Set(true, WithoutUndo);
    // The height of the light target is the height that the frame was shaded at, whatever the size
    // of the output.
    const auto shadedHeight = [&] {
        Render();
        return renderer->GetLightTarget()->Height();
    };
    EXPECT_EQ(shadedHeight(), Size);
    std::vector<int> heights;
    for (int frame = 0; frame < 20; ++frame) {
        // Makes each frame seem to take a whole second, far too slow for any quality.
        clock.Step(1s);
        heights.push_back(shadedHeight());
    }
    // Equal neighbours are allowed, since the height stays the same once it has reached the least
    // size.
    EXPECT_TRUE(std::ranges::is_sorted(heights, std::greater<>()));
    EXPECT_LT(heights.front(), Size);
    EXPECT_EQ(heights.back(), 92); // 0.46 of 200, at a quality of 0.1.
    // One more slow frame must not take the height below the floor.
    clock.Step(1s);
    EXPECT_EQ(shadedHeight(), 92);
}

TEST_F(ViewportRendererTest, AnEnlargedFrameIsSmoothedAlongItsEdgesAndNowhereElse) {
    // The limit has the frame shaded at half the output's height.
    settings.ResolutionLimit.Set(550, WithoutUndo);
    context.Viewport = {0, 0, 200, 1100};
    Box& box = AddBox({0, 0, -10}, {0.5f, 0.5f, 0});
    // The tilt gives the box's edges steps for smoothing to work on. Upright and level edges would
    // have none.
    box.Transformation.Store(Matrix4f::RotationZ(0.3f) * Matrix4f::Translation(0, 0, -10));
    MaterialOf(box).Luminance.Set(100, WithoutUndo);

    settings.AntiAliasing.Set(false, WithoutUndo);
    const Tests::Picture stepped = Render();
    settings.AntiAliasing.Set(true, WithoutUndo);
    const Tests::Picture smoothed = Render();
    ASSERT_EQ(renderer->GetLightTarget()->Height(), 550);

    // Smoothing reaches a few texels of the frame along an edge, which are twice as many pixels of the output. The
    // dither of the exposure differs by a step of the display.
    constexpr int Reach = 10;
    // Compares the 21 x 21 pixels around a place with the pixel in its middle. True means that no
    // edge is near enough for smoothing to have had a reason to change that pixel.
    const auto isFlatAround = [&](int x, int y) {
        for (int dy = -Reach; dy <= Reach; ++dy) {
            for (int dx = -Reach; dx <= Reach; ++dx) {
                // Places beyond the border take the nearest pixel within the picture, so the
                // border itself does not count as an edge.
                const int nx = std::clamp(x + dx, 0, stepped.Width - 1);
                const int ny = std::clamp(y + dy, 0, stepped.Height - 1);
                // About five levels of 255, well above the single step by which the dither may
                // differ.
                if (Distance(stepped.At(nx, ny).Xyz(), stepped.At(x, y).Xyz()) > 0.02f)
                    return false;
            }
        }
        return true;
    };
    int onEdges = 0;
    for (int y = 0; y < stepped.Height; ++y) {
        for (int x = 0; x < stepped.Width; ++x) {
            if (smoothed.ArgbAt(x, y) == stepped.ArgbAt(x, y))
                continue;
            EXPECT_FALSE(isFlatAround(x, y)) << x << ", " << y;
            ++onEdges;
        }
    }
    // Makes sure that smoothing did something. Two equal pictures would pass the loop above
    // without a single check.
    EXPECT_GT(onEdges, 100);
}

TEST_F(ViewportRendererTest, ASteadyFrameCreatesCompilesAndReadsNothing) {
    AddWall();
    AddHaze();
    Beam& beam = AddBeam();
    camera->FillLighting.Store(true);
    camera->AutomaticExposure.Store(true);
    const Ref<Texture> output = graphics.CreateTarget(Size, Size);
    // The clock and the beam move in every frame, so the renderer has real work to do and cannot
    // just show the last picture again. The counters are returned by value, so the first set stays
    // as it was when the second frame is drawn.
    const auto renderFrame = [&] {
        clock.Step(16ms);
        Edit(beam, [](auto& parameters) { parameters.Transform *= Matrix4f::RotationY(0.01f); });
        renderer->Render(*output, context, GetCamera());
        return graphics.Renderer().Counters();
    };
    const RenderCounters first = renderFrame();
    const RenderCounters second = renderFrame();
    // The counters are running totals, so equal values mean that the second frame added nothing.
    // What the first frame needs to set itself up is not judged.
    EXPECT_EQ(second.ObjectsCreated, first.ObjectsCreated);
    EXPECT_EQ(second.ShadersCompiled, first.ShadersCompiled);
    EXPECT_EQ(second.ReadBacks, first.ReadBacks);
}

TEST_F(ViewportRendererTest, AMovedObjectIsFollowedUnderTheReadLock) {
    Box& box = AddBox({0, 0, -10}, {1, 1, 1});
    MaterialOf(box).Luminance.Set(100, WithoutUndo);
    EXPECT_GT(At(RenderLight()), 0);
    // Two metres to the side takes the box, one metre wide, clear of the middle: it then spans 1.5
    // to 2.5.
    box.MotionTransformation.AssignMatrix(Matrix4f::Translation(2, 0, 0));

    // Held during the whole render, so the renderer has to take in the move while the project is
    // locked for reading.
    const Model::Base::ReadGuard guard(project);
    const Tests::Picture light = RenderLight();
    EXPECT_EQ(At(light), 0);
    EXPECT_GT(At(light, 2), 0);
}

TEST_F(ViewportRendererTest, ASelectedBodyIsOutlinedInALitViewUnlessItIsHidden) {
    const auto countRed = [&] { return Render().Count([](const Vector4f& pixel) { return pixel.x > 0.9f; }); };
    AddBox({0, 0, -10}, {2, 2, 2}).SetSelected(true);
    EXPECT_GT(countRed(), 4 * 70);
    // Stands between the camera and the box at -10, so the outline must vanish along with the
    // body.
    AddWall(-5);
    EXPECT_EQ(countRed(), 0);
}

TEST_F(ViewportRendererTest, TheGridOfATopViewIsToScale) {
    Unlight(FaceStyles::Wireframe);
    Look({0, 20, 0}, {0, 0, 0});
    context.Viewport = {0, 0, 600, 900};
    context.ViewKind = ViewKinds::Top;
    context.Grid = true;
    // Keeps the lines in their exact colour, which the search below compares bit for bit.
    settings.AntiAliasing.Set(false, WithoutUndo);

    const Tests::Picture picture = Render();
    std::vector<int> lines;
    // Row 470 lies 20 below the middle, between two level lines of the grid, so only the upright
    // lines are met.
    for (int x = 0; x < picture.Width; ++x) {
        if (picture.ArgbAt(x, 470) == 0xFF1C2F00)
            lines.push_back(x);
    }
    ASSERT_EQ(lines.size(), 11u);
    // From 20 m above, the 900 rows show 2 * 20 * tan(Pi / 8), about 16.57 m, which is 54.3 pixels
    // a metre. Eleven lines a metre apart have ten gaps between them and so span 543 pixels.
    EXPECT_NEAR(lines.back() - lines.front(), 543, 1);
}

TEST_F(ViewportRendererTest, APlotIsDrawnOnWhitePaperInItsLayersInk) {
    Unlight(FaceStyles::Wireframe);
    // Has to follow Unlight, which sets the model space to Screen.
    context.ModelSpace = ModelSpaces::Plot;
    settings.AntiAliasing.Set(false, WithoutUndo);
    Look({0, 0, 0}, {0, 0, -10});
    auto& layer = project.Layers.AddWithoutUndo(std::make_unique<Model::Base::Layer>(&project));
    // The two inks differ so that the picture tells which was used: 200 is C8 in the packed
    // colours counted below, red for paper and blue for the screen.
    layer.PaperColor.Set({200, 0, 0}, WithoutUndo);
    layer.ScreenColor.Set({0, 0, 200}, WithoutUndo);
    AddBox({0, 0, -10}, {2, 2, 2}).Layer.Set(&layer, WithoutUndo);

    const Tests::Picture paper = Render();
    paper.Save("Plot");
    EXPECT_EQ(paper.ArgbAt(2, 2), 0xFFFFFFFF);
    // Walks over all pixels by a single index, from which the column is the remainder and the row
    // the quotient by Size.
    const auto countInk = [](const Tests::Picture& picture, std::uint32_t ink) {
        return std::ranges::count_if(std::views::iota(0, Size * Size),
                                     [&](int pixel) { return picture.ArgbAt(pixel % Size, pixel / Size) == ink; });
    };
    // Stands for four edges of 40 pixels. Two metres seen from 10 m away are about 48 pixels.
    EXPECT_GT(countInk(paper, 0xFFC80000), 4 * 40);
    EXPECT_EQ(countInk(paper, 0xFF0000C8), 0);

    // Only the model space changes, so the black ground and the other ink come from it alone.
    context.ModelSpace = ModelSpaces::Screen;
    const Tests::Picture screen = Render();
    EXPECT_EQ(screen.ArgbAt(2, 2), 0xFF000000);
    EXPECT_GT(countInk(screen, 0xFF0000C8), 4 * 40);
}

TEST_F(ViewportRendererTest, APointPicksTheFrontAndARectangleAlsoWhatIsHidden) {
    Unlight(FaceStyles::Solid);
    Look({0, 0, 0}, {0, 0, -10});
    const Box& front = AddBox({1, 2, -10.5f}, {2, 2, 1});
    const Box& hidden = AddBox({1.5f, 3, -15}, {2, 2, 1});
    const Box& enclosed = AddBox({-2, -2, -10}, {0.2f, 0.2f, 0.2f});
    // The ray through this pixel passes (1.01, 1.97, -10) on the face of `front` and goes on to
    // about (1.47, 2.85, -14.5) on that of `hidden`, so both bodies lie behind it.
    const Vector2i pixel(124, 52);

    renderer->PickPoint(context, GetCamera(), pixel, false, picks);
    EXPECT_TRUE(picks.GetCount() == 1 && picks.Contains(&front));
    renderer->PickRectangle(context, GetCamera(), {pixel.x, pixel.y, 4, 4}, false, picks);
    EXPECT_TRUE(picks.GetCount() == 2 && picks.Contains(&hidden));
    // Begins 20 pixels left of the frame and ends below it. The part within still holds the small
    // box, which is seen near pixel (52, 148), and neither of the other two.
    renderer->PickRectangle(context, GetCamera(), {-20, 120, 100, 200}, false, picks);
    EXPECT_TRUE(picks.GetCount() == 1 && picks.Contains(&enclosed));
    // One pixel in the frame with no body behind it and one outside the frame. Both must clear the
    // earlier picks and give no point.
    for (const Vector2i& empty : {Vector2i(0, 0), {-50, 500}}) {
        renderer->PickPoint(context, GetCamera(), empty, false, picks);
        EXPECT_TRUE(picks.IsEmpty());
        EXPECT_FALSE(renderer->GetWorldPoint(context, GetCamera(), empty));
    }

    // The width of a pixel at 10 m: 2 * 10 * tan(Pi / 8) / 200, about 0.0414 m.
    const float step = 2 * 10 * std::tan(Pi / 8) / Size;
    const Vector3f point = renderer->GetWorldPoint(context, GetCamera(), pixel).value();
    // Measured from the pixel's centre: 124.5 - 100 = 24.5 to the right and 100 - 52.5 = 47.5 up,
    // on the front face at a depth of -10.
    EXPECT_LT(Distance(point, {24.5f * step, 47.5f * step, -10}), 0.01f);
}

TEST_F(ViewportRendererTest, FixtureInformationGivesWayToTheQualityInformationAndToWhatTheViewLaysOverIt) {
    // 96 pixels a metre. One fixture's channel stands under the first lines at the top right, another's at the left.
    context.Viewport = {0, 0, 520, 480};
    const PixelRectangle rightHalf{260, 0, 260, 480};
    const PixelRectangle leftHalf{0, 0, 260, 480};
    for (const float right : {2.0f, -2.0f}) {
        auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingSpot(&project));
        fixture.Transformation.Set(Matrix4f::Translation(right, 2.3f, -5), WithoutUndo);
        fixture.Channel.Set(215, WithoutUndo);
    }
    manager.StepMechanics(true);
    // Each call steps the clock by the same time, so the lines read alike in each picture that has
    // them and can be compared exactly.
    const auto render = [&](bool quality, bool information) {
        context.QualityInformation = quality;
        context.FixtureInformation = information;
        clock.Step(100ms); // 10 frames a second, for the line that tells it.
        return Render();
    };
    // Of the pixels that differ, within an area.
    const auto countChanged = [](const Tests::Picture& one, const Tests::Picture& other, const PixelRectangle& area) {
        int changed = 0;
        for (int y = area.Top; y < area.Bottom(); ++y)
            for (int x = area.Left; x < area.Right(); ++x)
                changed += one.At(x, y) != other.At(x, y);
        return changed;
    };

    const Tests::Picture plain = render(false, false);
    const Tests::Picture lines = render(true, false);
    const Tests::Picture labels = render(false, true);
    // Serves as a mask: a pixel's x is 1 where the lines changed the plain picture, so that Bounds
    // finds the area they cover.
    Tests::Picture drawnLines(plain.Width, plain.Height);
    for (std::size_t index = 0; index < plain.Pixels.size(); ++index)
        drawnLines.Pixels[index].x = plain.Pixels[index] != lines.Pixels[index];
    const PixelRectangle linesArea = drawnLines.Bounds([](const Vector4f& pixel) { return pixel.x > 0; });
    // A precondition: if the label did not lie under the lines, there would be no reason for it to
    // give way.
    ASSERT_GT(countChanged(plain, labels, linesArea), 20) << "the right fixture's channel lies under the lines";
    // The lines must not reach the left half, or the counts there would mix them with the left
    // label.
    ASSERT_EQ(countChanged(plain, lines, leftHalf), 0);
    const int leftLabel = countChanged(plain, labels, leftHalf);
    ASSERT_GT(leftLabel, 20);

    const Tests::Picture both = render(true, true);
    both.Save("QualityAndFixtureInformation");
    // Compared over the whole half and not only under the lines, so a label that is cut off where
    // they begin would fail.
    EXPECT_EQ(countChanged(lines, both, rightHalf), 0) << "the right fixture's information is left out";
    EXPECT_EQ(countChanged(lines, both, leftHalf), leftLabel) << "the left one's is shown whole";

    // What the view lays over the frame afterwards, as its navigator's buttons, here over a few of the left label's
    // pixels.
    Tests::Picture drawnLabels(plain.Width, plain.Height);
    for (std::size_t index = 0; index < plain.Pixels.size(); ++index)
        drawnLabels.Pixels[index].x = plain.Pixels[index] != labels.Pixels[index];
    const PixelRectangle labelsArea = drawnLabels.Bounds([](const Vector4f& pixel) { return pixel.x > 0; });
    // Covers only 2 x 2 pixels at the top of the label, yet the whole label has to go.
    context.CoveredAreas = {{labelsArea.Left + 4, labelsArea.Top, 2, 2}};
    EXPECT_EQ(countChanged(plain, render(false, true), leftHalf), 0) << "the left one's gives way to the view's";
    // The renderer must not leave areas of its own, such as that of the quality lines, in the
    // caller's list.
    EXPECT_EQ(context.CoveredAreas.size(), 1u);
    context.CoveredAreas.clear();
}

TEST_F(ViewportRendererTest, OnlyALiveViewNamesTheProject) {
    // Both names are set, so an empty buffer below cannot come from a lack of text.
    project.ProjectName.Store("Northern Lights");
    project.AuthorName.Store("A. Designer");
    const auto isShown = [&](bool always) {
        // A new buffer for each call, so that being empty tells only of this one drawing.
        Support::PrimitiveBuffer buffer;
        ProjectInformationOverlay(project).Draw(buffer, graphics.Resources(), context, always);
        return !buffer.IsEmpty();
    };
    EXPECT_FALSE(isShown(false));
    EXPECT_TRUE(isShown(true));
    // From here on `always` no longer helps: the view is not lit, and that alone keeps the names
    // away.
    Unlight(FaceStyles::Solid);
    EXPECT_FALSE(isShown(true));
}

} // namespace
} // namespace UI::Gx
