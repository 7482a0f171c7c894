#pragma once

namespace UI::Support {

class ConsoleLinkHandler {
public:
    /// The link has gained or lost its session. It comes on the communication manager's thread, so post the work.
    virtual void HandleConsoleLinkChanged() = 0;

protected:
    ~ConsoleLinkHandler() = default;
};

} // namespace UI::Support
