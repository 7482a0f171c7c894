/*
 * Passes a node's change on to the triggers registered on it. On the thread that is writing, they
 * join the document's queue until the write ends; on other threads, and for attachment changes,
 * they fire at once. `Clear` takes the shared lock itself, whereas `Add` and `Remove` rely on a
 * caller that holds it.
 */
#include "Model/Base/Document/TriggerList.h"

#include "Model/Base/Document/Document.h"
#include "Model/Base/Document/DocumentTrigger.h"

#include <algorithm>

namespace Model::Base {

std::mutex TriggerList::Mutex;

TriggerList::TriggerList() = default;
TriggerList::~TriggerList() = default;

void TriggerList::RaiseMatching(const DocumentNode& owner, NodeKind changedKind, PropertyId id, ChangeFlags flags,
                                Origin origin) {
    const bool isAttachment = id == DocumentNode::AttachmentId;
    if (!(owner.IsAttached() || isAttachment))
        return;

    Document* document = owner.GetDocument();
    const bool waits = !isAttachment && document && document->IsWritingThread();

    std::unique_lock lock(Mutex);
    // Triggers that a handler registers during the walk get serials from this value up. With
    // serials 0 to 2 and an end of 3, the walk stops before a new entry 3.
    const std::uint64_t end = m_nextSerial;
    for (auto entry = m_entries.begin(); entry != m_entries.end() && entry->Serial < end;) {
        DocumentTrigger& trigger = *entry->Trigger;
        if (!trigger.Matches(changedKind, id) && !(origin == Origin::Own && trigger.MatchesNodeProperty(id))) {
            ++entry;
        } else if (waits) {
            trigger.JoinQueue(document->m_pendingTriggers);
            ++entry;
        } else {
            // The copy keeps the trigger referenced and its serial known even if a handler removes
            // the entry. Serials ascend, so the search below lands on the next later one.
            const Entry fired = *entry;
            trigger.Fire(flags.FromUndo, lock);
            entry = std::ranges::upper_bound(m_entries, fired.Serial, {}, &Entry::Serial);
        }
    }
}

void TriggerList::Clear(DocumentNode& owner) {
    const std::scoped_lock lock(Mutex);
    for (const Entry& entry : m_entries)
        entry.Trigger->m_nodes.erase(&owner);
    m_entries.clear();
    m_isEmpty = true;
}

void TriggerList::Add(DocumentTrigger& trigger) {
    m_entries.push_back({Ref<DocumentTrigger>(&trigger), m_nextSerial++});
    m_isEmpty = false;
}

void TriggerList::Remove(const DocumentTrigger& trigger) {
    std::erase_if(m_entries, [&](const Entry& entry) { return &*entry.Trigger == &trigger; });
    m_isEmpty = m_entries.empty();
}

} // namespace Model::Base
