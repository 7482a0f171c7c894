#pragma once

#include "Core/Types/Ref.h"
#include "Core/Vocabulary.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace UI::Gx {

/// The device's name for one of its objects; 0 is none.
using DeviceHandle = std::uint32_t;

/// The device objects that nobody refers to any more. Any thread may add to it; its lock is a leaf.
class ReleaseQueue {
public:
    enum class Kinds { Texture, Buffer };

    struct Entry {
        Kinds Kind = Kinds::Texture;
        DeviceHandle Handle = 0;
        std::size_t Bytes = 0; ///< That the object holds on the device.
    };

    void Add(const Entry& entry) {
        const std::scoped_lock lock(m_mutex);
        m_entries.push_back(entry);
    }

    std::vector<Entry> Take() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_entries, {});
    }

private:
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

/// An object on the device. Any thread may drop the last reference at any time, also while recorded commands still use
/// the object: the renderer deletes it once no command buffer is open.
class DeviceResource : public Core::ReferenceCounted {
public:
    struct Ownership {
        DeviceHandle Handle = 0;
        ReleaseQueue::Kinds Kind = ReleaseQueue::Kinds::Texture;
        std::shared_ptr<ReleaseQueue> Queue; ///< Null for an object that belongs to someone else.
        std::size_t Bytes = 0;
    };

    explicit DeviceResource(Ownership ownership) : m_ownership(std::move(ownership)) {}

    ~DeviceResource() override {
        if (m_ownership.Queue)
            m_ownership.Queue->Add({m_ownership.Kind, m_ownership.Handle, m_ownership.Bytes});
    }

    DeviceHandle Handle() const { return m_ownership.Handle; }

private:
    Ownership m_ownership;
};

} // namespace UI::Gx
