#pragma once

#include "Communication/Base/Manager.h"
#include "Core/Imaging/Image.h"
#include "Model/Services.h"

namespace Tests {

/// A communication manager with a media server, whose one stream "Server/Feed" the test publishes by hand. It is in the
/// services record for as long as it lives, so list it before `ProjectTest` among a fixture's bases.
struct MediaFeed {
    struct Server final : Communication::Base::MediaServer {
        using MediaServer::MediaServer;
        Entry CreateEntry() const override { return {GetId(), GetName(), "here"}; }
        String GetName() const override { return "Server"; }
    };

    struct Stream final : Communication::Base::MediaStream {
        explicit Stream(Server& server) : MediaStream(server, 0) {}
        ~Stream() override { Withdraw(); }
        String GetName() const override { return "Feed"; }
        String GetPath() const override { return "Server/Feed"; }
    };

    /// Waits until the projects have heard of the stream.
    Ref<Stream> Publish(const Ref<Image>& frame) {
        auto stream = MakeRef<Stream>(server);
        stream->GetConduit()->SetImage(frame);
        stream->Publish();
        manager->Flush();
        return stream;
    }

    std::unique_ptr<Communication::Base::Manager> manager = Communication::Base::Manager::CreateWithoutProviders();
    Model::ServicesScope services{{.CommunicationManager = manager.get()}};
    Server server{*manager};
};

} // namespace Tests
