#include "Model/Base/Document/DocumentLock.h"

#include <algorithm>
#include <cassert>

namespace Model::Base {

void DocumentLock::BeginRead() {
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    if (Reader* reader = FindReader(self)) {
        ++reader->Levels;
        return;
    }
    m_released.wait(lock, [&] {
        return m_writer == self ||
               (m_pendingWriters == 0 && m_writer == std::thread::id() && m_readerCount < m_readers.size());
    });
    *FindReader({}) = {self, 1};
    ++m_readerCount;
}

void DocumentLock::EndRead() {
    const std::scoped_lock lock(m_mutex);
    Reader* reader = FindReader(std::this_thread::get_id());
    if (!reader || --reader->Levels > 0)
        return;
    *reader = {};
    --m_readerCount;
    m_released.notify_all();
}

bool DocumentLock::BeginWrite() {
    if (IsWritingThread()) {
        ++m_writeLevels;
        return false;
    }

    const auto self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    // Without assertions the thread at least does not wait for itself.
    const unsigned ownEntries = FindReader(self) ? 1 : 0;
    assert(ownEntries == 0 && "A read lock cannot be upgraded");
    ++m_pendingWriters;
    m_released.wait(lock, [&] { return m_writer == std::thread::id() && m_readerCount == ownEntries; });
    --m_pendingWriters;
    m_writer = self;
    m_writeLevels = 1;
    return true;
}

void DocumentLock::EndWrite() {
    assert(IsWritingThread());
    if (--m_writeLevels > 0)
        return;
    const std::scoped_lock lock(m_mutex);
    m_writer = std::thread::id();
    m_released.notify_all();
}

DocumentLock::Reader* DocumentLock::FindReader(std::thread::id thread) {
    const auto found = std::ranges::find(m_readers, thread, &Reader::Thread);
    return found == m_readers.end() ? nullptr : &*found;
}

} // namespace Model::Base
