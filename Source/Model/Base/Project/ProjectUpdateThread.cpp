/*
 * Runs one background thread that changes the document on behalf of others, in two ways: it
 * applies the live input of marked items, and it makes posted edits in their order of arrival.
 * Callers leave work under `m_mutex` and wake the thread, which sleeps in `Run` until there is
 * some. Where both locks are needed, the document lock is taken first and `m_mutex` second, and
 * neither an edit nor an item's input is applied with `m_mutex` held.
 */
#include "Model/Base/Project/ProjectUpdateThread.h"

#include "Model/Base/Project/ProjectItem.h"
#include "Platform/System/CurrentThread.h"

namespace Model::Base {

ProjectUpdateThread::ProjectUpdateThread(Document& document)
    : m_document(document), m_thread(&ProjectUpdateThread::Run, this) {}

ProjectUpdateThread::~ProjectUpdateThread() {
    Stop();
}

void ProjectUpdateThread::Post(const void* sender, std::function<void()> edit) {
    const std::scoped_lock lock(m_mutex);
    if (m_isStopping)
        return;
    m_edits.push_back({sender, std::move(edit)});
    m_workArrived.notify_one();
}

void ProjectUpdateThread::Cancel(const void* sender) {
    const WriteGuard guard(m_document, BeginMode::None, EndMode::LeaveOpen);
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_edits, [&](const Edit& edit) { return edit.Sender == sender; });
    m_becameIdle.notify_all();
}

void ProjectUpdateThread::WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    // `m_isWorking` covers the time when the last edit has left the queue but is still running:
    // `HasWork` is false by then.
    m_becameIdle.wait(lock, [&] { return m_isStopping || (!m_isWorking && !HasWork()); });
}

void ProjectUpdateThread::Stop() {
    {
        const std::scoped_lock lock(m_mutex);
        m_isStopping = true;
        m_workArrived.notify_one();
        m_becameIdle.notify_all();
    }
    // After the first join the thread is no longer joinable, so the destructor may call this again
    // after an explicit stop.
    if (m_thread.joinable())
        m_thread.join();
    m_edits.clear();
}

void ProjectUpdateThread::Mark(ProjectItem& item) {
    const std::scoped_lock lock(m_mutex);
    // An item is unmarked after it has been detached, so testing this under the lock leaves no mark behind.
    if (!item.IsAttached() || std::exchange(item.m_awaitsLiveUpdate, true))
        return;
    m_marked.push_back(&item);
    m_workArrived.notify_one();
}

void ProjectUpdateThread::Unmark(ProjectItem& item) {
    const std::scoped_lock lock(m_mutex);
    if (!std::exchange(item.m_awaitsLiveUpdate, false))
        return;
    // A flagged item is in one of the two lists, depending on whether a write has already taken it
    // over, so both are searched.
    std::erase(m_marked, &item);
    std::erase(m_due, &item);
    m_becameIdle.notify_all();
}

void ProjectUpdateThread::Run() {
    Platform::CurrentThread::SetName("Project update");
    std::unique_lock lock(m_mutex);
    while (true) {
        m_workArrived.wait(lock, [&] { return m_isStopping || HasWork(); });
        if (m_isStopping)
            return;
        // One pass takes all the marked items but at most one edit, so a long queue of edits does
        // not hold up live input.
        const bool hasItems = !m_marked.empty();
        const bool hasEdits = !m_edits.empty();
        m_isWorking = true;
        lock.unlock();
        if (hasItems)
            UpdateMarkedItems();
        if (hasEdits)
            RunNextEdit();
        lock.lock();
        m_isWorking = false;
        m_becameIdle.notify_all();
    }
}

void ProjectUpdateThread::UpdateMarkedItems() {
    const WriteGuard guard(m_document);
    {
        // What is marked from here on waits for the next write, so that a stream of input cannot hold the lock.
        const std::scoped_lock lock(m_mutex);
        // Reversed so that `pop_back` yields the oldest mark first: A, B, C becomes C, B, A, and A
        // is updated first.
        m_due.assign(m_marked.rbegin(), m_marked.rend());
        m_marked.clear();
    }
    while (ProjectItem* item = TakeDueItem())
        item->ApplyLiveInput();
}

ProjectItem* ProjectUpdateThread::TakeDueItem() {
    const std::scoped_lock lock(m_mutex);
    if (m_due.empty())
        return nullptr;
    ProjectItem* item = m_due.back();
    m_due.pop_back();
    // Cleared before the input is applied, so that input arriving meanwhile can mark the item
    // again.
    item->m_awaitsLiveUpdate = false;
    return item;
}

void ProjectUpdateThread::RunNextEdit() {
    const WriteGuard guard(m_document);
    std::unique_lock lock(m_mutex);
    // `Cancel` may have emptied the queue while this thread waited for the document lock.
    if (m_edits.empty())
        return;
    const Edit edit = std::move(m_edits.front());
    m_edits.pop_front();
    // The mutex is not recursive, so it has to be free for an edit that itself posts or marks.
    lock.unlock();
    edit.Run();
}

} // namespace Model::Base
