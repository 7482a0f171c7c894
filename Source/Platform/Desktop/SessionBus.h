#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Platform::Desktop {

/// The desktop's session bus, which the toolkit reaches by itself: its accessibility bridge connects as the first
/// window shows, and waits for an answer without a time limit. This looks at the bus first. Any thread may use it.
class SessionBus {
public:
    /// The address that the bus library would use: the environment's, or else the user's bus in the runtime folder.
    /// Empty when there is neither, and the library would start a bus of its own.
    static std::string FindAddress();

    /// Whether the bus at `address` takes a connection and says nothing within `limit`. A bus that cannot be reached
    /// is not silent, since the toolkit then gives it up at once. Only Unix sockets are tried, in the address's order;
    /// an address of another kind is not silent either.
    static bool IsSilent(std::string_view address, std::chrono::milliseconds limit);

    /// What stands in for the bus's address in a run that does without it: the bus library gives it up at once.
    static constexpr std::string_view NoAddress = "disabled:";
};

} // namespace Platform::Desktop
