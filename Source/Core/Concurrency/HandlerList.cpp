/*
 * Keeps a set of handlers that several threads may call, add and remove, also from inside a call.
 * A Walk hands out one handler at a time, notes that it is running and on which thread, and lets
 * go of the lock before the call. Remove and Clear empty the slots and then wait for the calls
 * concerned on other threads. The list, its walks and its waiters share one counted State, made by
 * the first Add.
 */
#include "Core/Concurrency/HandlerList.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Core::Concurrency {

struct HandlerListBase::State {
    /// Up to this many slots a scan is quicker than an index.
    static constexpr std::size_t MostScannedSlots = 32;

    std::mutex Lock;
    std::condition_variable CallEnded;
    std::vector<void*> Slots; ///< A removal leaves a null, so that the walks keep their places.
    std::unique_ptr<std::unordered_map<const void*, std::size_t>> Index;
    std::size_t Count = 0;
    Walk* Walks = nullptr;
    int Waiters = 0;
    int Users = 1; ///< The list, its walks and its waiters: a handler may destroy the list under the other two.

    // The handler must not be null, which would match a gap in the scan.
    std::optional<std::size_t> Find(const void* handler) const {
        if (Index) {
            const auto found = Index->find(handler);
            return found != Index->end() ? std::optional(found->second) : std::nullopt;
        }
        const auto found = std::ranges::find(Slots, handler);
        return found != Slots.end() ? std::optional<std::size_t>(found - Slots.begin()) : std::nullopt;
    }

    void Append(void* handler) {
        Slots.push_back(handler);
        ++Count;
        if (Index)
            Index->emplace(handler, Slots.size() - 1);
        else
            Reindex();
    }

    void Erase(std::size_t slot) {
        if (Index)
            Index->erase(Slots[slot]);
        Slots[slot] = nullptr;
        --Count;
        // Moves the handlers together once gaps outnumber them: of 5 slots, 3 in use stay as they
        // are, since 6 is not below 5, but 2 in use are compacted.
        if (Count * 2 < Slots.size())
            Compact();
    }

    // Compacting sets the place and the end of each linked walk to 0, so none of them hands out
    // another handler.
    void EraseAll() {
        std::ranges::fill(Slots, nullptr);
        Count = 0;
        Compact();
    }

    // Keeps the walks at the same handlers. With the slots A, null, null, B, null, a walk at 3
    // with its end at 5 has 2 and 3 gaps before these, so it goes on at 1 with its end at 2, which
    // is still B. The gaps must be counted before they are erased.
    void Compact() {
        const auto gapsBefore = [&](std::size_t slot) {
            return static_cast<std::size_t>(std::count(Slots.data(), Slots.data() + slot, nullptr));
        };
        for (Walk* walk = Walks; walk; walk = walk->m_other) {
            walk->m_next -= gapsBefore(walk->m_next);
            walk->m_end -= gapsBefore(walk->m_end);
        }
        std::erase(Slots, nullptr);
        Reindex();
    }

    void Reindex() {
        Index.reset();
        if (Slots.size() <= MostScannedSlots)
            return;
        Index = std::make_unique<decltype(Index)::element_type>(Slots.size());
        for (std::size_t slot = 0; slot < Slots.size(); ++slot) {
            if (Slots[slot])
                Index->emplace(Slots[slot], slot);
        }
    }

    enum class Where { ThisThread, OtherThreads };

    /// A null `handler` stands for any.
    bool IsRunning(const void* handler, Where where) const {
        for (const Walk* walk = Walks; walk; walk = walk->m_other) {
            const bool matches = handler ? walk->m_running == handler : walk->m_running != nullptr;
            if (matches && (walk->m_thread == std::this_thread::get_id()) == (where == Where::ThisThread))
                return true;
        }
        return false;
    }

    // Calls on this thread do not count, or a handler that removes itself would wait forever.
    // Being one of the Users keeps the state alive if the list is destroyed meanwhile.
    void WaitAndUnlock(std::unique_lock<std::mutex> lock, const void* handler) {
        ++Users;
        ++Waiters;
        CallEnded.wait(lock, [&] { return !IsRunning(handler, Where::OtherThreads); });
        --Waiters;
        Leave(std::move(lock));
    }

