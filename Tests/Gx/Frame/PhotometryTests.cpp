/*
 * Renders lights of known output onto a matt white wall or into haze and compares the measured
 * luminance with figures worked out from optics. A test builds its scene with the Studio helpers,
 * picks a square view, calls RenderLight and reads the picture in metres through At, WidthOfPatch
 * or SumLumens. The view has to be set before measuring, as its scale turns metres into pixels.
 * Edits to beams and scene persist, so later steps of a test build on earlier ones.
 */
#include "Communication/Base/LaserImage.h"
#include "Core/Imaging/Image.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Tests/Gx/Frame/Studio.h"
#include "Tools/Fixtures/Gobos.h"

namespace UI::Gx {
namespace {

using Communication::Base::LaserImage;
using Model::Base::SlotFrame;
using Tools::Fixtures::Gobos;

// Many tests share one reference: AddBeam gives the middle of a wall at 10 m about 778 lx. Matt
// white sends that back as 778 / π = 247.7 cd/m², which is the figure that recurs below.
class PhotometryTest : public Studio {
protected:
    // A matt white surface of luminance L gives off π × L lumens per square metre, so the sum over
    // the pixels times the area of one is the light that arrived. Light outside the view is
    // missed.
    float SumLumens(const Tests::Picture& light) const { return light.Sum().y * Pi * metersPerPixel * metersPerPixel; }

    SlotFrame FrameOf(Gobos gobo) {
        return {.Kind = SlotFrame::Kinds::Gobo,
                .GoboType = Tools::Fixtures::CreateGobo(&project, gobo)->Type.Get(),
                .GoboImage = Tools::Fixtures::GetGoboImage(gobo)};
    }

    /// 10,000 lm over 20 degrees, in seven cells.
    Beam& AddWash() {
        Beam& wash = AddLight(Tools::Fixtures::CreateMovingWash(&project));
        Edit(wash, [](auto& beam) {
            beam.WideImage.BeamAngle = beam.NarrowImage.BeamAngle = 20;
            beam.WideImage.Lumen = beam.NarrowImage.Lumen = 10000;
        });
        return wash;
    }

