/*
 * Builds the demo show, writes it to a stream and reads it back, then steps and photographs the
 * copy that was read. The tests judge the pictures by the share of lit pixels and by their mean
 * colour. Settle has to come between a change and its photograph, or the picture would catch heads
 * that are still moving.
 */
#include "Gx/Frame/ViewportRenderer.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Model/Operations/Playback/PlaySnapshotOperationContext.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tools/DemoShow/DemoShow.h"
#include "UI/Support/Stills/RenderProducer.h"

#include <cstdlib>

namespace Tools::DemoShow {

using namespace Vocabulary;
using namespace Model::Base;
using namespace Tests;

namespace {

std::vector<std::uint8_t> StreamOfProject(const Project& project) {
    // Each call uses a fresh context, so two calls do not share what was noted while writing. The
    // bytes are copied out because the buffer ends with the call.
    ProjectSerializationContext context;
    Buffer buffer;
    Core::IO::MemoryStreamWriter writer(buffer);
    Project::WriteStream(project, context, writer);
    return {buffer.Bytes().begin(), buffer.Bytes().end()};
}

} // namespace

/// The show as a user gets it: written, and read again.
class DemoShowTest : public SteppedSimulation, public testing::Test {
protected:
    /// Lets the heads arrive and the fountains rise.
    void Settle() {
        for (int step = 0; step < 100; ++step)
            Step(25);
        // Waited for last, so that work the steps left to the update thread is done before a
        // picture is taken.
        show->GetUpdateThread().WaitUntilIdle();
    }

    /// Small, unless somebody is going to look at it.
    Picture Photograph(const std::string& name) {
        constexpr int Smallest = 0;
        constexpr int FullHd = 3;
        const auto renderer = UI::Gx::ViewportRenderer::Create(*show, graphics.Resources());
        // It is enough that the variable is set; its value is not looked at.
        const auto producer = UI::Support::RenderProducer::Create(
            *renderer, *show->SimulatorViews.GetAt(0), std::getenv("LUMARET_PICTURES") ? FullHd : Smallest, {});
        const Ref<Image> image = Image::Create(producer->Width(), producer->Height(), false);
        EXPECT_TRUE(producer->Render(*image));
        Picture picture(*image);
        picture.Save(name);
        return picture;
    }

    static float GetLitShare(const Picture& picture) {
        // A pixel is lit when its strongest channel exceeds a quarter, so a pure blue of 0.3
        // counts as much as a white of 0.3. With 2 lit pixels of 8 the share is 0.25.
        const int lit = picture.Count([](const Vector4f& pixel) {
            return std::max({pixel.x, pixel.y, pixel.z}) > 0.25f;
        });
        return static_cast<float>(lit) / static_cast<float>(picture.Pixels.size());
    }

    // The order of these members matters: the services point at the resources, and `show` is read
    // from `stream`. Destruction runs the other way, so the project goes while the services are
    // still there.
    const std::unique_ptr<Resources> resources = Resources::Create();
    const Model::ServicesScope services{{.Resources = resources.get(), .RealTimeManager = &manager}};
    Graphics graphics;
    const std::vector<std::uint8_t> stream = StreamOfProject(*CreateDemoShow());
    const std::unique_ptr<Project> show = FromStream<Project>(stream, LatestVersion);
};

TEST_F(DemoShowTest, SurvivesItsStreamWithALitLookStored) {
    ASSERT_TRUE(show);
    // Writing the copy again must give as many bytes as the first writing; the contents are not
    // compared.
    EXPECT_EQ(StreamOfProject(*show).size(), stream.size());
    // The first universe puts out nothing and no snapshot is played, so the light in the picture
    // must come from the state stored in the stream.
    EXPECT_EQ(show->Universes.GetAt(0)->GetOutputLevels(), Universe::Levels{});
    Settle();
    EXPECT_GT(GetLitShare(Photograph("Stored")), 0.1f);
}

TEST_F(DemoShowTest, EveryLookLightsTheStageInItsOwnWay) {
    ASSERT_EQ(show->Snapshots.GetCount(), 4u);
    // Shared by the looks, so each one is played on top of what the look before it left.
    Model::Operations::PlaySnapshotOperationContext playback;
    std::vector<Vector4f> colors;
    for (const Snapshot& look : show->Snapshots) {
        // Plays the eleventh frame, so a look needs at least that many.
        Model::Operations::PlaySnapshotOperation(look.GetFrames()[10], &playback).Run(*show);
        Settle();
        const Picture picture = Photograph(look.Name.Get().ToUtf8());
        EXPECT_GT(GetLitShare(picture), 0.05f) << look.Name.Get();
        const Vector4f color = picture.Mean({0, 0, picture.Width, picture.Height});
        // Compares with the looks before it, which makes 0 + 1 + 2 + 3 = 6 pairs for four looks.
        // The distance is taken between mean colours over the whole picture.
        for (const Vector4f& other : colors)
            EXPECT_GT(std::hypot(color.x - other.x, color.y - other.y, color.z - other.z), 0.01f) << look.Name.Get();
        colors.push_back(color);
    }
}

} // namespace Tools::DemoShow
