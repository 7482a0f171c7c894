#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Model::Base {

class Document;
class ProjectItem;

/// Makes the edits that live threads ask for, so that those never wait for the document lock. It writes in the usual
/// way, and so joins a transaction that is open. Its own lock is a leaf.
class ProjectUpdateThread {
public:
    explicit ProjectUpdateThread(Document& document);
    ~ProjectUpdateThread();

    /// Runs `edit` in a write of its own, after all that were posted before. `sender` is only for `Cancel`.
    void Post(const void* sender, std::function<void()> edit);

    /// Drops the edits of `sender` that have not begun. It takes the write lock, so none of them is running afterwards.
    void Cancel(const void* sender);

    /// Waits until there is nothing left to do. The caller holds no document lock.
    void WaitUntilIdle();

    /// Ends the thread and drops what is left. The caller holds no document lock.
    void Stop();

private:
    friend class ProjectItem;

    struct Edit {
        const void* Sender;
        std::function<void()> Run;
    };

    void Mark(ProjectItem& item);
    void Unmark(ProjectItem& item);

    void Run();
    bool HasWork() const { return !m_marked.empty() || !m_edits.empty(); }
    void UpdateMarkedItems();
    ProjectItem* TakeDueItem();
    void RunNextEdit();

    Document& m_document;
    std::mutex m_mutex;
    std::condition_variable m_workArrived;
    std::condition_variable m_becameIdle;
    std::vector<ProjectItem*> m_marked;
    std::vector<ProjectItem*> m_due; ///< What the current write has still to update, last first.
    std::deque<Edit> m_edits;
    bool m_isWorking = false;
    bool m_isStopping = false;
    std::thread m_thread;
};

} // namespace Model::Base
