#pragma once

#include "Core/Destructable.h"

#include <atomic>
#include <cstdint>

namespace Core {

namespace Types {
template <typename T>
class Ref;
}

/// The base of objects that are shared through `Ref`. An object is unowned until the first `Ref` takes it, and is
/// deleted when the last one lets go. Any thread may take and drop references.
class ReferenceCounted : public Destructable {
public:
    /// How many `Ref`s hold the object. Another thread may change the answer at once, unless it is the caller's 1.
    std::int32_t GetReferenceCount() const { return m_references.load(std::memory_order_acquire); }

protected:
    ReferenceCounted() = default;

    /// The count belongs to the object and not to its value, so a copy starts unowned.
    ReferenceCounted(const ReferenceCounted&) noexcept : Destructable() {}
    ReferenceCounted& operator=(const ReferenceCounted&) noexcept { return *this; }

private:
    template <typename T>
    friend class Types::Ref;

    void AddReference() const { m_references.fetch_add(1, std::memory_order_relaxed); }

    void ReleaseReference() const {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    mutable std::atomic<std::int32_t> m_references = 0;
};

} // namespace Core
