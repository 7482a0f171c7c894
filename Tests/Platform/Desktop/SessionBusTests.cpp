#include "Platform/Desktop/SessionBus.h"

#include "Platform/System/Descriptor.h"
#include "Tests/Support/Desktop/RunningBus.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace Platform::Desktop {
namespace {

using namespace std::chrono_literals;

/// Long enough for a bus on a busy machine; a silent one is given far less.
constexpr std::chrono::milliseconds AnswerLimit = 10s;
constexpr std::chrono::milliseconds SilenceLimit = 100ms;

/// A TCP socket on loopback at a port of the system's choice; it takes connections and never reads them, or, when not
/// `listening`, refuses them.
struct TcpPort {
    explicit TcpPort(bool listening) : Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(Socket.Number(), reinterpret_cast<const sockaddr*>(&address), length), 0);
        EXPECT_EQ(getsockname(Socket.Number(), reinterpret_cast<sockaddr*>(&address), &length), 0);
        if (listening) {
            EXPECT_EQ(listen(Socket.Number(), 16), 0);
        }
        Number = ntohs(address.sin_port);
    }
    std::string Address(std::string_view transport = "tcp", std::string_view host = "127.0.0.1") const {
        return std::string(transport) + ":host=" + std::string(host) + ",port=" + std::to_string(Number);
    }

    Descriptor Socket;
    int Number = 0;
};

using Outcome = BusConnection::Outcome;

TEST(SessionBus, IsSilentOnlyWhenTheEntryThatTakesTheConnectionSaysNothing) {
    const Tests::TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "A bus");
    const Tests::RunningBus bus(folder.Path());
    ASSERT_FALSE(bus.TcpAddress().empty());
    const std::string silent = (folder.Path() / "silent").native();
    const Descriptor silentBus = Tests::ListenSilently(silent, false);
    const Descriptor escapedBus = Tests::ListenSilently((folder.Path() / "A bus" / "socket").native(), false);
    const std::string abstractName = "lumaret-silent-bus-" + std::to_string(getpid());
    const Descriptor abstractBus = Tests::ListenSilently(abstractName, true);
    const std::string nothing = "unix:path=" + (folder.Path() / "nothing").native();
    const TcpPort silentPort(true);
    const TcpPort refusingPort(false);
    const std::string silentTcp = silentPort.Address();
    const std::string refusingTcp = refusingPort.Address();
    const std::string nonce = (folder.Path() / "nonce").native();
    std::ofstream(nonce) << "0123456789abcdef";
    const std::string emptyNonce = (folder.Path() / "empty nonce").native();
    std::ofstream{emptyNonce};
    const std::string noncePipe = (folder.Path() / "nonce pipe").native();
    ASSERT_EQ(mkfifo(noncePipe.c_str(), 0600), 0);

    const struct {
        std::string Address;
        Outcome Knock;
    } cases[] = {
        {bus.Address(), Outcome::Done},
        {bus.Address() + ",guid=0123456789abcdef0123456789abcdef", Outcome::Done},
        {bus.TcpAddress(), Outcome::Done},
        {"unix:path=" + silent, Outcome::Silent},
        {"unix:path=" + silent + ",guid=0123456789abcdef0123456789abcdef", Outcome::Silent},
        {"unix:path=" + (folder.Path() / "A%20bus" / "socket").native(), Outcome::Silent},
        {"unix:abstract=" + abstractName, Outcome::Silent},
        {nothing, Outcome::Failed},
        {nothing + ";unix:path=" + silent, Outcome::Silent},
        {nothing + ";" + bus.Address() + ";unix:path=" + silent, Outcome::Done},
        // Over TCP, by number or by name, and as the bus library goes on past entries that it cannot connect to.
        {silentTcp, Outcome::Silent},
        {silentPort.Address("tcp", "localhost") + ",family=ipv4", Outcome::Silent},
        {silentTcp + ",bind=*", Outcome::Silent},
        {refusingTcp, Outcome::Failed},
        {nothing + ";" + silentTcp, Outcome::Silent},
        {refusingTcp + ";unix:path=" + silent, Outcome::Silent},
        {silentTcp + ";" + bus.Address(), Outcome::Silent},
        {refusingTcp + ";" + bus.TcpAddress() + ";" + silentTcp, Outcome::Done},
        {"tcp:host=127.0.0.1,port=0;" + silentTcp, Outcome::Silent},
        {"tcp:host=127.0.0.1;" + silentTcp, Outcome::Silent},
        {silentTcp + ",family=ipv5;unix:path=" + silent, Outcome::Silent},
        // With the secret sent first, which needs a file to read it from.
        {silentPort.Address("nonce-tcp") + ",noncefile=" + nonce, Outcome::Silent},
        {silentPort.Address("nonce-tcp") + ",noncefile=" + nonce + "-missing;" + bus.Address(), Outcome::Done},
        {silentPort.Address("nonce-tcp") + ";" + bus.Address(), Outcome::Done},
        {silentTcp + ",noncefile=" + nonce + ";" + bus.Address(), Outcome::Done},
        {silentPort.Address("nonce-tcp") + ",noncefile=" + BusAddress::Escape(emptyNonce) + ";" + bus.Address(),
         Outcome::Done},
        // The bus library waits in `open` for a writer of the pipe, and never comes to the next entry.
        {silentPort.Address("nonce-tcp") + ",noncefile=" + BusAddress::Escape(noncePipe) + ";" + bus.Address(),
         Outcome::Silent},
        // A program that speaks for the bus on its standard input and output.
        {"unixexec:path=sleep,argv1=30", Outcome::Silent},
        {"unixexec:path=cat", Outcome::Done},
        {"unixexec:path=" + (folder.Path() / "no-such-program").native(), Outcome::Done},
        {"unixexec:argv0=sleep;unix:path=" + silent, Outcome::Silent},
        // Entries that only a server can use, or that this system lacks, are passed over.
        {"unix:tmpdir=/tmp;unix:path=" + silent, Outcome::Silent},
        {"unix:dir=/tmp;unix:runtime=yes;unix:path=" + silent, Outcome::Silent},
        {"unix:path=" + silent + ",abstract=" + abstractName + ";" + bus.Address(), Outcome::Done},
        {"launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET;systemd:;unix:path=" + silent, Outcome::Silent},
        // An address that the bus library refuses as a whole.
        {"unix:path=" + (folder.Path() / "A bus" / "socket").native(), Outcome::Failed},
        {"unix:path=" + silent + "%4", Outcome::Failed},
        {"unix:path=" + silent + ";;" + bus.Address(), Outcome::Failed},
        {"unix:path;" + bus.Address(), Outcome::Failed},
        {"disabled:", Outcome::Failed},
        {"", Outcome::Failed},
    };
    for (const auto& [address, knock] : cases)
        EXPECT_EQ(SessionBus::Knock(address, knock == Outcome::Silent ? SilenceLimit : AnswerLimit), knock) << address;
}

