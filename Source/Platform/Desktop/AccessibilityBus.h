#pragma once

#include "Platform/Desktop/BusConnection.h"

#include <chrono>
#include <string>

namespace Platform::Desktop {

/// The accessibility services that the toolkit's bridge talks to as the first window shows, with waits of 25 seconds
/// or no limit at all: the launcher on the session bus, the accessibility bus that it or the display names, and the
/// registry on that bus. This asks them first, as the bridge would, each within a short time. Any thread may use it.
class AccessibilityBus {
public:
    /// Where the bridge looks for the accessibility bus.
    struct Places {
        /// The session bus's address; empty when the run goes without it, or it cannot be reached.
        std::string SessionBus;
        /// An address given in the environment, which the bridge takes in place of any other.
        std::string Given;
        /// The address that the launcher left on the display's root window.
        std::string OnDisplay;
        /// Whether the bridge is on whatever the launcher says, as with a screen reader.
        bool AlwaysOn = false;
    };

    struct Finding {
        /// Done when every service that the bridge would wait for answers; Silent when one does not.
        BusConnection::Outcome Outcome = BusConnection::Outcome::Done;
        /// The service that did not answer, for the log.
        std::string Service;
    };

    /// Asks, within `limit` in all, what the bridge would ask in `places`, and stops as soon as `interruption`, when
    /// not -1, has something to read. A service that refuses is no matter: the bridge gives it up at once.
    static Finding Ask(const Places& places, std::chrono::milliseconds limit, int interruption = -1);

    /// The environment's variable that names the accessibility bus, which a run without accessibility sets to an
    /// address that the bus library gives up at once.
    static constexpr const char* AddressVariable = "AT_SPI_BUS_ADDRESS";
};

} // namespace Platform::Desktop
