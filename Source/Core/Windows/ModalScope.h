#pragma once

#include "Core/Windows/WindowHandle.h"

#include <deque>
#include <vector>

namespace Core::Windows {

/// The time for which a modal window is open. The other top-level windows count as disabled, and what is posted to
/// main-thread windows outside it waits. Main thread only.
class ModalScope {
public:
    explicit ModalScope(WindowHandle window);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    /// Runs a call that was posted to a main-thread window, or keeps it for later.
    static void Deliver(WindowHandle target, std::function<void()> call);

private:
    struct PostedCall {
        WindowHandle Target;
        std::function<void()> Call;
    };

    static void RunReleasedCalls();

    static inline ModalScope* s_innermost = nullptr;
    static inline std::deque<PostedCall> s_released;

    WindowHandle m_window;
    ModalScope* m_outer;
    std::vector<WindowHandle> m_disabled;
    std::vector<PostedCall> m_held;
};

} // namespace Core::Windows
