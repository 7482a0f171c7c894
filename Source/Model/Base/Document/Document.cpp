/*
 * Leads an outermost write from the lock to its triggers. At the start it takes the lock, opens or
 * joins a transaction and calls `OnBeginEdit`; at the end it settles the transaction, calls
 * `OnEndEdit`, releases the lock, fires the queued triggers and calls `OnUnlocked`. Nested writes
 * skip all this and only count a level.
 */
#include "Model/Base/Document/Document.h"

namespace Model::Base {

bool Document::BeginWrite(BeginMode mode, bool fromUndo) {
    const DocumentLock::WriteStart start = m_lock.BeginWrite();
    if (start == DocumentLock::WriteStart::Outermost)
        StartEdit(mode, fromUndo);
    return start != DocumentLock::WriteStart::Refused;
}

void Document::StartEdit(BeginMode mode, bool fromUndo) {
    if (mode == BeginMode::Open)
        m_undo.Open();
    else if (mode == BeginMode::Join)
        m_undo.Reopen();
    m_writeIsFromUndo = fromUndo;
    OnBeginEdit();
}

void Document::EndOutermostWrite(EndMode mode) {
    if (m_lock.GetWriteLevels() == 0)
        return;

    // Copied while the lock is held, since the next writer may overwrite the member before the
    // triggers fire.
    const bool fromUndo = m_writeIsFromUndo;
    TriggerQueue due;
    try {
        if (mode == EndMode::Commit)
            m_undo.Commit();
        else if (mode == EndMode::Rollback)
            m_undo.Rollback();
        OnEndEdit(mode == EndMode::Commit, fromUndo);
        if (mode != EndMode::LeaveOpen)
            due.TakeOver(m_pendingTriggers);
    } catch (...) {
        // A handler that ran out of memory must not leave the lock taken, or the next writer would wait for ever.
        m_lock.EndWrite();
        throw;
    }
    m_lock.EndWrite();
    // Fired from the local queue after the release, so a trigger does not run under this write's
    // lock.
    due.Fire(fromUndo);
    OnUnlocked();
}

Document::ReadGuard::ReadGuard(const Document* document) : m_document(document) {
    if (m_document)
        m_document->BeginRead();
}

Document::ReadGuard::~ReadGuard() {
    if (m_document)
        m_document->EndRead();
}

void Document::WriteGuard::BeginOutermost() {
    const DocumentLock::WriteStart start = m_document->m_lock.BeginWrite();
    if (start == DocumentLock::WriteStart::Refused) {
        // With no document, the destructor ends nothing, as no write level was granted.
        m_isRefused = true;
        m_document = nullptr;
        return;
    }
    // Only now can no other thread open or end a transaction.
    if (m_document->IsInTransaction())
        m_endMode = EndMode::LeaveOpen;
    // Has to come after the question above: once this has opened a transaction, the guard would
    // take it for someone else's and leave it uncommitted.
    if (start == DocumentLock::WriteStart::Outermost)
        m_document->StartEdit(BeginMode::Open, false);
}

Document::WriteGuard::WriteGuard(Document& document, BeginMode begin, EndMode end, bool fromUndo)
    : m_document(&document), m_endMode(end) {
    if (!document.BeginWrite(begin, fromUndo)) {
        m_isRefused = true;
        m_document = nullptr;
    }
}

} // namespace Model::Base
