#include "Platform/Desktop/AccessibilityBus.h"

#include <optional>

namespace Platform::Desktop {
namespace {

using Outcome = BusConnection::Outcome;
using Finding = AccessibilityBus::Finding;

constexpr std::string_view Launcher = "org.a11y.Bus";
constexpr std::string_view LauncherPath = "/org/a11y/bus";
constexpr std::string_view Registry = "org.a11y.atspi.Registry";
constexpr std::string_view Properties = "org.freedesktop.DBus.Properties";

/// What a look comes to: nothing to wait for when the service answered or refused, else what kept it.
std::optional<Finding> Keeps(Outcome outcome, std::string service) {
    if (outcome == Outcome::Done || outcome == Outcome::Failed)
        return std::nullopt;
    return Finding{.Outcome = outcome, .Service = std::move(service)};
}

/// The bridge connects to the accessibility bus, and then has the registry there list what it listens to.
std::optional<Finding> AskBus(const std::string& address, Clock::TimePoint deadline, int interruption) {
    BusConnection bus(deadline, interruption);
    const std::string name = "the accessibility bus " + address;
    Outcome outcome = bus.Connect(address);
    if (outcome == Outcome::Done)
        outcome = bus.Register();
    if (outcome != Outcome::Done)
        return Keeps(outcome, name);
    return Keeps(bus.Call(Registry, "/org/a11y/atspi/registry", Registry, "GetRegisteredEvents", {}),
                 std::string(Registry) + " on " + name);
}

/// The bridge asks the launcher whether accessibility is on, unless it is always on, and then for the bus's address.
std::optional<Finding> AskLauncher(BusConnection& session, bool alwaysOn, std::optional<std::string>& address) {
    const std::string name = std::string(Launcher) + " on the session bus";
    BusConnection::Reply reply;
    if (const Outcome owned = session.Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "NameHasOwner", {Launcher}, &reply);
        owned != Outcome::Done || !BusConnection::ReadBoolean(reply).value_or(false))
        return Keeps(owned, name);

    bool enabled = alwaysOn;
    for (const std::string_view property : {"ScreenReaderEnabled", "IsEnabled"}) {
        if (enabled)
            break;
        const Outcome asked =
            session.Call(Launcher, LauncherPath, Properties, "Get", {"org.a11y.Status", property}, &reply);
        if (asked != Outcome::Done && asked != Outcome::Failed)
            return Keeps(asked, name);
        enabled = asked == Outcome::Done && BusConnection::ReadBoolean(reply).value_or(false);
    }
    if (!enabled)
        return std::nullopt;
    const Outcome asked = session.Call(Launcher, LauncherPath, Launcher, "GetAddress", {}, &reply);
    if (asked == Outcome::Done)
        address = BusConnection::ReadString(reply);
    return Keeps(asked, name);
}

} // namespace

Finding AccessibilityBus::Ask(const Places& places, std::chrono::milliseconds limit, int interruption) {
    const Clock::TimePoint deadline = Clock::Now() + limit;
    // An address in the environment is all that the bridge looks at.
    if (!places.Given.empty())
        return AskBus(places.Given, deadline, interruption).value_or(Finding{});
    // Without the session bus, the bridge gives up before it looks at the display.
    if (places.SessionBus.empty())
        return {};

    std::optional<std::string> launchersAddress;
    {
        BusConnection session(deadline, interruption);
        Outcome outcome = session.Connect(places.SessionBus);
        if (outcome == Outcome::Done)
            outcome = session.Register();
        // A bus that takes neither this user's credentials nor a client that signs in as no one may take the bus
        // library's cookie, and is asked no further.
        if (outcome != Outcome::Done)
            return Keeps(outcome, "the session bus " + places.SessionBus).value_or(Finding{});
        if (std::optional<Finding> kept = AskLauncher(session, places.AlwaysOn, launchersAddress))
            return *kept;
    }
    // The bridge connects to both, when the display names another bus than the launcher.
    if (launchersAddress && !launchersAddress->empty()) {
        if (std::optional<Finding> kept = AskBus(*launchersAddress, deadline, interruption))
            return *kept;
    }
    if (!places.OnDisplay.empty() && places.OnDisplay != launchersAddress) {
        if (std::optional<Finding> kept = AskBus(places.OnDisplay, deadline, interruption))
            return *kept;
    }
    return {};
}

} // namespace Platform::Desktop