TEST(SessionBus, KnockEndsWhenTheProgramIsAskedToEnd) {
    const TcpPort silentPort(true);
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const Descriptor reader(ends[0]);
    const Descriptor writer(ends[1]);
    std::thread signal([&] {
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(write(writer.Number(), "x", 1), 1);
    });
    EXPECT_EQ(SessionBus::Knock(silentPort.Address() + ";unixexec:path=sleep,argv1=30", 600s, reader.Number()),
              Outcome::Interrupted);
    signal.join();
}

TEST(SessionBus, KnockLeavesNoneOfTheProgramsOfABusRunning) {
    const Tests::TemporaryFolder folder;
    const std::filesystem::path idFile = folder.Path() / "id";
    // A program that speaks for the bus through another that it starts, as a script does; the knock is cut short
    // once that one runs.
    const std::string script = "sleep 30 & echo $! > '" + idFile.native() + "'.new && mv '" + idFile.native() +
                               "'.new '" + idFile.native() + "'; wait";
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const Descriptor reader(ends[0]);
    const Descriptor writer(ends[1]);
    std::thread signal([&] {
        EXPECT_TRUE(Tests::Eventually([&] { return std::filesystem::exists(idFile); }));
        EXPECT_EQ(write(writer.Number(), "x", 1), 1);
    });
    EXPECT_EQ(SessionBus::Knock("unixexec:path=sh,argv1=-c,argv2=" + BusAddress::Escape(script), 600s, reader.Number()),
              Outcome::Interrupted);
    signal.join();

    int id = 0;
    std::ifstream(idFile) >> id;
    ASSERT_GT(id, 0);
    // Ended, whether or not whoever took it over has collected it.
    const auto hasEnded = [&] {
        std::ifstream status("/proc/" + std::to_string(id) + "/stat");
        std::string number, name, state;
        return !(status >> number >> name >> state) || state == "Z";
    };
    EXPECT_TRUE(Tests::Eventually(hasEnded, 10s)) << id;
    if (!hasEnded())
        kill(id, SIGKILL);
}

TEST(SessionBus, KnockOverTcpWithoutRoomForAnotherThreadIsSilent) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers reserve the address space that this limits.";
#endif
    // Refused, once its host has been looked up.
    const TcpPort refusingPort(false);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Room for the knock's own few bytes, and none for the stack of the thread that would look the name up,
        // which is larger than any stack that the threads of other tests left for reuse.
        pthread_attr_t largeStack;
        pthread_attr_init(&largeStack);
        pthread_attr_setstacksize(&largeStack, std::size_t{64} << 20);
        pthread_setattr_default_np(&largeStack);
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlimit limit{pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (std::size_t{1} << 20),
                           RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        // What the test would report from the child; an exception that escapes would end the program.
        try {
            _exit(SessionBus::Knock(refusingPort.Address("tcp", "localhost"), AnswerLimit) == Outcome::Silent ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(SessionBus, ThatTakesNoMoreConnectionsIsSilent) {
    const Tests::TemporaryFolder folder;
    const std::string path = (folder.Path() / "full").native();
    const Descriptor listener = Tests::ListenSilently(path, false, 0);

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
    EXPECT_EQ(SessionBus::Knock("unix:path=" + path, SilenceLimit), Outcome::Silent);
}

TEST(SessionBus, IsFoundWhereTheBusLibraryLooks) {
    const Tests::TemporaryFolder folder;
    const Descriptor userBus = Tests::ListenSilently((folder.Path() / "bus").native(), false);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SessionBus::FindAddress(), "autolaunch:");

    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), true);
    EXPECT_EQ(SessionBus::FindAddress(), "unix:path=" + (folder.Path() / "bus").native());
    const Tests::TemporaryFolder plainFolder;
    std::ofstream(plainFolder.Path() / "bus") << "not a socket";
    setenv("XDG_RUNTIME_DIR", plainFolder.Path().c_str(), true);
    EXPECT_EQ(SessionBus::FindAddress(), "autolaunch:");

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:abstract=elsewhere", true);
    EXPECT_EQ(SessionBus::FindAddress(), "unix:abstract=elsewhere");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace Platform::Desktop
