#pragma once

#include "Platform/Desktop/BusConnection.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Platform::Desktop {

/// The desktop's session bus, which the toolkit reaches by itself: its accessibility bridge connects as the first
/// window shows, and waits for an answer without a time limit. This looks at the bus first. Any thread may use it.
class SessionBus {
public:
    /// The address that the bus library would use: the environment's, else the user's bus in the runtime folder, else
    /// "autolaunch:", the bus that the X display's launcher finds or starts.
    static std::string FindAddress();

    /// Knocks on the bus at `address` as the bus library would connect to it: on the first of its entries that takes
    /// the connection, in order, within `limit` in all. Silent when that entry says nothing, or no entry either takes
    /// or refuses the connection in time; Failed when none can be reached, as the toolkit then gives the bus up at
    /// once; Done when the bus answers. Interrupted as soon as `interruption`, when not -1, has something to read.
    static BusConnection::Outcome Knock(std::string_view address, std::chrono::milliseconds limit,
                                        int interruption = -1);

    /// What stands in for a bus's address in a run that does without it: the bus library gives it up at once.
    static constexpr std::string_view NoAddress = "disabled:";
};

} // namespace Platform::Desktop
