#pragma once

#include "Core/Concurrency/LeanMutex.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Model/Base/Document/DocumentPropertyBase.h"

#include <cstring>
#include <mutex>

namespace Model::Base {

/// A matrix of a node that follows live input. Any thread may read or write it without the document lock. It starts as
/// the identity, and is neither stored nor undone.
class LiveMatrixProperty final : public DocumentPropertyBase {
public:
    LiveMatrixProperty(DocumentNode& owner, PropertyId id) : DocumentPropertyBase(owner, id) {}

    Matrix4f Get() const {
        const std::scoped_lock lock(m_lock);
        return m_value;
    }

    /// When the bytes differ, stores the value and announces it on the calling thread.
    void AssignMatrix(const Matrix4f& value) {
        {
            const std::scoped_lock lock(m_lock);
            if (std::memcmp(&m_value, &value, sizeof value) == 0)
                return;
            m_value = value;
        }
        Notify({});
    }

private:
    mutable Core::Concurrency::LeanMutex m_lock; ///< A leaf.
    Matrix4f m_value;
};

} // namespace Model::Base
