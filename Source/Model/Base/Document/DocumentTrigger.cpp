/*
 * Keeps a trigger's node set and the nodes' trigger lists in step under one mutex, which is
 * released while the handler runs. A queue entry carries the withdrawal count of its making. A
 * withdrawal raises that count, then waits for handler calls on other threads.
 */
#include "Model/Base/Document/DocumentTrigger.h"

#include "Model/Base/Document/DocumentNode.h"
#include "Model/Base/Document/RunningCall.h"
#include "Model/Base/Document/TriggerQueue.h"

namespace Model::Base {

void DocumentTrigger::AddNode(DocumentNode& node) {
    const std::scoped_lock lock(TriggerList::Mutex);
    if (m_nodes.insert(&node).second)
        node.m_triggers.Add(*this);
}

void DocumentTrigger::RemoveNode(DocumentNode& node) {
    const Ref<DocumentTrigger> keepAlive(this);
    std::unique_lock lock(TriggerList::Mutex);
    if (m_nodes.erase(&node) > 0)
        node.m_triggers.Remove(*this);
    else if (!m_nodes.empty())
        return;
    // An unknown node gets here too once the set is empty, so its caller also waits for a running
    // call.
    Withdraw(lock);
}

void DocumentTrigger::RemoveAllNodes() {
    const Ref<DocumentTrigger> keepAlive(this);
    std::unique_lock lock(TriggerList::Mutex);
    for (DocumentNode* node : m_nodes)
        node->m_triggers.Remove(*this);
    m_nodes.clear();
    Withdraw(lock);
}

void DocumentTrigger::JoinQueue(TriggerQueue& queue) {
    if (std::exchange(m_queue, &queue) != &queue)
        queue.m_entries.push_back({Ref<DocumentTrigger>(this), m_withdrawals});
}

void DocumentTrigger::Fire(bool fromUndo, std::unique_lock<std::mutex>& lock) {
    const RunningCall running(this);
    ++m_calls;
    lock.unlock();
    m_handler.Fire(*this, fromUndo);
    lock.lock();
    --m_calls;
    m_callEnded.notify_all();
}

void DocumentTrigger::Withdraw(std::unique_lock<std::mutex>& lock) {
    m_queue = nullptr;
    ++m_withdrawals;
    // With two calls running, one on this thread, the wait ends at one, so a handler may remove
    // its own trigger.
    m_callEnded.wait(lock, [&] { return m_calls == RunningCall::CountOnThisThread(this); });
}

} // namespace Model::Base
