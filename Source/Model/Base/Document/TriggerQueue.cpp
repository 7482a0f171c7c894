/*
 * Holds triggers back during a write and fires them afterwards. `TakeOver` unlinks them from the
 * source queue before it swaps the entries, so `Fire` walks a list that new changes do not extend.
 */
#include "Model/Base/Document/TriggerQueue.h"

#include "Model/Base/Document/DocumentTrigger.h"
#include "Model/Base/Document/TriggerList.h"

namespace Model::Base {

TriggerQueue::TriggerQueue() = default;

TriggerQueue::~TriggerQueue() {
    Dismiss();
}

void TriggerQueue::TakeOver(TriggerQueue& source) {
    source.Dismiss();
    m_entries.swap(source.m_entries);
}

void TriggerQueue::Fire(bool fromUndo) {
    for (const auto& [trigger, withdrawals] : m_entries) {
        std::unique_lock lock(TriggerList::Mutex);
        // A trigger whose count has moved on since it was queued is skipped.
        if (trigger->m_withdrawals == withdrawals && !trigger->m_nodes.empty())
            trigger->Fire(fromUndo, lock);
    }
    m_entries.clear();
}

void TriggerQueue::Dismiss() {
    for (const Entry& entry : m_entries) {
        const std::scoped_lock lock(TriggerList::Mutex);
        // A trigger may have joined another queue since, and that link has to stay.
        if (entry.Trigger->m_queue == this)
            entry.Trigger->m_queue = nullptr;
    }
}

} // namespace Model::Base
