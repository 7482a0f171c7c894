#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace Core::Concurrency {

/// The part of `HandlerList` that is the same for every type of handler.
class HandlerListBase {
public:
    HandlerListBase(const HandlerListBase&) = delete;
    HandlerListBase& operator=(const HandlerListBase&) = delete;

    std::size_t Count() const;
    bool IsEmpty() const { return Count() == 0; }

    /// Removes every handler, and waits as `Remove` does.
    void Clear();

protected:
    struct State;

    /// One pass over the list. The handler that `Next` gave counts as running until the next call or the pass's end.
    class Walk {
    public:
        /// With `only`, the pass covers that handler alone.
        explicit Walk(const HandlerListBase& list, const void* only = nullptr);
        ~Walk();

        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        void* Next() { return m_state ? Advance() : nullptr; }

    private:
        friend struct State;

        void* Advance();

        State* m_state;
        Walk* m_other = nullptr;
        void* m_running = nullptr;
        std::size_t m_next = 0;
        std::size_t m_end = 0;
        std::thread::id m_thread;
    };

    HandlerListBase() = default;
    ~HandlerListBase();

    bool Add(void* handler);
    bool Remove(const void* handler);
    bool Contains(const void* handler) const;

private:
    State& MakeState();

    std::atomic<State*> m_state = nullptr;
};

/// Handlers that it does not own, in the order of their registration. Any thread may use it.
///
/// Its lock is a leaf and is free during every call, so a handler may add and remove handlers, notify again, or destroy
/// the list. Adding and removing take constant time, notifying allocates nothing, and an unused list is one pointer.
template <typename Handler>
class HandlerList : public HandlerListBase {
public:
    /// False when the handler is there already. A notification that is under way does not reach it.
    bool Add(Handler* handler) { return HandlerListBase::Add(handler); }

    /// False when the handler was not there. On return it is not running on another thread and is never called again,
    /// so the caller must hold no lock that the handler takes.
    bool Remove(const Handler* handler) { return HandlerListBase::Remove(handler); }

    bool Contains(const Handler* handler) const { return HandlerListBase::Contains(handler); }

    /// Calls every handler: `Notify(&Handler::HandleChanged, id)` or `Notify([&](Handler& handler) { ... })`.
    template <typename Call, typename... Arguments>
    void Notify(Call&& call, Arguments&&... arguments) const {
        for (Walk walk(*this); void* handler = walk.Next();)
            std::invoke(call, *static_cast<Handler*>(handler), arguments...);
    }

    /// Calls one handler, if it is still in the list.
    template <typename Call, typename... Arguments>
    void NotifyOne(const Handler* only, Call&& call, Arguments&&... arguments) const {
        if (Walk walk(*this, only); void* handler = walk.Next())
            std::invoke(call, *static_cast<Handler*>(handler), arguments...);
    }

    /// Asks the handlers in turn until one answers true.
    template <typename Call, typename... Arguments>
    bool Any(Call&& call, Arguments&&... arguments) const {
        for (Walk walk(*this); void* handler = walk.Next();) {
            if (std::invoke(call, *static_cast<Handler*>(handler), arguments...))
                return true;
        }
        return false;
    }
};

} // namespace Core::Concurrency
