/*
 * Follows one video stream through a material while it is published, withdrawn and published
 * again. The stream name is set on the listed material but the texture is read from the worn
 * clone, so the test also relies on the edit reaching that clone.
 */
#include "Core/Imaging/Image.h"
#include "Tests/Model/Base/Scene/Objects/SceneTest.h"
#include "Tests/Support/Model/MediaFeed.h"

namespace Model::Base {

struct MaterialStreamTest : Tests::MediaFeed, SceneTest {};

TEST_F(MaterialStreamTest, FollowsAStreamThatComesAndGoes) {
    const auto live = Image::Create(1, 1, false);
    const auto held = Image::Create(1, 1, false);
    auto stream = Publish(live);
    Material& listed = AddMaterial();
    Static& cube = AddCube();
    Material& worn = Dress(cube, listed);

    listed.VideoStream.Set({.StreamName = "Server/Feed"}, WithUndo);
    EXPECT_EQ(worn.GetTexture(), live);
    // Held content hides the live image until it is released, although the stream is still
    // published.
    worn.GetBroker().HoldContent(held, nullptr);
    EXPECT_EQ(worn.GetTexture(), held);

    worn.GetBroker().ReleaseHeldContent();
    stream->Withdraw();
    manager->Flush();
    EXPECT_FALSE(worn.GetTexture());

    stream = Publish(live);
    EXPECT_EQ(worn.GetTexture(), live);
    project.Selectables.Remove(cube);
    EXPECT_FALSE(worn.GetBroker().IsConnected());
}

} // namespace Model::Base
