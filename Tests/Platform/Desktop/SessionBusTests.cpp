#include "Platform/Desktop/SessionBus.h"

#include "Platform/System/Descriptor.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace Platform::Desktop {
namespace {

using namespace std::chrono_literals;

/// Long enough for a bus on a busy machine; a silent one is given far less.
constexpr std::chrono::milliseconds AnswerLimit = 10s;
constexpr std::chrono::milliseconds SilenceLimit = 100ms;

/// A socket that takes connections into its backlog and never reads them: a bus that is stopped, or hangs.
Descriptor ListenSilently(const std::string& name, bool abstract, int backlog = 16) {
    Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
    EXPECT_EQ(bind(listener.Number(), reinterpret_cast<const sockaddr*>(&address), length), 0) << name;
    EXPECT_EQ(listen(listener.Number(), backlog), 0);
    return listener;
}

/// A real session bus, started as a desktop starts one.
class RunningBus {
public:
    explicit RunningBus(const std::filesystem::path& folder) : m_socket(folder / "bus") {
        std::ofstream(folder / "bus.conf") << "<busconfig><type>session</type><listen>unix:path=" << m_socket.native()
                                           << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                              "<allow send_destination=\"*\"/><allow own=\"*\"/></policy></busconfig>";
        const Tests::ByteVector id =
            Tests::RunTool(folder, "dbus-daemon --syslog-only --fork --print-pid=1 --config-file=bus.conf");
        m_id = std::atoi(std::string(id.begin(), id.end()).c_str());
    }
    ~RunningBus() {
        if (m_id > 0)
            kill(m_id, SIGTERM);
    }

    std::string Address() const { return "unix:path=" + m_socket.native(); }

private:
    std::filesystem::path m_socket;
    int m_id = 0;
};

TEST(SessionBus, IsSilentOnlyWhenItTakesTheConnectionAndSaysNothing) {
    const Tests::TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "A bus");
    const RunningBus bus(folder.Path());
    const std::string silent = (folder.Path() / "silent").native();
    const Descriptor silentBus = ListenSilently(silent, false);
    const Descriptor escapedBus = ListenSilently((folder.Path() / "A bus" / "socket").native(), false);
    const std::string abstractName = "lumaret-silent-bus-" + std::to_string(getpid());
    const Descriptor abstractBus = ListenSilently(abstractName, true);
    const std::string nothing = "unix:path=" + (folder.Path() / "nothing").native();

    const struct {
        std::string Address;
        bool IsSilent;
    } cases[] = {
        {bus.Address(), false},
        {bus.Address() + ",guid=0123456789abcdef0123456789abcdef", false},
        {"unix:path=" + silent, true},
        {"unix:path=" + silent + ",guid=0123456789abcdef0123456789abcdef", true},
        {"unix:path=" + (folder.Path() / "A%20bus" / "socket").native(), true},
        {"unix:abstract=" + abstractName, true},
        {nothing, false},
        {nothing + ";unix:path=" + silent, true},
        {nothing + ";" + bus.Address() + ";unix:path=" + silent, false},
        {"tcp:host=127.0.0.1,port=9;unix:path=" + silent, false},
        {"unix:tmpdir=/tmp", false},
        {"disabled:", false},
        {"", false},
    };
    for (const auto& [address, isSilent] : cases)
        EXPECT_EQ(SessionBus::IsSilent(address, isSilent ? SilenceLimit : AnswerLimit), isSilent) << address;
}

TEST(SessionBus, ThatTakesNoMoreConnectionsIsSilent) {
    const Tests::TemporaryFolder folder;
    const std::string path = (folder.Path() / "full").native();
    const Descriptor listener = ListenSilently(path, false, 0);

    // Such a bus would keep a connection that waits in `connect` for ever.
    std::vector<Descriptor> waiting;
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    std::memcpy(address.sun_path, path.data(), path.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        Descriptor& connection = waiting.emplace_back(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (connect(connection.Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            break;
    }
    ASSERT_EQ(errno, EAGAIN);
    EXPECT_TRUE(SessionBus::IsSilent("unix:path=" + path, SilenceLimit));
}

TEST(SessionBus, IsFoundWhereTheBusLibraryLooks) {
    const Tests::TemporaryFolder folder;
    const Descriptor userBus = ListenSilently((folder.Path() / "bus").native(), false);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SessionBus::FindAddress(), "");

    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), true);
    EXPECT_EQ(SessionBus::FindAddress(), "unix:path=" + (folder.Path() / "bus").native());
    const Tests::TemporaryFolder plainFolder;
    std::ofstream(plainFolder.Path() / "bus") << "not a socket";
    setenv("XDG_RUNTIME_DIR", plainFolder.Path().c_str(), true);
    EXPECT_EQ(SessionBus::FindAddress(), "");

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:abstract=elsewhere", true);
    EXPECT_EQ(SessionBus::FindAddress(), "unix:abstract=elsewhere");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace Platform::Desktop
