/*
 * Keeps one motion construct subscription in step with a binding and passes the construct's
 * movements to `m_handler`. A non-nil `m_connectedId` marks a live subscription, and the code that
 * clears it decides whether to report the loss. `Disconnect` and a withdrawal report it; the
 * destructor does not.
 */
#include "Model/Base/Scene/Brokers/MotionConstructBroker.h"

#include "Communication/Base/Manager.h"
#include "Communication/Base/MotionConstruct.h"
#include "Model/Services.h"

namespace Model::Base {

MotionConstructBroker::~MotionConstructBroker() {
    // Calls `Unsubscribe` rather than `Disconnect`, so that the handler gets no call about a
    // broker that is being destroyed.
    Unsubscribe();
}

void MotionConstructBroker::SetConstruct(const MotionConstructBinding& binding) {
    // The same name keeps the subscription, and so reports no loss.
    if (binding.IsBound() && binding.ConstructName == GetBinding().ConstructName)
        return;
    Disconnect();
    {
        const std::scoped_lock lock(m_lock);
        m_binding = binding;
    }
    Connect();
}

MotionConstructBinding MotionConstructBroker::GetBinding() const {
    const std::scoped_lock lock(m_lock);
    return m_binding;
}

void MotionConstructBroker::Connect() {
    // Held over the subscription, so that a withdrawal right after it finds the broker connected.
    const std::scoped_lock lock(m_lock);
    auto* manager = GetServices().CommunicationManager;
    if (!manager || !m_connectedId.IsNil() || !m_binding.IsBound())
        return;
    if (const auto found = manager->SubscribeMotionConstruct(m_binding.ConstructId, m_binding.ConstructName, this)) {
        m_binding.ConstructId = m_connectedId = found->Id;
        m_binding.SourceName = found->DisplayText;
    }
}

void MotionConstructBroker::Disconnect() {
    // Only a subscription that really ended is reported, here without the lock.
    if (Unsubscribe())
        m_handler.HandleMotionConstructLost(*this);
}

bool MotionConstructBroker::Unsubscribe() {
    std::unique_lock lock(m_lock);
    // Taking the identifier out under the lock ensures that just one caller goes on to
    // unsubscribe.
    const Uuid constructId = std::exchange(m_connectedId, {});
    lock.unlock();

    if (constructId.IsNil())
        return false;
    GetServices().CommunicationManager->UnsubscribeMotionConstruct(constructId, this);
    return true;
}

bool MotionConstructBroker::IsConnected() const {
    const std::scoped_lock lock(m_lock);
    return !m_connectedId.IsNil();
}

/// The handler is told under the lock, as the owner may go without waiting once it finds the broker unconnected.
void MotionConstructBroker::HandleMotionConstructWithdrawn(Communication::Base::MotionConstruct&) {
    const std::scoped_lock lock(m_lock);
    // If `Unsubscribe` has cleared the identifier already, the loss is not reported a second time.
    if (!std::exchange(m_connectedId, {}).IsNil())
        m_handler.HandleMotionConstructLost(*this);
}

void MotionConstructBroker::HandleMotionConstructChanged(Communication::Base::MotionConstruct& construct) {
    // Uses neither the binding nor the identifier, so it takes no lock.
    m_handler.HandleMotionConstructChanged(*this, construct.GetTransformation(), construct.IsAbsolute());
}

} // namespace Model::Base
