/*
 * Keeps an undo and a redo stack of steps, in which neighbours with the same serial form one edit.
 * Outside a transaction each added step is finished as its own edit; inside one, that waits for
 * the commit. Finishing an edit moves to the next serial and empties the redo stack. Undo and redo
 * both replay the last edit of one stack and move it to the other.
 */
#include "Model/Base/Document/DocumentUndo.h"

#include "Model/Base/Document/Document.h"

#include <cassert>
#include <utility>

namespace Model::Base {

std::vector<std::unique_ptr<DocumentUndo::Step>> DocumentUndo::History::TakeLastEdit() {
    std::vector<std::unique_ptr<Step>> edit;
    // With serials 4, 5, 5 this takes both steps of 5 and leaves 4.
    while (!Steps.empty() && (edit.empty() || Steps.back()->m_serial == edit.front()->m_serial)) {
        edit.push_back(std::move(Steps.back()));
        Steps.pop_back();
    }
    return edit;
}

void DocumentUndo::History::Clear() {
    // Deleting a step can delete a node, whose referrers then write; the list must be in order by then.
    const auto steps = std::exchange(Steps, {});
    EditCount = 0;
}

void DocumentUndo::Add(std::unique_ptr<Step> step) {
    assert(m_document.IsWritingThread());
    step->m_serial = m_serial;
    m_undo.Steps.push_back(std::move(step));
    if (m_inTransaction)
        m_stepsRecorded = true;
    else
        FinishEdit();
}

DocumentUndo::Step* DocumentUndo::GetLastStepOfOpenEdit() {
    assert(m_document.IsWritingThread());
    if (!m_inTransaction || m_undo.Steps.empty() || m_undo.Steps.back()->m_serial != m_serial)
        return nullptr;
    return m_undo.Steps.back().get();
}

void DocumentUndo::Undo() {
    Replay(m_undo, m_redo, &Step::Undo);
}

void DocumentUndo::Redo() {
    Replay(m_redo, m_undo, &Step::Redo);
}

void DocumentUndo::Replay(History& from, History& to, void (Step::*replay)()) {
    if (from.EditCount == 0)
        return;
    const WriteGuard guard(m_document, BeginMode::Open, EndMode::Commit, true);
    // The count is checked again, as another thread may have replayed the edit before this one got
    // the lock.
    if (from.EditCount == 0 || guard.IsRefused())
        return;
    for (auto& step : from.TakeLastEdit()) {
        (*step.*replay)();
        // Steps arrive in replay order, so the edit's first step ends on top and a redo starts
        // with it.
        to.Steps.push_back(std::move(step));
    }
    --from.EditCount;
    ++to.EditCount;
    m_document.NotifyChanged(Document::UndoStateId, {.FromUndo = true});
}

void DocumentUndo::Clear() {
    // A transaction that is open now closes without an edit, unless more steps follow.
    m_serialBeforeReopening.reset();
    m_stepsRecorded = false;
    m_redo.Clear();
    m_undo.Clear();
}

void DocumentUndo::Open() {
    // A nested call keeps the flag, so that steps recorded before it still count.
    if (!m_inTransaction)
        m_stepsRecorded = false;
    m_inTransaction = true;
}

void DocumentUndo::Reopen() {
    if (m_inTransaction || m_undo.EditCount == 0) {
        Open();
        return;
    }
    --m_undo.EditCount;
    // New steps join the last edit by taking its serial: with 7 current and 6 on the last edit
    // they get 6, and closing brings 7 back.
    m_serialBeforeReopening = std::exchange(m_serial, m_undo.Steps.back()->m_serial);
    m_inTransaction = true;
}

void DocumentUndo::Commit() {
    if (CloseTransaction())
        FinishEdit();
}

void DocumentUndo::Rollback() {
    if (!CloseTransaction())
        return;
    for (auto& step : m_undo.TakeLastEdit()) {
        step->Undo();
        step.reset();
    }
}

/// Returns whether the transaction leaves an edit to count or to discard.
bool DocumentUndo::CloseTransaction() {
    if (!m_inTransaction.exchange(false))
        return false;
    if (const auto serial = std::exchange(m_serialBeforeReopening, {})) {
        m_serial = *serial;
        if (!m_stepsRecorded)
            ++m_undo.EditCount;
    }
    return m_stepsRecorded;
}

void DocumentUndo::FinishEdit() {
    ++m_undo.EditCount;
    ++m_serial;
    m_redo.Clear();
    m_document.NotifyChanged(Document::UndoStateId, {});
}

} // namespace Model::Base
