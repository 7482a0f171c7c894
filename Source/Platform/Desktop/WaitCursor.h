#pragma once

namespace Platform::Desktop {

/// Shows the busy pointer over all windows for as long as it lives. For the main thread.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace Platform::Desktop
