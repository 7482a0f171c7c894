#pragma once

#include <array>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Model::Base {

/// A re-entrant reader/writer lock for up to 32 threads at a time. A waiting writer keeps new readers out. A writer may
/// read, but a thread that only reads must not ask to write.
class DocumentLock {
public:
    enum class WriteStart { Outermost, Nested, Refused };

    void BeginRead();

    /// Does nothing on a thread that holds no read level.
    void EndRead();

    /// A thread that reads and asks to write waits until the other readers have gone. If another such thread is
    /// waiting already, the two would wait for each other for ever: the second is refused, with a line in the log, and
    /// holds no write level.
    WriteStart BeginWrite();

    /// Takes one more write level, without the mutex, when the thread writes already. Returns whether it did.
    bool BeginNestedWrite() {
        if (!IsWritingThread())
            return false;
        ++m_writeLevels;
        return true;
    }

    void EndWrite() {
        assert(IsWritingThread());
        if (--m_writeLevels == 0)
            EndOutermostWrite();
    }

    bool IsWritingThread() const { return m_writer == std::this_thread::get_id(); }

    /// How many write levels the calling thread holds.
    unsigned GetWriteLevels() const { return IsWritingThread() ? m_writeLevels : 0; }

private:
    struct Reader {
        std::thread::id Thread; ///< No thread in a free entry.
        unsigned Levels = 0;
    };

    void EndOutermostWrite();

    Reader* FindReader(std::thread::id thread);

    std::mutex m_mutex;
    std::condition_variable m_released;
    std::array<Reader, 32> m_readers;
    unsigned m_readerCount = 0;
    unsigned m_pendingWriters = 0;
    bool m_hasWaitingReader = false; ///< A thread that reads waits to write.
    std::atomic<std::thread::id> m_writer;
    unsigned m_writeLevels = 0; ///< Only the writer touches it.
};

} // namespace Model::Base
