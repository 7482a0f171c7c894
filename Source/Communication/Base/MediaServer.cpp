/*
 * Puts a media server into the manager's list and takes it out again, announcing only a real
 * change of that list.
 */
#include "Communication/Base/MediaServer.h"

#include "Communication/Base/ManagerLists.h"

namespace Communication::Base {

MediaServer::MediaServer(Manager& manager)
    : m_manager(manager), m_handlers(std::make_shared<Core::Concurrency::HandlerList<Handler>>()) {}

MediaServer::~MediaServer() {
    // Finds nothing to do if the derived destructor has withdrawn already. Until then another
    // thread may call GetName or CreateEntry, which are pure here.
    Withdraw();
}

void MediaServer::Publish() {
    if (m_manager.GetLists().MediaServers.Add(*this, m_handlers))
        m_manager.NotifyMediaServersChanged();
}

void MediaServer::Withdraw() {
    if (m_manager.GetLists().MediaServers.Withdraw(*this, &Handler::HandleMediaServerWithdrawn))
        m_manager.NotifyMediaServersChanged();
}

} // namespace Communication::Base
