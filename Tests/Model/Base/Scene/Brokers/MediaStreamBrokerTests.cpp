/*
 * Binds brokers to a published media stream and checks how they find it, drop it and lose it. A
 * binding carries an identifier and a name, and the name can find the stream again when the
 * identifier is stale.
 */
#include "Model/Base/Scene/Brokers/MediaStreamBroker.h"
#include "Tests/Support/Model/MediaFeed.h"

#include <gtest/gtest.h>

#include <thread>

namespace Model::Base {
namespace {

struct MediaBroker : Tests::MediaFeed, testing::Test {
    const Ref<Image> frame = Image::Create(1, 1, false);
    const MediaStreamBinding binding{.StreamId = Uuid::Create(), .StreamName = "Server/Feed"};
};

TEST_F(MediaBroker, MendsAStaleIdentifierByTheNameButOnlyWhenAskedToConnect) {
    MediaStreamBroker broker;
    broker.SetStream(binding);
    const auto stream = Publish(frame);
    // Setting the stale binding again must not search by name; Connect does.
    broker.SetStream(binding);
    EXPECT_FALSE(broker.GetFrame());

    broker.Connect();
    EXPECT_EQ(broker.GetFrame(), frame);
    EXPECT_EQ(broker.GetBinding(), (MediaStreamBinding{stream->GetId(), "Server/Feed", "Server - Feed"}));

    broker.SetStream({});
    EXPECT_EQ(stream->CountConsumers().Showing, 0);
}

TEST_F(MediaBroker, NeverMissesAWithdrawalThatRacesWithItsSubscription) {
    MediaStreamBroker lasting;
    lasting.SetStream(binding);
    for (int round = 0; round < 200; ++round) {
        auto stream = Publish(frame);
        std::jthread provider([&] { stream = nullptr; });
        // Zero to 19 short-lived brokers shift the moment at which Connect meets the withdrawal on
        // the other thread.
        for (int count = 0; count < round % 20; ++count)
            std::make_unique<MediaStreamBroker>()->SetStream(binding);
        lasting.Connect();
        provider.join();
        ASSERT_FALSE(lasting.IsConnected() || lasting.GetFrame());
    }
}

} // namespace
} // namespace Model::Base
