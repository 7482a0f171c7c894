/*
 * Admits either one writer or up to 32 reading threads. One mutex guards the table of readers and
 * the counters, and both kinds of waiting thread sleep on `m_released`, so a release wakes them
 * all to test their own conditions. `m_readerCount` counts threads, not their levels.
 */
#include "Model/Base/Document/DocumentLock.h"

#include "Core/Log.h"

#include <algorithm>
#include <cassert>

namespace Model::Base {

void DocumentLock::BeginRead() {
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    // A thread that reads already must not wait here: a pending writer keeps new readers out and
    // itself waits for this thread to leave.
    if (Reader* reader = FindReader(self)) {
        ++reader->Levels;
        return;
    }
    // The writer passes at once and finds a free entry, because no other thread has one while it
    // writes.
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

DocumentLock::WriteStart DocumentLock::BeginWrite() {
    if (BeginNestedWrite())
        return WriteStart::Nested;

    const auto self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    // A reader waits for the others to leave, not for itself.
    const bool isReader = FindReader(self) != nullptr;
    if (isReader && m_hasWaitingReader) {
        lock.unlock();
        Core::Log::Error("A thread that reads asked to write while another that reads waits to write; as each would "
                         "wait for the other, the write is refused");
        return WriteStart::Refused;
    }
    m_hasWaitingReader = m_hasWaitingReader || isReader;
    ++m_pendingWriters;
    const unsigned ownEntries = isReader ? 1 : 0;
    // With three readers inside, one of which is asking, the count must fall from 3 to 1, its own
    // entry; a thread that does not read waits for 0.
    m_released.wait(lock, [&] { return m_writer == std::thread::id() && m_readerCount == ownEntries; });
    --m_pendingWriters;
    if (isReader)
        m_hasWaitingReader = false;
    m_writer = self;
    m_writeLevels = 1;
    return WriteStart::Outermost;
}

void DocumentLock::EndOutermostWrite() {
    const std::scoped_lock lock(m_mutex);
    m_writer = std::thread::id();
    m_released.notify_all();
}

DocumentLock::Reader* DocumentLock::FindReader(std::thread::id thread) {
    const auto found = std::ranges::find(m_readers, thread, &Reader::Thread);
    return found == m_readers.end() ? nullptr : &*found;
}

} // namespace Model::Base
