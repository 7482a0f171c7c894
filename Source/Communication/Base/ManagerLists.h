#pragma once

#include "Communication/Base/Manager.h"
#include "Communication/Base/MotionConstruct.h"
#include "Communication/Base/SourceList.h"

namespace Communication::Base {

/// The manager's lists of live sources, each with a lock of its own. For the sources' own code.
struct ManagerLists {
    SourceList<Universe, UniverseHandler> Universes;
    SourceList<MediaServer, MediaServer::Handler> MediaServers;
    SourceList<MediaStream, MediaStreamConsumer> MediaStreams;
    SourceList<MotionConstruct, MotionConstructHandler> MotionConstructs;

    /// The first of the provider's universes that `matches`, or nil.
    template <typename Matches>
    Uuid FindUniverse(const Provider& provider, Matches matches) const {
        Uuid id;
        Universes.UseFirst(
            [&](const Universe& universe) { return &universe.GetProvider() == &provider && matches(universe); },
            [&](const Universe& universe, const auto&) { id = universe.GetId(); });
        return id;
    }
};

} // namespace Communication::Base
