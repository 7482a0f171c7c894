/*
 * Keeps the pose of one tracked object and passes it on: the provider's thread sets it, the
 * handlers are told of a change, and any reader fetches a copy under the lock.
 */
#include "Communication/Base/MotionConstruct.h"

#include "Communication/Base/ManagerLists.h"

#include <cstring>

namespace Communication::Base {

MotionConstruct::MotionConstruct(Manager& manager, const String& name, const String& path, bool isAbsolute)
    : m_manager(manager),
      m_name(name),
      m_path(path),
      m_isAbsolute(isAbsolute),
      m_handlers(std::make_shared<Core::Concurrency::HandlerList<MotionConstructHandler>>()) {}

MotionConstruct::~MotionConstruct() {
    // Runs before any member is destroyed, so handlers told of the withdrawal can still read the
    // construct.
    if (m_manager.GetLists().MotionConstructs.Withdraw(*this, &MotionConstructHandler::HandleMotionConstructWithdrawn))
        m_manager.NotifyMotionConstructsChanged();
}

void MotionConstruct::Publish() {
    if (m_manager.GetLists().MotionConstructs.Add(*this, m_handlers))
        m_manager.NotifyMotionConstructsChanged();
}

Matrix4f MotionConstruct::GetTransformation() const {
    const std::scoped_lock lock(m_lock);
    return m_transformation;
}

void MotionConstruct::SetTransformation(const Matrix4f& transformation) {
    {
        const std::scoped_lock lock(m_lock);
        // Compares bits, not numbers: 0.0 after -0.0 counts as a change, while the same NaN again
        // does not.
        if (std::memcmp(&m_transformation, &transformation, sizeof transformation) == 0)
            return;
        m_transformation = transformation;
    }
    // The lock is free by now, as a handler will likely call GetTransformation, which takes it.
    m_handlers->Notify(&MotionConstructHandler::HandleMotionConstructChanged, *this);
}

} // namespace Communication::Base
