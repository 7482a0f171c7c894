#pragma once

#include "Communication/Base/MediaStreamConsumer.h"
#include "Model/Base/Scene/Brokers/MediaStreamBinding.h"

#include <mutex>

namespace Communication::Base {
class LaserImage;
class MediaConduit;
} // namespace Communication::Base

namespace Model::Base {

/// Turns its owner's binding into a subscription with the communication manager, and hands out the stream's latest
/// content. `SetStream` and `Disconnect` need the document write lock, `Connect` either lock, and the rest none.
class MediaStreamBroker final : private Communication::Base::MediaStreamConsumer {
public:
    MediaStreamBroker();
    ~MediaStreamBroker();

    /// Reconnects, unless the stream's name is the one that is bound already. An empty binding disconnects.
    void SetStream(const MediaStreamBinding& binding);

    /// With the identifier and the source name of the stream that was last found.
    MediaStreamBinding GetBinding() const;

    /// Subscribes if the broker is bound, not connected, and the stream is there.
    void Connect();

    /// Keeps the binding and the held content.
    void Disconnect();
    bool IsConnected() const;

    /// Both give the held content, or else the stream's, or else null.
    Ref<Image> GetFrame() const;
    Ref<Communication::Base::LaserImage> GetLaserImage() const;

    /// Shows recorded content in place of the live one. Either may be null.
    void HoldContent(Ref<Image> frame, Ref<Communication::Base::LaserImage> laserImage);
    void ReleaseHeldContent();

private:
    void HandleMediaStreamWithdrawn(Communication::Base::MediaStream& stream) override;

    mutable std::mutex m_lock; ///< Never held while unsubscribing, which waits for the handler above.
    MediaStreamBinding m_binding;
    Uuid m_connectedId;
    Ref<Communication::Base::MediaConduit> m_conduit;
    Ref<Image> m_heldFrame;
    Ref<Communication::Base::LaserImage> m_heldLaserImage;
};

} // namespace Model::Base
