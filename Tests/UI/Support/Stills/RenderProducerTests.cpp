/*
 * Renders stills through the producer and checks their pictures, their use of device memory and
 * that they leave the project's settings as they were. The demo show tests play a frame of a
 * snapshot, step the simulation's mechanics and then render with a preset and options. Memory is
 * judged by the device's counters, read around each still. The last test compares a still with the
 * same view drawn directly by the renderer.
 */
#include "UI/Support/Stills/RenderProducer.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Gx/Lights/LightSources.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Tests/Gx/Frame/Studio.h"
#include "Tools/DemoShow/DemoShow.h"

namespace UI::Gx {
namespace {

// The members depend on their order: the show is created within the services scope, which needs
// the resources and the simulation's manager, and the renderer needs both the show and the
// graphics.
class DemoShowTest : public Model::Base::SteppedSimulation, public testing::Test {
protected:
    Tests::Picture RenderStill(int preset, const Support::RenderProducer::Options& options = {}) {
        // The preset decides the size, so the image is made from the producer's own width and
        // height.
        const auto producer = Support::RenderProducer::Create(*renderer, view, preset, options);
        const Ref<Image> image = Image::Create(producer->Width(), producer->Height(), false);
        EXPECT_TRUE(producer->Render(*image));
        return Tests::Picture(*image);
    }

