#pragma once

namespace Model::Base {

/// Notes, for as long as it lives, that this thread is inside a call to `callee`. Whoever waits for the calls to a
/// callee to end leaves out its own.
class RunningCall {
public:
    explicit RunningCall(const void* callee) : m_callee(callee), m_outer(Innermost) { Innermost = this; }
    ~RunningCall() { Innermost = m_outer; }

    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;

    static unsigned CountOnThisThread(const void* callee) {
        unsigned count = 0;
        for (const RunningCall* call = Innermost; call; call = call->m_outer)
            count += call->m_callee == callee;
        return count;
    }

private:
    static inline thread_local const RunningCall* Innermost = nullptr;

    const void* m_callee;
    const RunningCall* m_outer;
};

} // namespace Model::Base
