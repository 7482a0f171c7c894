#pragma once

#include "Communication/Base/MediaServer.h"

namespace Model::RealTime {

/// The media server within the program, under which the project's videos appear as streams.
class VideoMediaServer final : public Communication::Base::MediaServer {
public:
    using MediaServer::MediaServer;
    ~VideoMediaServer() override { Withdraw(); }

    Entry CreateEntry() const override { return {GetId(), GetName(), "(in-process)"}; }
    String GetName() const override { return "Video Players"; }
};

} // namespace Model::RealTime
