#pragma once

#include "Core/Vocabulary.h"
#include "Model/Base/Document/Change.h"
#include "Model/Base/Document/DocumentTriggerHandler.h"

#include <condition_variable>
#include <mutex>
#include <unordered_set>

namespace Model::Base {

class DocumentNode;
class TriggerQueue;

/// A filter on the changes of some nodes, which calls a handler. It fires once for a write, however often it matched.
/// Any thread may use it, with or without the document lock. Remove it from its nodes before the handler goes.
class DocumentTrigger : public Core::ReferenceCounted {
public:
    /// Does nothing when the trigger is already on the node.
    void AddNode(DocumentNode& node);

    /// Also withdraws a firing that waits for the end of a write, and waits for one that runs on another thread. So the
    /// caller holds no lock that the handler takes. `node` may be one that has been destroyed meanwhile.
    void RemoveNode(DocumentNode& node);
    void RemoveAllNodes();

    /// Whether a change of a registered node, a descendant of it or a node that it refers to is of interest.
    virtual bool Matches(NodeKind /*kind*/, PropertyId /*id*/) const { return false; }

    /// Whether a change of a registered node itself is of interest.
    virtual bool MatchesNodeProperty(PropertyId /*id*/) const { return false; }

protected:
    explicit DocumentTrigger(DocumentTriggerHandler& handler) : m_handler(handler) {}

private:
    friend class TriggerList;
    friend class TriggerQueue;

    void JoinQueue(TriggerQueue& queue);
    void Fire(bool fromUndo, std::unique_lock<std::mutex>& lock);
    void Withdraw(std::unique_lock<std::mutex>& lock);

    DocumentTriggerHandler& m_handler;
    std::unordered_set<DocumentNode*> m_nodes;
    const TriggerQueue* m_queue = nullptr; ///< Where the trigger waits.
    std::uint64_t m_withdrawals = 0;       ///< A queue entry that was made before the last one is void.
    unsigned m_calls = 0;
    std::condition_variable m_callEnded;
};

} // namespace Model::Base