    // Pass null for the kind of content that is not used. The content goes in first, because
    // AddLight takes the fixture over.
    void AddProjection(Tools::Fixtures::FixturePointer fixture, Ref<Image> picture, Ref<LaserImage> laser) {
        fixture->GetBroker().HoldContent(std::move(picture), std::move(laser));
        AddLight(std::move(fixture));
    }
};

TEST_F(PhotometryTest, ABeamFollowsTheLawsOfDistanceAndIncidence) {
    Box& wall = AddWall();
    AddBeam();
    const Tests::Picture light = RenderLight();
    EXPECT_THAT(At(light) * Pi, IsAbout(778));
    EXPECT_THAT(WidthOfPatch(light), IsAbout(3.63f));
    EXPECT_THAT(SumLumens(light), IsAbout(9926));

    // Distance counts from where the beam's edges meet, 0.2836 m behind the lens: 778 × (10.2836 /
    // 5.2836)² = 2947.
    wall.Transformation.Set(Matrix4f::Translation(0, 0, -5), WithoutUndo);
    EXPECT_THAT(At(RenderLight()) * Pi, IsAbout(2947));
    // Turned about its own centre and then moved, so the distance stays 10 m and the cosine of 60
    // degrees halves the light. The second beam below brings it back to 778.
    wall.Transformation.Set(Matrix4f::RotationY(Pi / 3) * Matrix4f::Translation(0, 0, -10), WithoutUndo);
    EXPECT_THAT(At(RenderLight()) * Pi, IsAbout(778 / 2.0f));
    AddBeam();
    EXPECT_THAT(At(RenderLight()) * Pi, IsAbout(778));
}

TEST_F(PhotometryTest, ARoundBeamSumsToItsLumens) {
    AddWall();
    AddBeam(0);
    EXPECT_THAT(SumLumens(RenderLight()), IsAbout(10000));
}

TEST_F(PhotometryTest, SeveralAperturesShareTheLumens) {
    AddWall();
    AddWash();
    const Tests::Picture light = RenderLight();
    light.Save("Wash", 800);
    EXPECT_NEAR(SumLumens(light), 10000, 1500) << "The round lenses clip the corners of their cones";
}

// The simple detail merges the cells of a wash into one cone, which surfaces and haze take other ways.
TEST_F(PhotometryTest, AWashThrowsAsManyLumensWithMergedCells) {
    using Details = Model::Base::RenderingSettings::MultiApertureDetails;
    AddWall();
    Beam& wash = AddWash();
    const float separate = SumLumens(RenderLight());
    Details separateDetail{};
    // Keeps the former detail, so that the haze can be measured both ways.
    wash.EditState(
        [&](Beam::State& state) { separateDetail = std::exchange(state.MultiApertureDetail, Details::Simple); });
    EXPECT_THAT(SumLumens(RenderLight()), IsAbout(separate));

    AddHaze();
    LookSquarely({40, 0, -5}, {0, 0, -5}, 10);
    const float mergedHaze = RenderLight().Sum().y;
    wash.EditState([&](Beam::State& state) { state.MultiApertureDetail = separateDetail; });
    // Two black pictures would pass the comparison below.
    EXPECT_GT(mergedHaze, 0);
    EXPECT_THAT(mergedHaze, IsAbout(RenderLight().Sum().y));
}

TEST_F(PhotometryTest, APlateThrowsAShadowOnTheWallAndThroughTheHaze) {
    AddWall();
    AddBeam();
    AddBox({0, 0, -5}, {1, 1, 0});
    // The eye is behind the plate, so the plate does not hide its own shadow.
    LookSquarely({0, 0, -6}, {0, 0, -10}, 5);
    const Tests::Picture light = RenderLight();
    light.Save("Shadow", 400);
    EXPECT_LT(At(light), 0.02f * 247.7f);
    // 120 is about half of the lit 247.7. The row is searched up to 1.5 m from the middle, inside
    // the patch that ends at 1.81 m, so the dark wall around it does not count. The shadow is 1 m
    // × 10.2836 / 5.2836 = 1.95 m wide.
    const auto isDark = [&](int x) { return light.At(x, Middle).y < 120; };
    EXPECT_THAT(std::ranges::count_if(std::views::iota(Middle - 60, Middle + 60), isDark) * metersPerPixel,
                IsAbout(1.95f));

    AddHaze();
    LookSquarely({40, 0, -7}, {0, 0, -7}, 10);
    const Tests::Picture shaft = RenderLight();
    // The middle is not black: its line of sight crosses lit haze on both sides of the shadow. At
    // z = -7 the beam reaches 1.28 m from the axis and the shadow 0.69 m, which leaves 46 % of the
    // path lit. At a height of 0.9 m the path misses the shadow.
    EXPECT_LT(At(shaft), 0.6f * At(shaft, 0, 0.9f));
}

TEST_F(PhotometryTest, TheIrisAndTheBladesCutTheBeam) {
    AddWall();
    Beam& beam = AddBeam();
    Edit(beam, [](auto& parameters) { parameters.Iris = 0.5f; });
    const Tests::Picture narrow = RenderLight();
    EXPECT_THAT(WidthOfPatch(narrow), IsAbout(3.63f / 2));
    // The iris narrows the beam without making its middle brighter or darker.
    EXPECT_THAT(At(narrow), IsAbout(247.7f));

    Edit(beam, [](auto& parameters) {
        parameters.Iris = 0;
        parameters.FramingInsertions[0] = 1;
    });
    const Tests::Picture half = RenderLight();
    EXPECT_THAT(SumLumens(half), IsAbout(9926 / 2.0f));
    // The product is 0 if either side is dark, so the test does not depend on which side the blade
    // enters from. The half sum above shows that the other is lit.
    EXPECT_EQ(At(half, 0, 1) * At(half, 0, -1), 0);
}

TEST_F(PhotometryTest, GobosTurnPrismsSplitAndFiltersColour) {
    AddWall();
    Beam& beam = AddBeam();
    // Sets the three values on each call, so an iris from an earlier picture does not linger.
    const auto show = [&](const SlotFrame& frame, float degrees, float iris = 0) {
        Edit(beam, [&](auto& parameters) {
            parameters.WheelCurrentFrames[0] = frame;
            parameters.WheelAngles[0] = degrees;
            parameters.Iris = iris;
        });
        return RenderLight();
    };

    const Tests::Picture upright = show(FrameOf(Gobos::Bars), 0);
    const Tests::Picture turned = show(FrameOf(Gobos::Bars), 90);
    // Swapping rows and columns undoes a quarter turn except for a mirroring, which bars hardly
    // show.
    Tests::Picture transposed(Size, Size);
    for (int pixel = 0; pixel < Size * Size; ++pixel)
        transposed.Pixels[pixel] = turned.At(pixel / Size, pixel % Size);
    EXPECT_LT(MeanDifference(upright, transposed), 0.1f * MeanDifference(upright, turned));
    show(FrameOf(Gobos::Window), 0).Save("Window", 400);

    LookSquarely({0, 0, -1}, {0, 0, -10}, 10);
    const Tests::Picture split = show(FrameOf(Gobos::ThreeFacetPrism), 0, 0.8f);
    split.Save("Prism", 200);
    EXPECT_EQ(At(split), 0);
    // An iris of 0.8 leaves a fifth of the width, 3.63 / 5 = 0.726 m. Each of the three images
    // gets a third of the light, 247.7 / 3 = 83 cd/m², and 41 is half of that.
    EXPECT_THAT(split.Count([](const Vector4f& pixel) { return pixel.y > 41; }) * metersPerPixel * metersPerPixel,
                testing::FloatNear(3 * 0.726f * 0.726f, 0.4f));

    const SlotFrame amber{.Kind = SlotFrame::Kinds::Filter, .FilterColor = {0.9f, 0.5f, 0.1f}};
    const Vector4f filtered = show(amber, 0).At(Middle, Middle);
    EXPECT_THAT(filtered.x, IsAbout(247.7f * amber.FilterColor.x));
    EXPECT_THAT(filtered.y, IsAbout(247.7f * amber.FilterColor.y));
}

TEST_F(PhotometryTest, ASphereLightsAllSidesAndEachShadowFallsBehindItsCaster) {
    auto& shape = project.Selectables.AddWithoutUndo(Model::Base::LightingShape::Create(&project));
    manager.StepMechanics(true);
    shape.GetLightSphere()->SetParameters({.Transform = {}, .Color = {1, 1, 1}, .Lumen = 500, .Radius = 0.1f});
    Box& wall = AddBox({}, {3, 3, 0});
    Box& plate = AddBox({}, {0.25f, 0.25f, 0});
    for (const Vector3f& axis : {Vector3f(1, 0, 0), {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}) {
        LookSquarely(axis * 1.5f, axis * 2, 3);
        // Read after LookSquarely, since wall and plate are placed in the camera's space and
        // carried along to each of the six sides.
        const Matrix4f facing = camera->Transformation.Get();
        wall.Transformation.Set(Matrix4f::Translation(0, 0, -0.5f) * facing, WithoutUndo);
        // 1 m from the sphere and behind the eye. The wall is 2 m away, so the shadow falls at
        // twice the offset: 0.8 m to the right and 0.5 m up.
        plate.Transformation.Set(Matrix4f::Translation(0.4f, 0.25f, 0.5f) * facing, WithoutUndo);

        const Tests::Picture light = RenderLight();
        // 500 lm / 4π = 39.8 cd, which at 2 m gives 39.8 / 4 = 9.95 lx.
        EXPECT_THAT(At(light) * Pi, IsAbout(9.95f));
        EXPECT_LT(At(light, 0.8f, 0.5f), 0.05f * At(light, -0.8f, -0.5f)) << axis.x << axis.y << axis.z;
    }

    // A ray that passes at 1 m gathers 0.045 / m × 39.8 cd × π / 1 m, of which the mean phase sends 0.083 on.
    project.Selectables.Remove(wall);
    project.Selectables.Remove(plate);
    AddHaze();
    LookSquarely({0, 0, 40}, {}, 5);
    EXPECT_NEAR(At(RenderLight(), 1), 0.46f, 0.06f);
}

TEST_F(PhotometryTest, AShaftIsAsBrightAsItsHazeAndEndsAtAWall) {
    constexpr float ApexDistance = 0.2836f;
    AddBeam();
    AddBox({0, 0, -9}, {6, 6, 0});
    // From the side, with the beam running to the right and the middle of the view 6 m from the
    // point where its edges meet. At -2 and 2 are thus 4 m and 8 m from it.
    LookSquarely({40, 0, ApexDistance - 6}, {0, 0, ApexDistance - 6}, 10);
    EXPECT_EQ(At(RenderLight()), 0);

    Model::Base::Smoke& haze = AddHaze();
    const Tests::Picture light = RenderLight();
    light.Save("Shaft", 40);
    // Light thins with the square of the distance while the path through the beam grows with it,
    // so doubling the distance halves the shaft.
    EXPECT_THAT(At(light, -2), IsAbout(20.7f));
    EXPECT_THAT(At(light, 2), IsAbout(10.3f));
    // 10 m from that point, which is behind the wall at z = -9.
    EXPECT_LT(At(light, 4), 0.01f);

    haze.Density.Set(0.3f, WithoutUndo);
    EXPECT_THAT(At(RenderLight(), 2), IsAbout(20.6f));
}

TEST_F(PhotometryTest, GlassHalvesWhatGlowsBehindItAndTheHazeThere) {
    Model::Base::Material& wall = MaterialOf(AddWall());
    wall.Luminance.Set(100, WithoutUndo);
    // Covers x from 0 to 2, so the left half of the view stays free for comparison.
    Model::Base::Material& glass = MaterialOf(AddBox({1, 0, -3}, {2, 30, 0}));
    glass.Transparency.Set(0.5f, WithoutUndo);
    glass.Tint.Set(0, WithoutUndo);
    const Tests::Picture light = RenderLight();
    EXPECT_THAT(At(light, -1), IsAbout(100));
    EXPECT_THAT(At(light, 1), IsAbout(50));

    wall.Luminance.Set(0, WithoutUndo);
    AddHaze();
    // The lens is behind the glass, so the light of the shaft has to pass the glass to reach the
    // eye.
    AddBeam(1, {0, 0, -4});
    const Tests::Picture hazy = RenderLight();
    EXPECT_THAT(At(hazy, 0.5f), IsAbout(At(hazy, -0.5f) / 2));
}

TEST_F(PhotometryTest, GlassIsLitByItsOpacity) {
    MaterialOf(AddWall()).Transparency.Set(0.75f, WithoutUndo);
    AddBeam();
    EXPECT_THAT(At(RenderLight()), IsAbout(247.7f / 4));
}

TEST_F(PhotometryTest, SprayShinesInLightFromBehind) {
    auto& jet = project.Selectables.AddWithoutUndo(std::make_unique<Model::Base::WaterJetFixture>(&project));
    jet.Transformation.Set(Matrix4f::Translation(0, -3.5f, -10), WithoutUndo);
    jet.SetFeatureValue(Model::Base::FixtureFeature::Pump, 0, 1, false, nullptr);
    for (int step = 0; step < 100; ++step)
        Step(25);
    AddBeam();
    // Looks against the beam, so the spray is between the lens and the eye.
    LookSquarely({0, 0, -15}, {0, 0, -10}, 5);
    const Tests::Picture light = RenderLight();
    light.Save("LitSpray", 200);
    // A strip above the middle. It stops 10 pixels short, as the middle looks straight into the
    // lens.
    EXPECT_GT(light.Mean({Middle - 10, 0, 20, Middle - 10}).y, 1);
}

TEST_F(PhotometryTest, ALedPanelIsAGlowFromAfarAndPixelsFromClose) {
    auto made = std::make_unique<Model::Wizards::Panel>(&project);
    made->Transformation.Store(Matrix4f::Translation(0, 0, -10));
    made->Generate();
    Model::Wizards::Panel& panel = project.Selectables.AddWithoutUndo(std::move(made));
    auto white = std::make_unique<Model::Base::Material>(&project);
    white->BaseColor.Store(Model::Base::MaterialColor::FromColor({255, 255, 255}));
    panel.Front->Material.Material.Set(std::move(white), WithoutUndo);

    LookSquarely({}, {0, 0, -10}, 10);
    EXPECT_THAT(At(RenderLight()), IsAbout(5425));

    LookSquarely({}, {0, 0, -10}, panel.Width.Get());
    const Tests::Picture close = RenderLight();
    int pixels = 0;
    // A column is bright if it exceeds the panel's glow from afar, which averages pixels and gaps.
    // Adjacent bright columns count once, at their left edge, and the test for x >= 0 lets a run
    // start at column 0.
    const auto isBright = [&](int x) { return x >= 0 && close.Mean({x, 0, 1, Size}).y > 5425; };
    for (int x = 0; x < Size; ++x)
        pixels += isBright(x) && !isBright(x - 1);
    EXPECT_EQ(pixels, 36);
}

TEST_F(PhotometryTest, AProjectedPictureIsUprightAndUnmirrored) {
    AddWall();
    const Ref<Image> card = Image::Create(16, 16, false);
    // Fills the first half of the first eight rows, the upper left quarter. A flip or a half turn
    // would light another corner.
    for (std::size_t row = 0; row < 8; ++row)
        std::ranges::fill(card->Pixels().subspan(row * card->Stride(), card->Stride() / 2), 255);
    AddProjection(Tools::Fixtures::CreateProjector(&project), card, nullptr);

    const Tests::Picture light = RenderLight();
    light.Save("Projection", 400);
    EXPECT_GT(At(light, -0.8f, 0.8f), 10);
    EXPECT_LT(At(light, 0.8f, 0.8f) + At(light, -0.8f, -0.8f) + At(light, 0.8f, -0.8f), 1);
}

TEST_F(PhotometryTest, ALaserCircleIsARingOnTheWallAndAConeInHaze) {
    AddWall();
    std::vector<LaserImage::RawVertex> circle;
    for (float step = 0; step < 64; ++step)
        circle.push_back({0.5f + 0.2f * std::cos(step * Pi / 32), 0.5f + 0.2f * std::sin(step * Pi / 32), 0, 255, 0});
    const Ref<LaserImage> image = LaserImage::Create(circle.size());
    image->SetPoints(circle);
    AddProjection(Tools::Fixtures::CreateLaser(&project), nullptr, image);

    const Tests::Picture ring = RenderLight();
    EXPECT_EQ(At(ring), 0);
    // The circle spans 0.4 of the picture, whose half angle is 25 degrees: 0.4 × 2 × 10 m × tan
    // 25° = 3.73 m.
    EXPECT_THAT(ring.Bounds([](const Vector4f& pixel) { return pixel.y > 1; }).Width * metersPerPixel,
                IsAbout(0.8f * 10 * std::tan(25 * Pi / 180)));

    AddHaze();
    LookSquarely({40, 0, -5}, {0, 0, -5}, 10);
    const Tests::Picture cone = RenderLight();
    EXPECT_GT(At(cone), 0.1f);
    // Halfway to the wall the cone's radius is 0.93 m, so 1.2 m is outside it.
    EXPECT_EQ(At(cone, 0, 1.2f), 0);

    // A slow scan under the flicker effect: a point fades out in the half second after the scanner passed it, so
    // the 64 segments shine with 1 - k / 50 for the k-th since the scanner, on average 25.5 / 64 of the light.
    image->SetScanRate(100);
    context.LaserFade = true;
    const Tests::Picture fading = RenderLight();
    EXPECT_THAT(fading.Sum().y, IsAbout(25.5f / 64 * cone.Sum().y));
    clock.Step(std::chrono::milliseconds(320)); // Half a turn: the bright side of the cone is the other one.
    EXPECT_GT(MeanDifference(fading, RenderLight()), 0.5f * MeanDifference(fading, cone));
    context.LaserFade = false;
    Look({7, 1, 1}, {0, 0, -6});
    Render().Save("Laser");
}

TEST_F(PhotometryTest, AFaultyLightSpoilsNothingElse) {
    AddWall();
    AddHaze();
    AddBeam();
    camera->FillLighting.Store(true);
    const Tests::Picture sound = RenderLight();
    // Infinity in a colour, then NaN in the intensity and in the position. RenderLight also
    // expects the whole picture to be finite, so a bad pixel away from the middle fails too.
    Edit(AddBeam(), [](auto& beam) { beam.CellColors[0].x = std::numeric_limits<float>::infinity(); });
    Edit(AddBeam(), [](auto& beam) { beam.Intensity = std::nanf(""); });
    AddBeam(1, {std::nanf(""), 0, 0});
    EXPECT_THAT(At(RenderLight()), IsAbout(At(sound)));
}

} // namespace
} // namespace UI::Gx
