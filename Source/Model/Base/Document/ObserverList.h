#pragma once

#include "Core/Concurrency/LeanMutex.h"
#include "Model/Base/Document/RunningCall.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>

namespace Model::Base {

/// The handlers or the extensions of a node. Any thread may use it; its lock is a leaf.
///
/// Unlike a general handler list it is made for thousands of entries: one is removed in constant time, and a walk
/// allocates nothing. An entry can also be closed, which hides it from the walks of live threads.
template <typename Observer>
class ObserverList {
    struct Entry {
        Observer* Target; ///< Null once removed. The entry stays until nobody stands on it.
        std::uint64_t Serial;
        bool IsOpen;
        unsigned Calls = 0;
        unsigned Waiters = 0;
    };

public:
    using Registration = typename std::list<Entry>::iterator;

    enum class Reach { Open, All };

    Registration Add(Observer& observer, bool open = true) {
        const std::scoped_lock lock(m_mutex);
        ++m_count;
        return m_entries.insert(m_entries.end(), Entry{&observer, m_nextSerial++, open});
    }

    /// Waits for the calls to the observer that run on other threads.
    void Remove(Registration entry) {
        std::unique_lock lock(m_mutex);
        Remove(entry, lock);
    }

    /// Removes and returns the first observer that `matches` accepts, if any, and waits like `Remove`.
    template <typename Predicate>
    Observer* TakeFirst(Predicate matches) {
        if (m_count == 0)
            return nullptr;
        std::unique_lock lock(m_mutex);
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            if (Observer* observer = entry->Target; observer && matches(*observer)) {
                Remove(entry, lock);
                return observer;
            }
        }
        return nullptr;
    }

    /// Closing waits like `Remove`.
    void SetOpen(Registration entry, bool open) {
        std::unique_lock lock(m_mutex);
        entry->IsOpen = open;
        if (!open)
            AwaitCalls(*entry, lock);
    }

    template <typename Predicate>
    Observer* Find(Predicate matches) const {
        if (m_count == 0)
            return nullptr;
        const std::scoped_lock lock(m_mutex);
        for (const Entry& entry : m_entries) {
            if (entry.Target && matches(*entry.Target))
                return entry.Target;
        }
        return nullptr;
    }

    bool IsEmpty() const { return m_count == 0; }

    bool HasOpen() const {
        if (m_count == 0)
            return false;
        const std::scoped_lock lock(m_mutex);
        return std::ranges::any_of(m_entries, [](const Entry& entry) { return entry.Target && entry.IsOpen; });
    }

    /// Calls the observers in order, with the lock released. One that is removed or added meanwhile is left out.
    template <typename Callback>
    void ForEach(Reach reach, Callback call) {
        if (m_count == 0)
            return;
        std::unique_lock lock(m_mutex);
        const std::uint64_t end = m_nextSerial;
        for (auto entry = m_entries.begin(); entry != m_entries.end() && entry->Serial < end;) {
            if (Observer* observer = entry->Target; observer && (entry->IsOpen || reach == Reach::All)) {
                const Call running(*this, *entry, lock);
                call(*observer);
            }
            EraseIfAbandoned(entry++);
        }
    }

private:
    using Lock = Core::Concurrency::LeanMutex;

    /// One call to an entry's observer, made with the lock released. It ends as well when the observer throws, as one
    /// may that runs out of memory, so that no removal waits for it for ever.
    class Call {
    public:
        Call(ObserverList& list, Entry& entry, std::unique_lock<Lock>& lock)
            : m_list(list), m_entry(entry), m_lock(lock), m_running(&entry) {
            ++m_entry.Calls;
            m_lock.unlock();
        }
        ~Call() {
            m_lock.lock();
            --m_entry.Calls;
            if (m_entry.Waiters > 0) {
                m_list.m_callsEnded.fetch_add(1, std::memory_order_relaxed);
                m_list.m_callsEnded.notify_all();
            }
        }

        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        ObserverList& m_list;
        Entry& m_entry;
        std::unique_lock<Lock>& m_lock;
        const RunningCall m_running;
    };

    void Remove(Registration entry, std::unique_lock<Lock>& lock) {
        entry->Target = nullptr;
        --m_count;
        AwaitCalls(*entry, lock);
        EraseIfAbandoned(entry);
    }

    void AwaitCalls(Entry& entry, std::unique_lock<Lock>& lock) {
        ++entry.Waiters;
        while (entry.Calls != RunningCall::CountOnThisThread(&entry)) {
            // Read under the lock, so that a call that ends after it has changed the count by the time the wait
            // compares it.
            const unsigned ended = m_callsEnded.load(std::memory_order_relaxed);
            lock.unlock();
            m_callsEnded.wait(ended, std::memory_order_relaxed);
            lock.lock();
        }
        --entry.Waiters;
    }

    void EraseIfAbandoned(Registration entry) {
        if (!entry->Target && entry->Calls == 0 && entry->Waiters == 0)
            m_entries.erase(entry);
    }

    // The count leads, so that the owner can keep it on the line that a change notification reads anyway.
    std::atomic<std::size_t> m_count = 0; ///< Lets the walks and searches of an empty list skip the lock.
    mutable Lock m_mutex;
    std::atomic<unsigned> m_callsEnded = 0; ///< Counts the calls that ended while a removal waited.
    std::list<Entry> m_entries;
    std::uint64_t m_nextSerial = 0;
};

} // namespace Model::Base
