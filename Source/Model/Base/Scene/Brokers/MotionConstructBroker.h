#pragma once

#include "Communication/Base/MotionConstructHandler.h"
#include "Model/Base/Scene/Brokers/MotionConstructBinding.h"
#include "Model/Base/Scene/Brokers/MotionConstructBrokerHandler.h"

#include <mutex>

namespace Model::Base {

/// Turns its owner's binding into a subscription with the communication manager, and passes on the construct's poses
/// and its loss. It does not look for a construct that appears later. Changing it needs the document write lock.
class MotionConstructBroker final : private Communication::Base::MotionConstructHandler {
public:
    explicit MotionConstructBroker(MotionConstructBrokerHandler& handler) : m_handler(handler) {}

    /// Unsubscribes without telling the handler.
    ~MotionConstructBroker();

    /// Reconnects, unless the construct's name is the one that is bound already. An empty binding disconnects.
    void SetConstruct(const MotionConstructBinding& binding);

    /// With the identifier and the source name of the construct that was last found.
    MotionConstructBinding GetBinding() const;

    /// Subscribes if the broker is bound, not connected, and the construct is there.
    void Connect();

    /// If the broker is connected, the last thing that the handler hears is that the construct is lost.
    void Disconnect();
    bool IsConnected() const;

private:
    void HandleMotionConstructWithdrawn(Communication::Base::MotionConstruct& construct) override;
    void HandleMotionConstructChanged(Communication::Base::MotionConstruct& construct) override;

    /// False when the broker was not connected.
    bool Unsubscribe();

    MotionConstructBrokerHandler& m_handler;
    mutable std::mutex m_lock; ///< Never held while unsubscribing, which waits for the handlers above.
    MotionConstructBinding m_binding;
    Uuid m_connectedId;
};

} // namespace Model::Base
