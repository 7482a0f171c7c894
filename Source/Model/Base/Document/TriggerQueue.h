#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>
#include <vector>

namespace Model::Base {

class DocumentTrigger;

/// The triggers that wait for the end of a write. A document's queue belongs to the thread that holds the write lock.
class TriggerQueue {
public:
    TriggerQueue();
    ~TriggerQueue();

    TriggerQueue(const TriggerQueue&) = delete;
    TriggerQueue& operator=(const TriggerQueue&) = delete;

    /// Moves the entries of `source` into this empty queue. Their triggers can join `source` again at once.
    void TakeOver(TriggerQueue& source);

    /// Fires in order the triggers that have not been removed meanwhile and still have a node.
    void Fire(bool fromUndo);

private:
    friend class DocumentTrigger;

    struct Entry {
        Ref<DocumentTrigger> Trigger;
        std::uint64_t Withdrawals;
    };

    void Dismiss();

    std::vector<Entry> m_entries;
};

} // namespace Model::Base
