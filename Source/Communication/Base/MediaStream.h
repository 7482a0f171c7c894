#pragma once

#include "Communication/Base/MediaConduit.h"
#include "Communication/Base/MediaStreamConsumer.h"
#include "Core/Concurrency/HandlerList.h"

#include <array>
#include <memory>

namespace Communication::Base {

class MediaServer;

/// One feed of pictures or laser images from a media server. A derived class's destructor starts with `Withdraw`.
class MediaStream : public Core::ReferenceCounted {
public:
    struct Entry {
        static constexpr std::uint8_t NoLayer = 255;

        Uuid ServerId;
        String ServerName;
        std::uint32_t Index = 0;
        Uuid Id;
        String Name;
        String Path;
        std::uint8_t Layer = NoLayer;
        std::array<std::uint8_t, 8> Reserved{};
    };

    struct ConsumerCounts {
        int Previewing = 0;
        int Showing = 0;
    };

    MediaStream(MediaServer& server, std::uint32_t index, const Uuid& id = Uuid::Create());
    ~MediaStream() override;

    MediaServer& GetServer() const { return m_server; }
    const Uuid& GetId() const { return m_id; }
    const Ref<MediaConduit>& GetConduit() const { return m_conduit; }
    ConsumerCounts CountConsumers() const;

    /// Any thread calls these three, under the lock of the manager's list, so they take no lock but a leaf.
    virtual Entry CreateEntry() const;
    virtual String GetName() const = 0;

    /// The same in every run, so that a project finds the stream again, as in "VideoPlayers/Intro".
    virtual String GetPath() const = 0;

    /// Enters the manager's list, and announces that.
    void Publish();

    /// Tells the consumers, drops them and leaves the manager's list. Does nothing when the stream is not in it.
    void Withdraw();

private:
    MediaServer& m_server;
    const std::uint32_t m_index;
    const Uuid m_id;
    const Ref<MediaConduit> m_conduit = MakeRef<MediaConduit>();
    const std::shared_ptr<Core::Concurrency::HandlerList<MediaStreamConsumer>> m_consumers;
};

} // namespace Communication::Base
