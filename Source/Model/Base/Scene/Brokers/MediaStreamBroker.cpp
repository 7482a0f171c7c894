/*
 * Keeps one media stream subscription in step with a binding and serves the stream's content,
 * unless held content takes its place. A non-nil `m_connectedId` marks a live subscription.
 * `Disconnect` and the withdrawal handler both clear it under `m_lock`, so whichever comes first
 * ends the subscription. The binding outlives both, which lets a later `Connect` subscribe again.
 */
#include "Model/Base/Scene/Brokers/MediaStreamBroker.h"

#include "Communication/Base/LaserImage.h"
#include "Communication/Base/Manager.h"
#include "Core/Imaging/Image.h"
#include "Model/Services.h"

namespace Model::Base {

MediaStreamBroker::MediaStreamBroker() = default;

MediaStreamBroker::~MediaStreamBroker() {
    Disconnect();
}

void MediaStreamBroker::SetStream(const MediaStreamBinding& binding) {
    // Only the name is compared, so a differing identifier changes nothing, and a broker that is
    // bound but unconnected is not connected here either.
    if (binding.IsBound() && binding.StreamName == GetBinding().StreamName)
        return;
    Disconnect();
    {
        // The lock is confined to this block because `Connect` takes the same non-recursive mutex.
        const std::scoped_lock lock(m_lock);
        m_binding = binding;
    }
    Connect();
}

MediaStreamBinding MediaStreamBroker::GetBinding() const {
    const std::scoped_lock lock(m_lock);
    return m_binding;
}

void MediaStreamBroker::Connect() {
    // Held over the subscription, so that a withdrawal right after it finds the broker connected.
    const std::scoped_lock lock(m_lock);
    auto* manager = GetServices().CommunicationManager;
    if (!manager || !m_connectedId.IsNil() || !m_binding.IsBound())
        return;
    if (const auto found = manager->SubscribeMediaStream(m_binding.StreamId, m_binding.StreamName, this)) {
        // The binding takes over the identifier and display text that were found, but keeps the
        // name that was asked for.
        m_binding.StreamId = m_connectedId = found->Id;
        m_binding.SourceName = found->DisplayText;
        m_conduit = found->Conduit;
    }
}

void MediaStreamBroker::Disconnect() {
    std::unique_lock lock(m_lock);
    const Uuid streamId = std::exchange(m_connectedId, {});
    m_conduit = nullptr;
    lock.unlock();

    // The identifier is nil if the broker never connected or the stream was withdrawn, and then
    // there is nothing to unsubscribe.
    if (!streamId.IsNil())
        GetServices().CommunicationManager->UnsubscribeMediaStream(streamId, this);
}

bool MediaStreamBroker::IsConnected() const {
    const std::scoped_lock lock(m_lock);
    return !m_connectedId.IsNil();
}

Ref<Image> MediaStreamBroker::GetFrame() const {
    const std::scoped_lock lock(m_lock);
    return !m_heldFrame && m_conduit ? m_conduit->GetImage() : m_heldFrame;
}

Ref<Communication::Base::LaserImage> MediaStreamBroker::GetLaserImage() const {
    const std::scoped_lock lock(m_lock);
    return !m_heldLaserImage && m_conduit ? m_conduit->GetLaserImage() : m_heldLaserImage;
}

void MediaStreamBroker::HoldContent(Ref<Image> frame, Ref<Communication::Base::LaserImage> laserImage) {
    const std::scoped_lock lock(m_lock);
    // Swapping leaves the old content in the parameters, which outlive the lock, so its references
    // are dropped after the unlock.
    std::swap(m_heldFrame, frame);
    std::swap(m_heldLaserImage, laserImage);
}

void MediaStreamBroker::ReleaseHeldContent() {
    HoldContent(nullptr, nullptr);
}

/// The stream drops its consumers itself. Once the lock is free the owner may destroy the broker without waiting.
void MediaStreamBroker::HandleMediaStreamWithdrawn(Communication::Base::MediaStream&) {
    const std::scoped_lock lock(m_lock);
    m_connectedId = {};
    m_conduit = nullptr;
}

} // namespace Model::Base
