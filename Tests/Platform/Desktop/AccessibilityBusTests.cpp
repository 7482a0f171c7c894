#include "Platform/Desktop/AccessibilityBus.h"

#include "Tests/Support/Desktop/RunningBus.h"
#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>

#include <csignal>

namespace Platform::Desktop {
namespace {

using namespace std::chrono_literals;
using Outcome = BusConnection::Outcome;

/// Long enough for the services to start on a busy machine; a stopped one is given far less.
constexpr std::chrono::milliseconds StartLimit = 20s;
constexpr std::chrono::milliseconds StoppedLimit = 300ms;

/// A process that the bus started for us, stopped as a hung service is, and ended with the test.
class ActivatedService {
public:
    explicit ActivatedService(std::uint32_t id) : m_id(static_cast<pid_t>(id)) {}
    ~ActivatedService() {
        if (m_id > 0) {
            kill(m_id, SIGTERM);
            kill(m_id, SIGCONT);
        }
    }
    /// Whether its process was found: a number of 0 would stop the test's own process group.
    bool IsFound() const { return m_id > 0; }
    void Stop() const { kill(m_id, SIGSTOP); }
    void Resume() const { kill(m_id, SIGCONT); }

private:
    pid_t m_id;
};

/// The number of the process that owns `name` on the bus at `address`, which the bus starts if it must.
std::uint32_t FindOwner(const std::string& address, std::string_view name) {
    BusConnection bus(Clock::Now() + StartLimit, -1);
    BusConnection::Reply reply;
    EXPECT_EQ(bus.Connect(address), Outcome::Done);
    EXPECT_EQ(bus.Register(), Outcome::Done);
    EXPECT_EQ(bus.Call(name, "/", "org.freedesktop.DBus.Peer", "Ping", {}), Outcome::Done) << name;
    EXPECT_EQ(bus.Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "GetConnectionUnixProcessID", {name}, &reply),
              Outcome::Done)
        << name;
    return BusConnection::ReadNumber(reply).value_or(0);
}

TEST(AccessibilityBus, GoesWithoutTheServicesThatTheBridgeWouldWaitFor) {
    const Tests::TemporaryFolder folder;
    const Tests::RunningBus session(folder.Path(), true);
    const AccessibilityBus::Places withoutLauncher{.SessionBus = session.Address()};
    EXPECT_EQ(AccessibilityBus::Ask(withoutLauncher, StartLimit).Outcome, Outcome::Done);

    // The real launcher, its bus and the registry there, started as the bridge would start them.
    BusConnection asker(Clock::Now() + StartLimit, -1);
    BusConnection::Reply reply;
    ASSERT_EQ(asker.Connect(session.Address()), Outcome::Done);
    ASSERT_EQ(asker.Register(), Outcome::Done);
    ASSERT_EQ(asker.Call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {}, &reply), Outcome::Done)
        << BusConnection::ReadString(reply).value_or("?");
    const std::string accessibilityBus = BusConnection::ReadString(reply).value_or("");
    ASSERT_FALSE(accessibilityBus.empty());
    const ActivatedService launcher(FindOwner(session.Address(), "org.a11y.Bus"));
    const ActivatedService registry(FindOwner(accessibilityBus, "org.a11y.atspi.Registry"));
    ASSERT_TRUE(launcher.IsFound() && registry.IsFound());

    const std::string silentPath = (folder.Path() / "silent").native();
    const Descriptor silentBus = Tests::ListenSilently(silentPath, false);
    const std::string silent = "unix:path=" + silentPath;
    const AccessibilityBus::Places live{.SessionBus = session.Address(), .AlwaysOn = true};
    const AccessibilityBus::Places asked{.SessionBus = session.Address()};
    ASSERT_FALSE(session.TcpAddress().empty());
    for (const AccessibilityBus::Places& places :
         {live, asked, AccessibilityBus::Places{.SessionBus = session.TcpAddress(), .AlwaysOn = true},
          AccessibilityBus::Places{.SessionBus = session.Address(), .OnDisplay = accessibilityBus},
          AccessibilityBus::Places{.Given = accessibilityBus}}) {
        const AccessibilityBus::Finding finding = AccessibilityBus::Ask(places, StartLimit);
        EXPECT_EQ(finding.Outcome, Outcome::Done) << finding.Service;
    }

    const struct {
        AccessibilityBus::Places Places;
        const ActivatedService* Stopped;
        std::string Kept;
    } cases[] = {
        {live, &registry, "org.a11y.atspi.Registry on the accessibility bus " + accessibilityBus},
        {{.Given = accessibilityBus},
         &registry,
         "org.a11y.atspi.Registry on the accessibility bus " + accessibilityBus},
        {live, &launcher, "org.a11y.Bus on the session bus"},
        // Without a screen reader the bridge asks the launcher whether it should be on.
        {asked, &launcher, "org.a11y.Bus on the session bus"},
        // Over TCP, where this user's credentials do not go, and the bus takes clients that sign in as no one.
        {{.SessionBus = session.TcpAddress()}, &launcher, "org.a11y.Bus on the session bus"},
        {{.Given = silent}, nullptr, "the accessibility bus " + silent},
        {{.SessionBus = session.Address(), .OnDisplay = silent}, nullptr, "the accessibility bus " + silent},
        // An address in the environment stands in for all the others.
        {{.SessionBus = session.Address(), .Given = accessibilityBus, .OnDisplay = silent, .AlwaysOn = true},
         nullptr,
         ""},
    };
    for (const auto& [places, stopped, kept] : cases) {
        if (stopped)
            stopped->Stop();
        const AccessibilityBus::Finding finding =
            AccessibilityBus::Ask(places, kept.empty() ? StartLimit : StoppedLimit);
        if (stopped)
            stopped->Resume();
        EXPECT_EQ(finding.Outcome, kept.empty() ? Outcome::Done : Outcome::Silent) << kept;
        EXPECT_EQ(finding.Service, kept);
    }
}

TEST(AccessibilityBus, IsNotAskedAfterASessionBusThatCannotBeReached) {
    const Tests::TemporaryFolder folder;
    const Descriptor silentBus = Tests::ListenSilently((folder.Path() / "silent").native(), false);
    const std::string silent = "unix:path=" + (folder.Path() / "silent").native();
    const AccessibilityBus::Places places{
        .SessionBus = "unix:path=" + (folder.Path() / "nothing").native(), .OnDisplay = silent, .AlwaysOn = true};
    EXPECT_EQ(AccessibilityBus::Ask(places, StoppedLimit).Outcome, Outcome::Done);
}

} // namespace
} // namespace Platform::Desktop