    void EndCall(Walk& walk) {
        if (std::exchange(walk.m_running, nullptr) && Waiters > 0)
            CallEnded.notify_all();
    }

    void Unlink(const Walk& walk) {
        Walk** link = &Walks;
        while (*link != &walk)
            link = &(*link)->m_other;
        *link = walk.m_other;
    }

    // The last user deletes the state on return, after the unlock, because the mutex lies inside
    // it. The caller must not touch the state afterwards.
    void Leave(std::unique_lock<std::mutex> lock) {
        const std::unique_ptr<State> last(--Users == 0 ? this : nullptr);
        lock.unlock();
    }
};

HandlerListBase::Walk::Walk(const HandlerListBase& list, const void* only) : m_state(list.m_state) {
    if (!m_state)
        return;
    m_thread = std::this_thread::get_id();

    const std::scoped_lock lock(m_state->Lock);
    if (!only) {
        // The end is fixed here, so this walk does not call handlers that are added while it runs.
        m_end = m_state->Slots.size();
    } else if (const auto slot = m_state->Find(only)) {
        m_next = *slot;
        m_end = *slot + 1;
    }
    // With nothing to call, the walk is not linked or counted, and its destructor has nothing to
    // undo.
    if (m_next == m_end) {
        m_state = nullptr;
        return;
    }
    m_other = std::exchange(m_state->Walks, this);
    ++m_state->Users;
}

HandlerListBase::Walk::~Walk() {
    if (!m_state)
        return;
    std::unique_lock lock(m_state->Lock);
    m_state->EndCall(*this);
    m_state->Unlink(*this);
    m_state->Leave(std::move(lock));
}

void* HandlerListBase::Walk::Advance() {
    const std::scoped_lock lock(m_state->Lock);
    // Asking for the next handler ends the call of the previous one. The next is picked and marked
    // as running under the same lock, so a removal either empties the slot first or sees the call
    // and waits for it.
    m_state->EndCall(*this);
    while (!m_running && m_next < m_end)
        m_running = m_state->Slots[m_next++];
    return m_running;
}

HandlerListBase::~HandlerListBase() {
    if (State* state = m_state) {
        std::unique_lock lock(state->Lock);
        // Running calls are not waited for. Their walks find nothing more, and the last user to
        // leave deletes the state.
        state->EraseAll();
        state->Leave(std::move(lock));
    }
}

HandlerListBase::State& HandlerListBase::MakeState() {
    State* existing = m_state;
    if (existing)
        return *existing;
    auto made = std::make_unique<State>();
    // If another thread was quicker, existing receives its state, and the one made here is
    // deleted.
    return m_state.compare_exchange_strong(existing, made.get()) ? *made.release() : *existing;
}

bool HandlerListBase::Add(void* handler) {
    assert(handler);
    State& state = MakeState();
    const std::scoped_lock lock(state.Lock);
    if (state.Find(handler))
        return false;
    state.Append(handler);
    return true;
}

bool HandlerListBase::Remove(const void* handler) {
    State* state = m_state;
    if (!state || !handler)
        return false;

    std::unique_lock lock(state->Lock);
    const auto slot = state->Find(handler);
    if (slot)
        state->Erase(*slot);

    // A handler that removes itself on two threads at once would wait for itself, so only the first waits.
    if (slot || !state->IsRunning(handler, State::Where::ThisThread))
        state->WaitAndUnlock(std::move(lock), handler);
    // The state may be gone by now, but slot is a local copy.
    return slot.has_value();
}

void HandlerListBase::Clear() {
    if (State* state = m_state) {
        std::unique_lock lock(state->Lock);
        state->EraseAll();
        state->WaitAndUnlock(std::move(lock), nullptr);
    }
}

bool HandlerListBase::Contains(const void* handler) const {
    State* state = m_state;
    if (!state || !handler)
        return false;
    const std::scoped_lock lock(state->Lock);
    return state->Find(handler).has_value();
}

std::size_t HandlerListBase::Count() const {
    State* state = m_state;
    if (!state)
        return 0;
    const std::scoped_lock lock(state->Lock);
    return state->Count;
}

} // namespace Core::Concurrency
