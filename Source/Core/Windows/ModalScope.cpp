#include "Core/Windows/ModalScope.h"

#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"

namespace Core::Windows {

ModalScope::ModalScope(WindowHandle window) : m_window(window), m_outer(std::exchange(s_innermost, this)) {
    // The modal peer already keeps input from the others, and does so without greying them.
    for (const WindowHandle other : WindowTable::TopLevelWindows())
        if (other != window &&
            WindowTable::With(other, [](WindowState& state) { return std::exchange(state.Enabled, false); }))
            m_disabled.push_back(other);
}

ModalScope::~ModalScope() {
    s_innermost = m_outer;
    for (const WindowHandle other : m_disabled)
        WindowTable::With(other, [](WindowState& state) { state.Enabled = true; });

    s_released.insert(s_released.begin(), std::move_iterator(m_held.begin()), std::move_iterator(m_held.end()));
    Platform::MessageQueue::Current()->Post(RunReleasedCalls);
}

void ModalScope::Deliver(WindowHandle target, std::function<void()> call) {
    // Behind those that have waited, so that the order of posting holds.
    s_released.push_back({target, std::move(call)});
    RunReleasedCalls();
}

void ModalScope::RunReleasedCalls() {
    while (!s_released.empty()) {
        PostedCall next = std::move(s_released.front());
        s_released.pop_front();
        if (!Window::FromHandle(next.Target))
            continue;
        if (s_innermost && !s_innermost->m_window.Contains(next.Target))
            s_innermost->m_held.push_back(std::move(next));
        else
            next.Call();
    }
}

} // namespace Core::Windows
