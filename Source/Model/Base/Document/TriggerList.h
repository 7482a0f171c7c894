#pragma once

#include "Core/Vocabulary.h"
#include "Model/Base/Document/Change.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Model::Base {

class DocumentNode;
class DocumentTrigger;

/// The triggers that are registered on one node, in order of registration.
class TriggerList {
public:
    /// Whether a change is the node's own, or that of a descendant or a referenced node.
    enum class Origin { Own, Other };

    TriggerList();
    ~TriggerList();

    /// Queues the triggers that match a change on the writing thread, and fires them on any other. Most nodes have
    /// none, and every change climbs through some of them, so that case costs no call.
    void Raise(const DocumentNode& owner, NodeKind changedKind, PropertyId id, ChangeFlags flags, Origin origin) {
        if (!m_isEmpty && flags.Fire)
            RaiseMatching(owner, changedKind, id, flags, origin);
    }

    /// Makes every trigger forget the node that is going away.
    void Clear(DocumentNode& owner);

private:
    friend class DocumentTrigger;
    friend class TriggerQueue;

    struct Entry {
        Ref<DocumentTrigger> Trigger;
        std::uint64_t Serial; ///< Lets a walk find its place again after a handler has changed the list.
    };

    /// The leaf lock of every list and every trigger. One for all, as a registration has an end in both and either may
    /// go first.
    static std::mutex Mutex;

    void RaiseMatching(const DocumentNode& owner, NodeKind changedKind, PropertyId id, ChangeFlags flags,
                       Origin origin);

    void Add(DocumentTrigger& trigger);
    void Remove(const DocumentTrigger& trigger);

    /// Lets most nodes skip the lock. It leads, so that it lies beside the node's other hot fields.
    std::atomic<bool> m_isEmpty = true;
    std::uint64_t m_nextSerial = 0;
    std::vector<Entry> m_entries;
};

} // namespace Model::Base
