/*
 * Checks that lights turn into the right records, images, shadows and clusters, and that a change
 * redoes no more work than it has to. The larger tests hang fixtures in a project, send one frame
 * of channel levels and let the mechanics settle. An update then carries that state through the
 * renderer and returns counts of the work done. The tests compare these counts, or read a beam's
 * image back from the graphics device and measure it. Single beams, light spheres, haze boxes and
 * the noise field are checked directly, without that path.
 */
#include "Core/Types/Angles.h"
#include "Gx/Bodies/BodyRenderInstance.h"
#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Lights/Atmosphere/AtmosphericLight.h"
#include "Gx/Lights/Atmosphere/VolumetricNoise.h"
#include "Gx/Lights/Beams/LightBeamInstance.h"
#include "Gx/Lights/LightSources.h"
#include "Gx/Lights/LightSphereInstance.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Primitives/RenderingContext.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <cstring>

namespace UI::Gx {
namespace {

using namespace Tools::Fixtures;
using Model::Base::Gobo;
using Model::Base::LightingFixture;
using Model::Base::WithoutUndo;
using Work = LightSources::Statistics;

/// A square of 0.1 m that gives 10,000 lm in 20 degrees.
class ReferenceBeamTest : public testing::Test {
protected:
    ReferenceBeamTest() {
        Edit([](BeamParameters& parameters) {
            // Both ends of the zoom range get the same values, so the zoom position makes no
            // difference until a test sets the ends apart.
            for (auto* end : {&parameters.WideImage, &parameters.NarrowImage}) {
                end->BeamAngle = end->SpillAngle = 20;
                end->Lumen = 10000;
                end->Image = end->SpillImage =
                    Model::Base::PhotometricDataImage::CreateForAperture(Model::Base::ApertureTypes{1}, 1, false);
            }
        });
    }

    // Changes the beam and brings the instance up to date. The order matters: the edit goes into
    // the beam's state, the snapshot takes it over to the instance, and the update then derives
    // Geometry and the values that MakeRecord uses.
    void Edit(std::function<void(BeamParameters&)> edit) {
        beam.EditState([&](LightBeam::State& state) { edit(state.Parameters); });
        LightBeam::State scratch;
        instance.SnapshotBeam(scratch);
        instance.UpdateBeamState(false);
    }

    // Declared before the instance, which is constructed from it. Both exist by the time the
    // constructor's body calls Edit.
    LightBeam beam{
        Model::Base::ApertureTypes{1}, {{.DimA = 0.1f, .DimB = 0.1f}}, LightBeam::LightKinds::Light, 1, true};
    LightBeamInstance instance{beam};
};

TEST_F(ReferenceBeamTest, HasTheRecordThatItsPhotometryGives) {
    const BeamLightRecord record = instance.MakeRecord(1);
    // The cone of 20 degrees covers 2 * pi * (1 - cos 10) = 0.09546 sr. The square around it is
    // larger by 4 / pi, 0.12154 sr, and 10,000 lm / 0.12154 sr = 82,279 cd.
    EXPECT_NEAR(record.Candela.y, 82279, 2);
    // The apex lies behind the lens where the cone has narrowed to a point: half the lens width
    // over the tangent of half the angle, 0.05 / tan 10 = 0.28356 m.
    EXPECT_NEAR((record.LensCenter - record.Apex).Length(), 0.28356f, 1e-5f);
    EXPECT_NEAR(record.ConeAngle, 0.34907f, 1e-5f);
    EXPECT_EQ(record.Length, 500);
    EXPECT_EQ(record.SampleCount, 9);
    EXPECT_EQ(record.StepDivisor, 3);
    // The argument scales the sampling: a tenth of it brings the count from 9 down to 3, not to
    // 0.9 or to none.
    EXPECT_EQ(instance.MakeRecord(0.1f).SampleCount, 3);

    // A cone of no angle has no solid angle to divide by and an apex infinitely far away. The
    // record must then hold zero intensity and a finite apex. Zoom is at the wide end here, so
    // changing the wide image is enough.
    Edit([](BeamParameters& parameters) { parameters.WideImage.BeamAngle = parameters.WideImage.SpillAngle = 0; });
    EXPECT_EQ(instance.MakeRecord(1).Candela, Vector3f());
    EXPECT_TRUE(instance.MakeRecord(1).Apex.IsFinite());
}

TEST_F(ReferenceBeamTest, WidensWithFrostPrismAndZoom) {
    Edit([](BeamParameters& parameters) { parameters.Frost = 1; });
    // Full frost opens the 20 degrees to 33.53. It is taken back to 0 before the slot is filled,
    // so that each effect is measured alone.
    EXPECT_NEAR(instance.Geometry.Angle, 33.53f, 0.01f);
    Edit([](BeamParameters& parameters) { parameters.Frost = 0; });
    Edit([](BeamParameters& parameters) {
        parameters.SlotFrames[0].Kind = SlotFrame::Kinds::Gobo;
        parameters.SlotFrames[0].GoboType = Gobo::Types{12};
    });
    EXPECT_NEAR(instance.Geometry.Angle, 34, 0.01f);

    Edit([](BeamParameters& parameters) {
        // The slot widens the beam as well, so it has to be empty before the zoom is measured.
        parameters.SlotFrames[0].Clear();
        parameters.WideImage.SpillAngle = 30;
        parameters.NarrowImage.SpillAngle = 10;
    });
    // The angle runs linearly from the wide spill angle to the narrow one: at 0.25 it is 30 - 0.25
    // * (30 - 10) = 25. The beam angles stay at 20 throughout, so it is the spill angle that sets
    // the geometry.
    for (const auto& [zoom, angle] : {std::pair{0.0f, 30.0f}, {0.25f, 25.0f}, {1.0f, 10.0f}}) {
        Edit([&](BeamParameters& parameters) { parameters.Zoom = zoom; });
        EXPECT_NEAR(instance.Geometry.Angle, angle, 1e-4f);
    }
}

TEST(LightSphereInstance, ReachesAsFarAsATenthOfALux) {
    const auto sphere = MakeRef<Model::Base::LightSphere>();
    LightSphereInstance instance(sphere);
    instance.SnapshotSphere();
    // A sphere without parameters gives no light, so it has neither visibility nor reach.
    EXPECT_FALSE(instance.IsVisible());
    EXPECT_EQ(instance.GetInfluence().Radius, 0);

    sphere->SetParameters({.Transform = Matrix4f(), .Color = {1, 1, 1}, .Lumen = 500, .Radius = 0.1f});
    instance.SnapshotSphere();
    // The light leaves through the sphere's own surface: 500 lm / (4 * pi * 0.1 * 0.1) = 3978.9
    // lux.
    EXPECT_NEAR(instance.MakeRecord().Lux.y, 3978.9f, 0.1f);
    // The light falls to 0.1 lux at sqrt(500 / (4 * pi * 0.1)) = 19.947 m from the centre. The
    // expected radius is that less the sphere's own 0.1 m.
    EXPECT_NEAR(instance.MakeRecord().InfluenceRadius, 19.847f, 0.001f);
}

// A project with a renderer and a graphics device, in which fixtures are driven by channel levels
// as in a show. Each Play or Update returns the work of that one update, so an update without
// changes gives an empty Work.
class LightSourcesTest : public Model::Base::FixtureRig {
protected:
    using Levels = std::vector<std::pair<std::size_t, int>>;

