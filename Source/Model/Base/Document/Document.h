#pragma once

#include "Model/Base/Document/DocumentLock.h"
#include "Model/Base/Document/DocumentNode.h"
#include "Model/Base/Document/DocumentUndo.h"
#include "Model/Base/Document/TriggerQueue.h"

namespace Model::Base {

/// What an outermost write does to the transaction when it begins.
enum class BeginMode {
    None = 0,
    Open = 1, ///< Opens a transaction unless one is open.
    Join = 2, ///< Joins the open transaction. When none is open it reopens the last edit, so that both become one.
};

/// What an outermost write does to the transaction when it ends.
enum class EndMode {
    LeaveOpen = 0, ///< Queued triggers go on waiting as well.
    Commit = 1,
    Rollback = 2,
};

/// The root of a tree of nodes, with the lock and the history that they share. Prefer the guards to the four lock
/// operations. A thread that holds read levels alone must not ask to write: it waits for the other readers, and is
/// refused when another reader waits to write already (`DocumentLock::BeginWrite`).
class Document : public DocumentNode {
public:
    static constexpr NodeKind Kind = 0x60000;

    /// An edit was committed, undone or redone.
    static constexpr PropertyId UndoStateId = 0x101;

    /// Holds a read level. A null document is not locked.
    class [[nodiscard]] ReadGuard {
    public:
        explicit ReadGuard(const Document* document);
        explicit ReadGuard(const Document& document) : ReadGuard(&document) {}
        ~ReadGuard();

        ReadGuard(const ReadGuard&) = delete;
        ReadGuard& operator=(const ReadGuard&) = delete;

    private:
        const Document* m_document;
    };

    /// Holds a write level. A null document is not locked.
    class [[nodiscard]] WriteGuard {
    public:
        /// The usual way to write: becomes part of the transaction that is open, or else makes and commits its own.
        /// Inside another write, as in each setter that a command calls for its many nodes, it only counts a level.
        explicit WriteGuard(Document* document) : m_document(document) {
            if (!m_document)
                return;
            if (!m_document->m_lock.BeginNestedWrite())
                BeginOutermost();
            else if (m_document->IsInTransaction())
                m_endMode = EndMode::LeaveOpen;
        }
        explicit WriteGuard(Document& document) : WriteGuard(&document) {}

        /// For drags and previews, whose transaction spans several writes.
        WriteGuard(Document& document, BeginMode begin, EndMode end, bool fromUndo = false);
        ~WriteGuard() {
            if (m_document)
                m_document->EndWrite(m_endMode);
        }

        WriteGuard(const WriteGuard&) = delete;
        WriteGuard& operator=(const WriteGuard&) = delete;

        /// How the write will end. The usual write ends with `LeaveOpen` exactly when it found a transaction open.
        EndMode GetEndMode() const { return m_endMode; }
        void SetEndMode(EndMode mode) { m_endMode = mode; }

        /// The lock refused the write: the guard holds nothing, and the document must not be changed.
        bool IsRefused() const { return m_isRefused; }

    private:
        void BeginOutermost();

        Document* m_document;
        EndMode m_endMode = EndMode::Commit;
        bool m_isRefused = false;
    };

    void BeginRead() const { m_lock.BeginRead(); }
    void EndRead() const { m_lock.EndRead(); }

    /// The modes count only on the outermost level. `fromUndo` is for undo and redo themselves. False when the lock
    /// refused the write; then the thread holds no write level and must not change the document.
    bool BeginWrite(BeginMode mode, bool fromUndo = false);
    void EndWrite(EndMode mode) {
        if (m_lock.GetWriteLevels() > 1)
            m_lock.EndWrite();
        else
            EndOutermostWrite(mode);
    }

    /// Whether the calling thread holds the write lock.
    bool IsWritingThread() const { return m_lock.IsWritingThread(); }
    bool IsInTransaction() const { return m_undo.IsInTransaction(); }

    DocumentUndo& GetUndo() { return m_undo; }
    const DocumentUndo& GetUndo() const { return m_undo; }

protected:
    /// The subclass calls `Attach(nullptr, true)` once its properties exist.
    Document() : DocumentNode(this, Kind), m_undo(*this) {}

    /// An outermost write has begun.
    virtual void OnBeginEdit() {}

    /// An outermost write has dealt with its transaction and still holds the lock.
    virtual void OnEndEdit(bool /*committed*/, bool /*fromUndo*/) {}

    /// An outermost write has released the lock and fired its triggers.
    virtual void OnUnlocked() {}

private:
    friend class TriggerList;

    void StartEdit(BeginMode mode, bool fromUndo);

    /// Also does nothing on a thread that does not write.
    void EndOutermostWrite(EndMode mode);

    mutable DocumentLock m_lock;
    TriggerQueue m_pendingTriggers;
    bool m_writeIsFromUndo = false;
    DocumentUndo m_undo;
};

using ReadGuard = Document::ReadGuard;
using WriteGuard = Document::WriteGuard;

} // namespace Model::Base
