/*
 * Lists a media stream with the manager it reaches through its server, and shares the stream's
 * consumer list with that entry, so consumers subscribed through the manager are the ones counted
 * here.
 */
#include "Communication/Base/MediaStream.h"

#include "Communication/Base/ManagerLists.h"

namespace Communication::Base {

MediaStream::MediaStream(MediaServer& server, std::uint32_t index, const Uuid& id)
    : m_server(server),
      m_index(index),
      m_id(id),
      m_consumers(std::make_shared<Core::Concurrency::HandlerList<MediaStreamConsumer>>()) {}

MediaStream::~MediaStream() {
    Withdraw();
}

MediaStream::ConsumerCounts MediaStream::CountConsumers() const {
    ConsumerCounts counts;
    // The conditional yields the counter itself, not a copy, so the increment lands in `counts`:
    // two previews and one other consumer give Previewing 2 and Showing 1.
    m_consumers->Notify([&](const auto& consumer) { ++(consumer.IsPreview() ? counts.Previewing : counts.Showing); });
    return counts;
}

MediaStream::Entry MediaStream::CreateEntry() const {
    // Layer is not given and so stays NoLayer.
    return {m_server.GetId(), m_server.GetName(), m_index, m_id, GetName(), GetPath()};
}

void MediaStream::Publish() {
    Manager& manager = m_server.GetManager();
    if (manager.GetLists().MediaStreams.Add(*this, m_consumers))
        manager.NotifyMediaStreamsChanged();
}

void MediaStream::Withdraw() {
    Manager& manager = m_server.GetManager();
    if (manager.GetLists().MediaStreams.Withdraw(*this, &MediaStreamConsumer::HandleMediaStreamWithdrawn))
        manager.NotifyMediaStreamsChanged();
}

} // namespace Communication::Base