    // Places the fixture, hands it to the project and patches it to address 0. As all fixtures
    // hung this way share that address, one frame drives them all. The project owns the fixture;
    // the returned reference is for the test's use.
    template <typename Fixture>
    Fixture& Hang(std::unique_ptr<Fixture> fixture, const Vector3f& position = {0, 6, 0}) {
        fixture->Transformation.Set(Matrix4f::Translation(position), WithoutUndo);
        Fixture& added = project.Selectables.AddWithoutUndo(std::move(fixture));
        added.Patch(1, &universe, 0, WithoutUndo);
        return added;
    }

    /// Sends these levels, with 0 in all other channels, and lets the mechanics come to rest.
    Work Play(Levels levels) {
        // A fresh frame on each call, so a level from an earlier call does not stay on. When a
        // channel is listed twice, the later entry wins.
        std::vector<std::uint8_t> frame(64);
        for (const auto& [channel, level] : levels)
            frame[channel] = static_cast<std::uint8_t>(level);
        Receive(frame);
        // Pan, tilt and wheels need time to reach their targets. Only the single update after the
        // last step is counted, so the movement on the way adds nothing to the statistics.
        for (int step = 0; step < 100; ++step)
            Step(100);
        return Update();
    }

    /// With a moving head at full, pointing down.
    Work PlayHead(Levels levels = {}) {
        // The defaults go in front, so that levels passed by the caller come later and replace
        // them: {Dimmer, 100} overrides the 255 here.
        levels.insert(levels.begin(), {{MovingSpot::Pan, 128}, {MovingSpot::Tilt, 128}, {MovingSpot::Dimmer, 255}});
        return Play(levels);
    }

    // Runs one frame of the renderer in its order: take over the project's changes, bring each
    // fixture's live state up to date, find the visible bodies, copy the real-time state of the
    // lights and only then update them. The lights work on what the earlier steps leave behind,
    // and the statistics are read last.
    Work Update() {
        renderer.Synchronize(graphics.Resources());
        for (Model::Base::Selectable& selectable : project.Selectables) {
            if (LightingFixture* fixture = LightingFixture::AsLightingFixture(&selectable))
                fixture->SynchronizeLiveState();
        }
        renderer.GetBodyRenderer().UpdateVisibility();
        Lights().CopyRealTimeState();
        Lights().Update(context, *project.RenderingSettings, 1);
        return Lights().GetStatistics();
    }

