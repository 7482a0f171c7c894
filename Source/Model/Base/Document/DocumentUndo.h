#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Model::Base {

class Document;

/// A document's history. The steps that one transaction records form an edit, which is undone and redone as a whole.
class DocumentUndo {
public:
    /// Swaps the model between the states before and after one change, and records no step while it does.
    class Step {
    public:
        virtual ~Step() = default;
        virtual void Undo() = 0;
        virtual void Redo() = 0;

    private:
        friend class DocumentUndo;
        std::uint32_t m_serial = 0; ///< The same in all steps of an edit.
    };

    explicit DocumentUndo(Document& document) : m_document(document) {}

    /// Outside a transaction the step is an edit of its own. Needs the write lock.
    void Add(std::unique_ptr<Step> step);

    /// Lets the last step of the open transaction's edit take in a change of its own kind, as a command makes one for
    /// each of its nodes: `join(step)` does so and returns true, and then the change is recorded without a step of its
    /// own. False outside a transaction and before its first step. Needs the write lock.
    template <typename Join>
    bool JoinLastStep(Join&& join) {
        Step* last = GetLastStepOfOpenEdit();
        if (!last || !join(*last))
            return false;
        m_stepsRecorded = true;
        return true;
    }

    /// Both take the write lock, and do nothing when there is no such edit.
    void Undo();
    void Redo();

    /// Forgets every edit. Needs the write lock.
    void Clear();

    /// These three need no lock.
    std::uint32_t GetUndoCount() const { return m_undo.EditCount; }
    std::uint32_t GetRedoCount() const { return m_redo.EditCount; }
    bool IsInTransaction() const { return m_inTransaction; }

private:
    friend class Document;

    struct History {
        std::vector<std::unique_ptr<Step>> Steps;
        std::atomic<std::uint32_t> EditCount = 0;

        /// Takes off the steps of the last edit, last step first.
        std::vector<std::unique_ptr<Step>> TakeLastEdit();
        void Clear();
    };

    Step* GetLastStepOfOpenEdit();
    void Open();
    void Reopen();
    void Commit();
    void Rollback();
    bool CloseTransaction();
    void FinishEdit();
    void Replay(History& from, History& to, void (Step::*replay)());

    Document& m_document;
    History m_undo;
    History m_redo;
    std::uint32_t m_serial = 0;
    std::optional<std::uint32_t> m_serialBeforeReopening;
    std::atomic<bool> m_inTransaction = false;
    bool m_stepsRecorded = false;
};

} // namespace Model::Base
