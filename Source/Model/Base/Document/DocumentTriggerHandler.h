#pragma once

namespace Model::Base {

class DocumentTrigger;

class DocumentTriggerHandler {
public:
    /// Runs on the thread that made the change: after its outermost write has ended, or at once on a live thread and
    /// for `AttachmentId`. It never waits for the document lock; it sets a flag or posts its work.
    virtual void Fire(const DocumentTrigger& trigger, bool fromUndo) = 0;

protected:
    ~DocumentTriggerHandler() = default;
};

} // namespace Model::Base