    LightSources& Lights() const { return renderer.GetLightSources(); }
    // The first beam of the first set. Tests that read it keep a single fixture in the project, so
    // there is no doubt which beam it is.
    const LightBeamInstance& Beam() const { return *Lights().GetSets().at(0)->Beams().at(0); }

    // Reads the beam's own layer of the image array that its set shares. The brightest value goes
    // only to the saved copy; the returned picture keeps its raw values, so sums from different
    // pictures can be compared.
    Tests::Picture ReadImage(const std::string& name) const {
        const Tests::Picture picture = graphics.Read(*Beam().Set->GetImageArray(), Beam().Layer);
        float brightest = 0;
        for (const Vector4f& pixel : picture.Pixels)
            brightest = std::max(brightest, pixel.Xyz().MaxComponent());
        picture.Save("Beam" + name, brightest);
        return picture;
    }

    // Looks at green alone, which is enough for white light. Pictures with colour filters are
    // compared by their pixel colours instead.
    static bool IsOpen(const Vector4f& pixel) { return pixel.y > 0.5f; }

    Tests::Graphics graphics;
    ProjectRenderer& renderer = ProjectRenderer::Of(project);
    RenderingContext context{{0, 0, 64, 64}};
};

TEST_F(LightSourcesTest, AChangeRedoesOnlyTheWorkThatDependsOnIt) {
    Hang(CreateMovingSpot(&project));
    const auto addBox = [&](const Vector3f& position) -> Model::Base::Object& {
        auto box = std::make_unique<Model::Wizards::Box>(&project);
        box->Transformation.Set(Matrix4f::Translation(position), WithoutUndo);
        box->Generate();
        return project.Selectables.AddWithoutUndo(std::move(box));
    };
    // The head hangs 6 m above the origin and points down, so this box stands in its beam. The
    // next one, 20 m aside, stays out of it.
    auto& inside = addBox({});
    auto& outside = addBox({20, 0, 0});
    const auto move = [&](Model::Base::Object& box, const Matrix4f& step) {
        box.Transformation.Set(step * box.Transformation.Get(), WithoutUndo);
        return Update();
    };

    // The first update makes everything once. The same levels again must then cost nothing at all.
    EXPECT_EQ(PlayHead(), (Work{1, 1, 1, 1, 1}));
    EXPECT_EQ(PlayHead(), Work{});
    EXPECT_EQ(PlayHead({{MovingSpot::Dimmer, 100}}), Work{.Records = 1});
    // The dimmer stays at 100, so the gobo is the only difference from the frame before. Back at
    // its default of 255 it would add a record to the count.
    EXPECT_EQ(PlayHead({{MovingSpot::Dimmer, 100}, {MovingSpot::GoboWheel, SlotLevel(1)}}),
              (Work{.ApertureImages = 1, .CommandBuffers = 1}));

    const Work shadow{.Shadows = 1, .CommandBuffers = 1};
    // A box that moves or turns within the cone redraws the shadow but leaves the record and the
    // image alone. The same move outside the cone costs nothing.
    EXPECT_EQ(move(inside, Matrix4f::Translation(0.1f, 0, 0)), shadow);
    EXPECT_EQ(move(inside, Matrix4f::RotationY(0.5f)), shadow);
    EXPECT_EQ(move(outside, Matrix4f::Translation(0.1f, 0, 0)), Work{});
}

TEST_F(LightSourcesTest, ALiveViewsLayerSetDecidesWhatTakesPartInTheLight) {
    using Model::Base::Layer;
    using Model::Base::SimulatorView;
    Layer& stage = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    LightingFixture& head = Hang(CreateMovingSpot(&project));
    head.Layer.Set(&stage, WithoutUndo);
    // Lets the head's own bodies take part in the light, so that the cases below can tell them
    // from the box.
    head.AffectsLight.Set(true, WithoutUndo);
    auto box = std::make_unique<Model::Wizards::Box>(&project);
    box->Generate();
    box->Layer.Set(&stage, WithoutUndo);
    const Model::Base::Object& inCone = project.Selectables.AddWithoutUndo(std::move(box));
    // An object can have several body instances, and one that is lit is enough. An object without
    // instances counts as unlit.
    const auto isLit = [&](const Model::Base::Object& object) {
        return std::ranges::any_of(renderer.GetBodyRenderer().GetInstances(), [&](const BodyRenderInstance& instance) {
            return &instance.Node == &object && instance.IsLit;
        });
    };
    auto& sets = project.FilterSets;
    auto& everything = sets.AddWithoutUndo(std::make_unique<Model::Base::FilterSet>(&project));
    everything.AddLayers(std::array{stage.GetIdentifier(), universe.GetIdentifier()}, WithoutUndo);
    auto& onlyStage = sets.AddWithoutUndo(std::make_unique<Model::Base::FilterSet>(&project));
    onlyStage.AddLayers(std::array{stage.GetIdentifier()}, WithoutUndo);
    auto& onlyUniverse = sets.AddWithoutUndo(std::make_unique<Model::Base::FilterSet>(&project));
    onlyUniverse.AddLayers(std::array{universe.GetIdentifier()}, WithoutUndo);

    // The first live view that has a set gives it; a view of another type does not count.
    auto& wireframe = project.SimulatorViews.AddWithoutUndo(std::make_unique<SimulatorView>(&project, 1));
    // This view comes first and has a set without the box's layer. If it counted, the box would be
    // unlit in the first check.
    wireframe.Type.Set(SimulatorView::Types::Wireframe, WithoutUndo);
    wireframe.LayerSet.Set(&onlyUniverse, WithoutUndo);
    // Live, but without a set: the search has to go on past it to the next view.
    project.SimulatorViews.AddWithoutUndo(std::make_unique<SimulatorView>(&project, 2))
        .Type.Set(SimulatorView::Types::Live, WithoutUndo);
    auto& live = project.SimulatorViews.AddWithoutUndo(std::make_unique<SimulatorView>(&project, 3));
    // A custom view in the live model space counts as live too.
    live.Type.Set(SimulatorView::Types::Custom, WithoutUndo);
    live.CustomModelSpace.Set(ModelSpaces::Live, WithoutUndo);
    live.LayerSet.Set(&everything, WithoutUndo);

    EXPECT_EQ(PlayHead().Shadows, 1);
    EXPECT_TRUE(isLit(inCone) && isLit(head));

    // The head's own bodies take no part in its shadow.
    struct Case {
        Model::Base::FilterSet* Set;
        bool BoxIsLit;
        bool HeadIsLit;
        int Shadows;
    };
    // The head needs both its layer and its universe in the set, the box only its layer. Starting
    // from everything, the box leaves (one shadow), comes back (one shadow), and then only the
    // head's bodies join, which do not touch its shadow (none). The order of the cases therefore
    // matters.
    for (const auto& [set, boxIsLit, headIsLit, shadows] :
         {Case{&onlyUniverse, false, false, 1}, Case{&onlyStage, true, false, 1}, Case{&everything, true, true, 0}}) {
        live.LayerSet.Set(set, WithoutUndo);
        EXPECT_EQ(Update().Shadows, shadows);
        EXPECT_EQ(isLit(inCone), boxIsLit);
        EXPECT_EQ(isLit(head), headIsLit);
    }

    // A change of the set's own items counts at once.
    onlyStage.Items.Clear();
    live.LayerSet.Set(&onlyStage, WithoutUndo);
    Update();
    EXPECT_FALSE(isLit(inCone));
    // The view already uses this set, so nothing but the set's items changes here, and the shadow
    // must still be redrawn.
    onlyStage.AddLayers(std::array{stage.GetIdentifier()}, WithoutUndo);
    EXPECT_EQ(Update().Shadows, 1);
    EXPECT_TRUE(isLit(inCone));

    // With another face style the view no longer counts as live. The head shows the difference:
    // the set in use until now left it unlit.
    live.CustomFaceStyle.Set(FaceStyles::Wireframe, WithoutUndo);
    Update();
    EXPECT_TRUE(isLit(inCone) && isLit(head)) << "no live view, so no set";
}

TEST_F(LightSourcesTest, AtMostFourHazeBoxesReachTheBeamsInTheirOrder) {
    AtmosphericLight atmosphere;
    atmosphere.Update(project);
    EXPECT_TRUE(atmosphere.GetActiveBoxes().empty());
    EXPECT_EQ(atmosphere.GetMarchLength({}, {0, 0, -1}), 0);

    std::vector<Model::Base::Smoke*> smoke;
    for (int index = 0; index < 6; ++index) {
        auto box = Model::Base::Smoke::Create(&project);
        // Boxes stand every 20 m along the negative z axis, from 20 m to 120 m. Their densities
        // are 0.1, 0, 0.3, 0.4, 0.5 and 0.6, so each can be recognised by its density.
        box->Transformation.Set(Matrix4f::Translation(0, 0, -20.0f * (index + 1)), WithoutUndo);
        box->Density.Set(index == 1 ? 0 : 0.1f * (index + 1), WithoutUndo);
        smoke.push_back(&static_cast<Model::Base::Smoke&>(project.Selectables.AddWithoutUndo(std::move(box))));
    }
    const auto densities = [&] {
        atmosphere.Update(project);
        std::vector<float> seen;
        // Rounded tenths make whole numbers that can be compared exactly, which products such as
        // 0.1f * 3 would not allow.
        for (const AtmosphericLight::SmokeGrid& box : atmosphere.GetActiveBoxes())
            seen.push_back(std::round(box.Density * 10));
        return seen;
    };
    // The empty second box takes no place among the four. The sixth finds none left, which is what
    // the overflow reports.
    EXPECT_EQ(densities(), (std::vector<float>{1, 3, 4, 5}));
    EXPECT_TRUE(atmosphere.HasOverflow());
    // The farthest corner in front of the eye: the fifth box reaches 105 m along the axis, 5 m aside and up.
    EXPECT_NEAR(atmosphere.GetMarchLength({}, {0, 0, -1}), std::sqrt(105.0f * 105 + 50), 0.01f);
    EXPECT_EQ(atmosphere.GetMarchLength({}, {0, 0, 1}), 0) << "all behind the eye";

    project.Selectables.Remove(*smoke[0]);
    // The second box gains density and takes the place of the removed first one, ahead of the
    // others. The sixth is still left over until it is removed as well.
    smoke[1]->Density.Set(0.2f, WithoutUndo);
    EXPECT_EQ(densities(), (std::vector<float>{2, 3, 4, 5}));
    project.Selectables.Remove(*smoke[5]);
    EXPECT_EQ(densities(), (std::vector<float>{2, 3, 4, 5}));
    EXPECT_FALSE(atmosphere.HasOverflow());
}

TEST(VolumetricNoise, IsTheStandardSimplexNoise) {
    // Values of the textbook three-dimensional simplex noise, computed apart from this code.
    const struct {
        Vector3f Point;
        float Noise;
    } cases[] = {{{0.1f, 0.2f, 0.3f}, 0.635890f},         {{1.7f, -2.3f, 0.45f}, 0.410289f},
                 {{10.25f, 3.5f, -7.75f}, -0.312508f},    {{-0.6f, 0.9f, 23.4f}, 0.342399f},
                 {{0.3f, 0.9f, 50.2f}, -0.579401f},       {{200.5f, 1.25f, 3.75f}, -0.441425f},
                 {{-0.625f, 0.875f, 123.375f}, 0.168384f}};
    // The points include negative coordinates, where rounding down differs from cutting off, and
    // one whose skewed cell is 200.5 + 205.5 / 3 = 269, beyond the 256 entries of the standard
    // permutation.
    for (const auto& [point, noise] : cases)
        EXPECT_NEAR(SimplexNoise(point.x, point.y, point.z), noise, 1e-4f) << point.x;
    // At a lattice point its own gradient is multiplied by a zero offset, and the other corners
    // are out of range.
    EXPECT_FLOAT_EQ(SimplexNoise(0, 0, 0), 0);
}

TEST(VolumetricNoise, TilesWithoutASeam) {
    constexpr int size = VolumetricNoiseSize;
    const std::vector<std::uint8_t> noise = CreateVolumetricNoise();
    ASSERT_EQ(noise.size(), static_cast<std::size_t>(size * size * size));
    const auto at = [&](int i, int j, int k) { return static_cast<int>(noise[(i * size + j) * size + k]); };
    // Steps across the seam are no larger than steps within the field.
    int inside = 0;
    int across = 0;
    for (int j = 0; j < size; ++j) {
        for (int k = 0; k < size; ++k) {
            for (int i = 1; i < size; ++i)
                inside = std::max(inside, std::abs(at(i, j, k) - at(i - 1, j, k)));
            // When the field repeats, the cell after the last is the first. These pairs are
            // therefore neighbours, on each of the three axes.
            across = std::max({across, std::abs(at(0, j, k) - at(size - 1, j, k)),
                               std::abs(at(j, 0, k) - at(j, size - 1, k)), std::abs(at(j, k, 0) - at(j, k, size - 1))});
        }
    }
    EXPECT_LE(across, inside);
    // A field of one constant value would pass the seam check, so the steps must not all be zero.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(*std::ranges::max_element(noise) - *std::ranges::min_element(noise) > 200, true) << "the full range";
}

TEST_F(LightSourcesTest, FillLightFollowsAMovingHeadFiveMetresAlongItsBeam) {
    Hang(CreateProfile(&project), {3, 6, 0});
    Hang(CreateMovingSpot(&project), {0, 6, 0});
    const auto centres = [&](int tilt) {
        PlayHead({{MovingSpot::Tilt, tilt}});
        const auto clusters = Lights().GetFillLighting().GetClusters();
        // The fixed cluster comes first and the moving one last, so the pair can be told apart by
        // index.
        EXPECT_EQ(clusters.size(), 2u);
        return std::pair{clusters[0].Center, clusters[1].Center};
    };

    // The fixed profile's cluster lies 5 m below it, the head's where its beam is 5 m out from the lens.
    const auto [fixed, down] = centres(128);
    EXPECT_NEAR((fixed - Vector3f(3, 1, 0)).Length(), 0, 0.01f);
    EXPECT_NEAR(std::hypot(down.x, down.z), 0, 0.01f);
    EXPECT_TRUE(down.y > 0 && down.y < 1) << "5 m below the lens, which hangs below the mount: " << down.y;
    // The 255 levels of tilt cover 270 degrees, so 90 degrees are 85 levels: level 213 turns the
    // beam from straight down to horizontal.
    const auto [still, level] = centres(128 + 255 * 90 / 270);
    // Compared exactly: the head's movement must not shift the fixed cluster at all.
    EXPECT_EQ(still, fixed);
    EXPECT_TRUE(level.y > 5 && level.y < 6) << "a level beam at the height of the lens: " << level.y;
    EXPECT_NEAR(std::hypot(level.x, level.z), 5, 0.6f);
}

TEST_F(LightSourcesTest, LikeLightsFillSetsAndCommandBuffersInTurn) {
    for (int index = 0; index < 40; ++index)
        Hang(CreateProfile(&project), {3.0f * index, 6, 0});
    // Each of the 40 lights needs its own record, image and shadow, but at 33 lights to a buffer
    // they fit into two command buffers.
    EXPECT_EQ(Play({{0, 255}}), (Work{40, 40, 40, 40, 2}));
    for (const int count : {33, 34}) {
        project.Selectables.Clear();
        for (int index = 0; index < count; ++index)
            Hang(CreateProfile(&project), {3.0f * index, 6, 0});
        // The integer division gives 33 / 34 + 1 = 1 and 34 / 34 + 1 = 2, the two sides of the
        // limit.
        EXPECT_EQ(Play({{0, 255}}).CommandBuffers, count / 34 + 1) << "33 lights to a buffer";
    }
    project.Selectables.Clear();
    for (int index = 0; index < 40; ++index)
        Hang(CreateProfile(&project), {3.0f * index, 6, 0});

    // All lights are dark from here on, and they still count as members: a place in a set does not
    // depend on being lit.
    Play({});
    const auto countMembers = [&] {
        Update();
        std::vector<int> counts;
        for (const LightSet* set : Lights().GetSets())
            counts.push_back(set->GetMemberCount());
        return counts;
    };
    for (int index = 40; index < 129; ++index)
        Hang(CreateProfile(&project));
    for (int index = 0; index < 22; ++index)
        Hang(CreateBulb(&project));
    // 129 profiles fill a set of 128 and start another with 1. Bulbs go into sets of their own,
    // which are full at 21, so 22 of them give 21 and 1.
    EXPECT_EQ(countMembers(), (std::vector{128, 1, 21, 1}));
    project.Selectables.Clear();
    EXPECT_TRUE(countMembers().empty());
}

TEST_F(LightSourcesTest, ASetKnowsWhetherAllItsLitBeamsThrowAConeFromEachCell) {
    using Details = Model::Base::RenderingSettings::MultiApertureDetails;
    Hang(CreateMovingWash(&project));
    Hang(CreateMovingWash(&project), {3, 6, 0});
    const auto separates = [&](Levels levels) {
        levels.insert(levels.begin(), {{MovingWash::Pan, 128}, {MovingWash::Tilt, 128}, {MovingWash::Red, 255}});
        Play(levels);
        EXPECT_EQ(Lights().GetSets().size(), 1u);
        return Lights().GetSets().at(0)->SeparatesAllApertures();
    };
    EXPECT_TRUE(separates({{MovingWash::Dimmer, 255}}));

    project.RenderingSettings->MultiApertureDetail.Set(Details::Simple, WithoutUndo);
    EXPECT_FALSE(separates({{MovingWash::Dimmer, 255}})) << "A simple detail merges them";
    // The simple detail is still set. With no lit beam left, there is none that could break the
    // condition, so it holds.
    EXPECT_TRUE(separates({})) << "Dark beams take no part";
}

TEST_F(LightSourcesTest, UndoingADeletionBringsBackAllFiveKindsOfInstance) {
    LightingFixture& fixture = Hang(CreateMovingSpot(&project));
    // Plays a frame before it counts, because instances are made and dropped during an update, not
    // at the moment of the edit.
    const auto countKinds = [&] {
        PlayHead();
        return std::ranges::count_if(std::array{4u, 5u, 6u, 7u, 8u},
                                     [&](auto kind) { return fixture.FindExtension(kind) != nullptr; });
    };
    EXPECT_EQ(countKinds(), 5);
    project.Selectables.Remove(fixture);
    EXPECT_EQ(countKinds(), 0);
    EXPECT_FALSE(Lights().HasLitInstances());
    // The fixture was added without undo, so the removal is the step that gets undone. The
    // reference to it is used all along, which relies on the same object coming back.
    Undo();
    EXPECT_EQ(countKinds(), 5);
    EXPECT_TRUE(Lights().HasLitInstances());
}

TEST_F(LightSourcesTest, TheOpticsOfASpotShapeItsImage) {
    using namespace MovingSpot;
    Hang(CreateMovingSpot(&project));
    const auto show = [&](const std::string& name, const Levels& levels) {
        PlayHead(levels);
        return ReadImage(name);
    };
    const Tests::Picture open = show("Open", {});
    graphics.Read(*Beam().Set->GetIntensityArray()).Save("BeamIntensity");
    const float light = open.Sum().y;
    // The open gate is a circle that touches the sides of a picture of 128 by 128 pixels, so it
    // covers pi / 4 of it.
    EXPECT_NEAR(light / (128 * 128), Core::Types::Pi / 4, 0.01f);
    const int irisWidth = show("Iris", {{Iris, 128}}).Bounds(IsOpen).Width;
    EXPECT_NEAR(irisWidth, 128 * (1 - Beam().Snapshot.Parameters.Iris), 2);
    EXPECT_NEAR(show("Blade", {{Blade1, 255}}).Sum().y / light, 0.5f, 0.02f);

    const Tests::Picture bars = show("Bars", {{GoboWheel, SlotLevel(5)}});
    const Tests::Picture turned = show("BarsTurned", {{GoboWheel, SlotLevel(5)}, {GoboRotation, 16}});
    EXPECT_NEAR(turned.Sum().y / bars.Sum().y, 1, 0.03f);
    // The first point lies 40 pixels right of the centre, the second 40 right and 40 down: a turn
    // of 45 degrees. At 56.6 pixels from the centre it is still within the gate's radius of 64.
    EXPECT_TRUE(IsOpen(bars.At(104, 64)) && IsOpen(turned.At(104, 104))) << "the middle bar, turned clockwise";

    // Prisms and a soft focus widen the cone, and must neither make nor lose light in it.
    const auto flux = [&](const Tests::Picture& image) {
        return image.Sum().y * std::pow(Beam().Geometry.Angle, 2.0f) * Beam().Intensity;
    };
    const float sharp = flux(show("Star", {{GoboWheel, SlotLevel(6)}}));
    for (const auto& [channel, level] :
         Levels{{Prism, SlotLevel(1)}, {Prism, SlotLevel(2)}, {Prism, SlotLevel(3)}, {Focus, 255}}) {
        const std::string name = "Star" + std::to_string(channel) + "-" + std::to_string(level);
        EXPECT_NEAR(flux(show(name, {{GoboWheel, SlotLevel(6)}, {channel, level}})) / sharp, 1, 0.08f) << name;
    }
    const Vector4f red = show("Red", {{ColorWheel, SlotLevel(1)}, {BreakupWheel, SlotLevel(3)}}).Sum();
    EXPECT_GT(red.x, 4 * red.y);
}

TEST_F(LightSourcesTest, FramesSlideInAndTheAnimationDiscRisesFromBelow) {
    LightBeam& beam = *Hang(CreateMovingSpot(&project)).GetBeams()[0];
    // Lights the head first. The frames are then written straight into the beam's state, which
    // gives exact crossfades and angles that channel levels could not.
    PlayHead({{MovingSpot::GoboWheel, SlotLevel(5)}});
    const auto show = [&](const std::string& name, const SlotFrame& current, const SlotFrame& next, float crossfade,
                          float insertion = 0.5f, float turn = 0) {
        // Whole lists are assigned, so the gobo played before does not remain on any wheel.
        beam.EditState([&](LightBeam::State& state) {
            state.Parameters.WheelCurrentFrames = {current};
            state.Parameters.WheelNextFrames = {next};
            state.Parameters.WheelCrossfades = {crossfade};
            state.Parameters.WheelAngles = {};
            state.Parameters.WheelValuesB = {insertion};
            state.Parameters.WheelValuesC = {turn};
        });
        Update();
        return ReadImage(name);
    };

    SlotFrame red, blue;
    red.Kind = blue.Kind = SlotFrame::Kinds::Filter;
    red.FilterColor = {1, 0, 0};
    blue.FilterColor = {0, 0, 1};
    const Tests::Picture split = show("Split", red, blue, 0.25f);
    // At a crossfade of 0.25 the next frame covers the right quarter, from column 96 on. Columns
    // 94 and 97 lie on either side, clear of the border itself.
    EXPECT_EQ(split.At(94, 64).Xyz(), red.FilterColor);
    EXPECT_EQ(split.At(97, 64).Xyz(), blue.FilterColor);

    // A disc whose upper left and lower right quarters are clear, so that its hub and its turn can be seen.
    constexpr int discSize = 256;
    SlotFrame disc;
    disc.Kind = SlotFrame::Kinds::Gobo;
    disc.GoboType = Gobo::Types::AnimationDisc;
    disc.GoboImage = Image::Create(discSize, discSize, false);
    for (int row = 0; row < discSize; ++row) {
        for (int column = 0; column < discSize; ++column) {
            const std::uint8_t level = (column < discSize / 2) != (row >= discSize / 2) ? 255 : 0;
            std::memset(&disc.GoboImage->Row(row)[column * Image::BytesPerPixel], level, Image::BytesPerPixel);
        }
    }

    // The disc is scaled to a radius of 2.6122448, turned, then moved down below the gate, so that it always covers
    // the whole gate and turns about its own hub.
    constexpr float radius = 2.6122448f;
    // One and a half pixels, as the gate's radius is 64 pixels. Pixels this close to an edge are
    // partly covered and could go either way.
    constexpr float margin = 1.5f / 64;
    for (const float insertion : {0.5f, 1.0f}) {
        for (const float turn : {0.0f, 90.0f, 150.0f}) {
            const std::string name = "Disc" + std::to_string(static_cast<int>(turn)) + "At" +
                                     std::to_string(static_cast<int>(insertion * 100));
            SCOPED_TRACE(name);
            const Tests::Picture picture = show(name, disc, {}, 0, insertion, turn);
            // The hub's height in gate units, where the gate reaches from -1 to 1. At an insertion
            // of 0.5 it lies on the lower rim, at -1; fully inserted it rises to -0.617. The
            // disc's radius is 1 / 0.3828125.
            const float hub = insertion * 0.765625f - 1 - 0.3828125f;
            const float cosine = std::cos(Core::Types::ToRadians(turn));
            const float sine = std::sin(Core::Types::ToRadians(turn));
            int checked = 0;
            int wrong = 0;
            for (int row = 0; row < picture.Height; ++row) {
                for (int column = 0; column < picture.Width; ++column) {
                    // The pixel's centre in gate units. Rows run downwards and y upwards, hence
                    // the change of sign.
                    const Vector2f point((column + 0.5f) / 64 - 1, 1 - (row + 0.5f) / 64);
                    const Vector2f fromHub = point - Vector2f(0, hub);
                    // Turns the point back by the disc's angle, which gives the place on the
                    // unturned disc that shows here.
                    const Vector2f onDisc(fromHub.x * cosine + fromHub.y * sine, fromHub.y * cosine - fromHub.x * sine);
                    if (std::abs(point.Length() - 1) < margin || std::abs(onDisc.x) < margin ||
                        std::abs(onDisc.y) < margin || std::max(std::abs(onDisc.x), std::abs(onDisc.y)) > radius)
                        continue;
                    const bool isClear = point.Length() < 1 && (onDisc.x < 0) != (onDisc.y < 0);
                    ++checked;
                    wrong += IsOpen(picture.At(column, row)) != isClear;
                }
            }
            // Of 16,384 pixels most must really have been compared, or a margin that skips too
            // much would let the test pass.
            EXPECT_GT(checked, 12000);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(LightSourcesTest, MediaAndCellsGoIntoTheImage) {
    // The scope gets a plain pointer to the resources, so they are declared first and outlive it.
    const auto resources = Model::Base::Resources::Create();
    const Model::ServicesScope services({.Resources = resources.get(), .RealTimeManager = &manager});
    const auto isLit = [](const Vector4f& pixel) { return pixel.Xyz().MaxComponent() > 0.001f; };

    const LightingFixture& projector = Hang(CreateProjector(&project));
    Play({{Projector::Dimmer, 255}});
    const PixelRectangle picture = ReadImage("Projector").Bounds(isLit);
    EXPECT_NEAR(picture.Width, 512, 2);
    // The picture takes the full width of 512, and at 16:9 its height is 512 * 9 / 16 = 288, from
    // row 112 to row 400.
    EXPECT_NEAR(picture.Height, 288, 2);
    EXPECT_EQ(Update(), Work{}) << "a still picture";
    projector.GetBeams()[0]->EditState([](auto& state) { state.Parameters.ProjectionValues.KeystoneVertical = 0.4f; });
    Update();
    const Tests::Picture keystoned = ReadImage("Keystone");
    // Rows 140 and 372 lie 28 rows inside the upper and lower edge. Without the keystone both
    // points would be alike.
    EXPECT_TRUE(isLit(keystoned.At(30, 140)) && !isLit(keystoned.At(30, 372))) << "the lower edge is shorter";

    // The project is emptied before each new fixture, so that ReadImage finds the new one as the
    // first beam of the first set.
    project.Selectables.Clear();
    Hang(CreateLaser(&project));
    Play({{Laser::Dimmer, 255}});
    EXPECT_GT(ReadImage("Laser").Count(isLit), 500);
    EXPECT_TRUE(Lights().HasLitLasers());
    EXPECT_EQ(Update(), Work{});

    project.Selectables.Clear();
    Hang(CreateLedBar(&project));
    // Red in the first cell and blue eleven cells further on: two lit cells far apart, with dark
    // ones between them.
    Play({{LedBar::Dimmer, 255}, {LedBar::Red, 255}, {LedBar::Blue + 11 * LedBar::ChannelsPerCell, 255}});
    const Tests::Picture bar = ReadImage("Bar");
    EXPECT_GT(bar.Bounds(isLit).Width, 0.9f * bar.Width);
    // The middle three quarters must be exactly black, so that no light leaks from a cell into its
    // neighbours.
    EXPECT_EQ(bar.Sum({bar.Width / 8, 0, bar.Width * 3 / 4, bar.Height}).Xyz(), Vector3f());

    project.Selectables.Clear();
    Hang(CreateMovingWash(&project));
    // PlayHead uses the channel numbers of the moving spot, and these have to light the wash too.
    PlayHead({{MovingWash::Green, 255}});
    EXPECT_GT(ReadImage("Wash").Count(isLit), 5000);
}

} // namespace
} // namespace UI::Gx
