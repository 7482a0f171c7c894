#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Vocabulary.h"

#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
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
        if (m_places.contains(&source))
            return false;
        m_records.push_back({&source, source.GetId(), std::move(handlers)});
        m_places.emplace(&source, std::prev(m_records.end()));
        return true;
    }

    /// Tells the source's handlers by `farewell` and then takes it out. Meanwhile it can be left, but not found.
    /// False when it was not there.
    template <typename Farewell>
    bool Withdraw(Source& source, Farewell farewell) {
        std::unique_lock lock(m_lock);
        const auto place = m_places.find(&source);
        if (place == m_places.end() || place->second->IsLeaving)
            return false;
        place->second->IsLeaving = true;
        const Handlers handlers = place->second->Subscribers;
        lock.unlock();

        handlers->Notify(farewell, source);
        handlers->Clear();

        // Only this call takes a leaving record out, though others may have been added meanwhile.
        lock.lock();
        const auto leaving = m_places.find(&source);
        m_records.erase(leaving->second);
        m_places.erase(leaving);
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

    using Records = std::list<Record>;

    mutable std::mutex m_lock;
    Records m_records; ///< In the order in which they came.
    /// Where each source's record lies, so that a source comes and goes at once however many there are.
    std::unordered_map<const Source*, typename Records::iterator> m_places;
};

} // namespace Communication::Base
