#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Vocabulary.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace Communication::Base {

/// One of the manager's lists of things that come and go while others are subscribed to them. It owns none of them.
///
/// A source cannot go while the list's lock is held, so the functions that are passed in may ask it for its names.
/// Handlers are called, and waited for, with the lock free.
template <typename Source, typename Handler>
class SourceList {
public:
    /// Shared, as a subscriber may still be waiting on the list when its source is destroyed.
    using Handlers = std::shared_ptr<Core::Concurrency::HandlerList<Handler>>;

    /// False when the source is there already.
    bool Add(Source& source, Handlers handlers) {
        const std::scoped_lock lock(m_lock);
        if (std::ranges::find(m_records, &source, &Record::Item) != m_records.end())
            return false;
        m_records.push_back({&source, source.GetId(), std::move(handlers)});
        return true;
    }

    /// Tells the source's handlers by `farewell` and then takes it out. Meanwhile it can be left, but not found.
    /// False when it was not there.
    template <typename Farewell>
    bool Withdraw(Source& source, Farewell farewell) {
        std::unique_lock lock(m_lock);
        const auto record = std::ranges::find(m_records, &source, &Record::Item);
        if (record == m_records.end() || record->IsLeaving)
            return false;
        record->IsLeaving = true;
        const Handlers handlers = record->Subscribers;
        lock.unlock();

        handlers->Notify(farewell, source);
        handlers->Clear();

        lock.lock();
        std::erase_if(m_records, [&](const Record& other) { return other.Item == &source; });
        return true;
    }

    /// Calls `use(source, handlers)` for the first source that `matches`. False when none does.
    template <typename Matches, typename Use>
    bool UseFirst(Matches matches, Use use) const {
        const std::scoped_lock lock(m_lock);
        for (const Record& record : m_records) {
            if (!record.IsLeaving && matches(*record.Item)) {
                use(*record.Item, record.Subscribers);
                return true;
            }
        }
        return false;
    }

    template <typename Use>
    bool UseById(const Uuid& id, Use use) const {
        return !id.IsNil() && UseFirst([&](const Source& source) { return source.GetId() == id; }, use);
    }

    /// By identifier, or failing that by path.
    template <typename Use>
    bool UseByIdOrPath(const Uuid& id, const String& path, Use use) const {
        const auto hasPath = [&](const Source& source) { return source.GetPath() == path; };
        return UseById(id, use) || (!path.IsEmpty() && UseFirst(hasPath, use));
    }

    /// Waits for a call of the handler that is running on another thread.
    void Unsubscribe(const Uuid& id, const Handler* handler) {
        // A source that is leaving may share its identifier with its successor.
        std::vector<Handlers> lists;
        {
            const std::scoped_lock lock(m_lock);
            for (const Record& record : m_records) {
                if (record.Id == id)
                    lists.push_back(record.Subscribers);
            }
        }
        for (const Handlers& handlers : lists)
            handlers->Remove(handler);
    }

    std::vector<typename Source::Entry> CreateEntries() const {
        std::vector<typename Source::Entry> entries;
        const std::scoped_lock lock(m_lock);
        for (const Record& record : m_records) {
            if (!record.IsLeaving)
                entries.push_back(record.Item->CreateEntry());
        }
        return entries;
    }

private:
    struct Record {
        Source* Item;
        Uuid Id;
        Handlers Subscribers;
        bool IsLeaving = false;
    };

    mutable std::mutex m_lock;
    std::vector<Record> m_records;
};

} // namespace Communication::Base