    Tests::Graphics graphics;
    std::unique_ptr<Model::Base::Resources> resources = Model::Base::Resources::Create();
    Model::ServicesScope services{{.CommunicationManager = Model::GetServices().CommunicationManager,
                                   .Resources = resources.get(),
                                   .RealTimeManager = &manager}};
    std::unique_ptr<Model::Base::Project> show = Tools::DemoShow::CreateDemoShow();
    Model::Base::SimulatorView& view = *show->SimulatorViews.GetAt(0);
    std::unique_ptr<ViewportRenderer> renderer = ViewportRenderer::Create(*show, graphics.Resources());
};

TEST_F(DemoShowTest, EveryLookIsLitAndNotWashedOut) {
    const auto isLit = [](const Vector4f& color) { return color.Xyz().MaxComponent() > 0.3f; };
    // Takes the smallest component, so a saturated red of (1, 0, 0) counts as lit but not as
    // white.
    const auto isWhite = [](const Vector4f& color) { return std::min({color.x, color.y, color.z}) > 0.9f; };
    for (const Model::Base::Snapshot& look : show->Snapshots) {
        const std::string name = look.Name.Get().ToUtf8();
        // Takes the frame in the middle of the list, such as index 2 of 5. This needs at least one
        // frame in every snapshot of the show.
        Model::Operations::PlaySnapshotOperation(look.GetFrames()[look.GetFrames().size() / 2], nullptr).Run(*show);
        manager.StepMechanics(true);
        // 80 steps of 25 give each look the same 2000 of simulated time before its picture.
        for (int step = 0; step < 80; ++step)
            Step(25);
        const Tests::Picture picture = RenderStill(0);
        picture.Save("DemoShow" + name);

        // More than 2 percent of the pixels must be lit and fewer than 5 percent nearly white.
        EXPECT_GT(picture.Count(isLit), picture.Pixels.size() / 50) << name;
        EXPECT_LT(picture.Count(isWhite), picture.Pixels.size() / 20) << name;
    }
}

TEST_F(DemoShowTest, AStillGivesBackItsDeviceMemoryAsItEnds) {
    Model::Operations::PlaySnapshotOperation(show->Snapshots.GetAt(0)->GetFrames()[0], nullptr).Run(*show);
    manager.StepMechanics(true);
    // The first still brings the scene's shadows and images to their sizes.
    RenderStill(1);
    Renderer& device = graphics.Renderer();
    // The baseline is read after an empty submission. The loop below submits nothing of its own
    // before it reads the counter, so the still itself must have given its memory back.
    device.AcquireCommandBuffer().Submit();
    const std::uint64_t before = device.Counters().DeviceBytes;

    for (const bool minimizeMemory : {false, true}) {
        device.ResetPeakDeviceBytes();
        RenderStill(1, {.MinimizeMemory = minimizeMemory});
        // The peak has to rise by more than one picture of 960 x 540 at four bytes a pixel,
        // 2073600 bytes. Without this, a still that took no memory at all would pass the check
        // after it.
        EXPECT_GT(device.Counters().PeakDeviceBytes, before + 960 * 540 * 4) << minimizeMemory;
        // With no frame of a view after it.
        EXPECT_LE(device.Counters().DeviceBytes, before) << minimizeMemory;
    }
}

TEST_F(DemoShowTest, AStillLeavesTheSettingsAloneAndDoesNotDependOnTheMemoryItTakes) {
    Model::Base::RenderingSettings& settings = *show->RenderingSettings;
    settings.AutomaticQuality.Set(true, Model::Base::WithoutUndo);
    Model::Operations::PlaySnapshotOperation(show->Snapshots.GetAt(0)->GetFrames()[0], nullptr).Run(*show);
    manager.StepMechanics(true);
    const std::uint32_t undoCount = show->GetUndo().GetUndoCount();

    // The device memory that a still takes beyond what the views and the scene hold.
    Renderer& device = graphics.Renderer();
    // Resets the peak right before the still, so that the difference belongs to this still and not
    // to an earlier, larger one.
    const auto measure = [&](const Support::RenderProducer::Options& options, std::uint64_t& bytes) {
        device.AcquireCommandBuffer().Submit();
        const std::uint64_t before = device.Counters().DeviceBytes;
        device.ResetPeakDeviceBytes();
        Tests::Picture picture = RenderStill(0, options);
        bytes = device.Counters().PeakDeviceBytes - before;
        return picture;
    };
    // A first still at this size, so that neither measurement below includes what the scene
    // allocates once.
    RenderStill(0);
    std::uint64_t wholeBytes = 0, tilesBytes = 0;
    const Tests::Picture whole = measure({}, wholeBytes);
    const Tests::Picture tiles = measure({.MinimizeMemory = true}, tilesBytes);
    // The tiles give every light a set of its own, and so draw every shadow again.
    const LightSources& lights = ProjectRenderer::Of(*show).GetLightSources();
    EXPECT_EQ(lights.GetStatistics().Shadows, lights.GetStatistics().IntensityImages);
    // Keeps the equality above from passing with no shadows drawn at all.
    EXPECT_GT(lights.GetStatistics().Shadows, 3);

    // The tiles keep the light and the depth of the whole frame, so at this size they save less than from 1920 x 1080
    // on, where a still takes less than half. The pictures differ only where the tiles' own projections round the edges
    // of thin bodies, such as the trusses, otherwise.
    EXPECT_LT(tilesBytes, wholeBytes * 7 / 10);
    std::ptrdiff_t differing = 0;
    for (std::size_t index = 0; index < whole.Pixels.size(); ++index) {
        const Vector4f difference = whole.Pixels[index] - tiles.Pixels[index];
        // Adds 1 for a pixel with a colour channel off by more than 0.02; alpha is ignored. Fewer
        // than one pixel in 500 may be off, and the mean below catches a slight shift of the whole
        // picture that stays under this threshold.
        differing += std::max({std::abs(difference.x), std::abs(difference.y), std::abs(difference.z)}) > 0.02f;
    }
    EXPECT_LT(differing, std::ssize(whole.Pixels) / 500);
    EXPECT_LT(MeanDifference(whole, tiles), 0.002f);

    view.Type.Set(Model::Base::SimulatorView::Types::Wireframe, Model::Base::WithoutUndo);
    // Read before the still that maximizes the settings, to show afterwards that the project's own
    // value is unchanged.
    const std::uint32_t shadowResolution = settings.BeamShadowResolution.Get();
    RenderStill(0, {.MaximizeSettings = true}).Save("DemoShowWireframe");
    EXPECT_TRUE(settings.AutomaticQuality.Get());
    EXPECT_EQ(settings.BeamShadowResolution.Get(), shadowResolution);
    EXPECT_EQ(show->GetUndo().GetUndoCount(), undoCount);
    EXPECT_EQ(Support::RenderProducer::GetResolutionPreset(5), Vector2i(3840, 2160));
    // Preset 5 is the last one; an index past it gives no producer instead of a clamped size.
    EXPECT_FALSE(Support::RenderProducer::Create(*renderer, view, 6, {}));
}

class StillTest : public Studio {};

TEST_F(StillTest, AStillOfAWireframeViewIsTheViewUpright) {
    AddBox({2, 3, 0}, {1, 2, 3});
    auto& view = project.SimulatorViews.AddWithoutUndo(
        Model::Base::SimulatorView::CreateDefault(&project, 1, {0, 0, 20}, {0, 0, 0}));
    view.Cameras.Store(false);
    // Has to match the size of preset 0, or the two pictures could not be compared pixel by pixel.
    context = RenderingContext({0, 0, 640, 360});
    view.CopyViewSettings(context);
    const Ref<Texture> output = graphics.CreateTarget(640, 360);
    renderer->Render(*output, context, CameraParameters(*view.Camera));

    const Ref<Image> image = Image::Create(640, 360, false);
    ASSERT_TRUE(Support::RenderProducer::Create(*renderer, view, 0, {})->Render(*image));
    const Tests::Picture still(*image);
    EXPECT_LT(MeanDifference(still, graphics.Read(*output)), 1e-6f);
    // The box is above the point the camera looks at, so in an upright picture it stays within the
    // upper 180 of the 360 rows. The comparison above would not notice if both pictures were
    // upside down.
    EXPECT_LT(still.Bounds([](const Vector4f& pixel) { return pixel.z > 0.2f; }).Bottom(), 180);
}

} // namespace
} // namespace UI::Gx
