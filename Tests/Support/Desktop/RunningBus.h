#pragma once

#include "Platform/System/Descriptor.h"
#include "Tests/Support/OutsideTools.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Tests {

/// A socket that takes connections into its backlog and never reads them: a bus that is stopped, or hangs.
inline Platform::Descriptor ListenSilently(const std::string& name, bool abstract, int backlog = 16) {
    Platform::Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
    EXPECT_EQ(bind(listener.Number(), reinterpret_cast<const sockaddr*>(&address), length), 0) << name;
    EXPECT_EQ(listen(listener.Number(), backlog), 0);
    return listener;
}

/// A real session bus in `folder`, started as a desktop starts one, on a Unix socket and on loopback. With `services`
/// it starts the system's session services when they are first called, as the accessibility bus launcher, and takes
/// clients that sign in as no one.
class RunningBus {
public:
    explicit RunningBus(const std::filesystem::path& folder, bool services = false) : m_socket(folder / "bus") {
        std::ofstream(folder / "bus.conf")
            // The bus hands its services its whole address, in the reverse order of these, and they take the first
            // entry: the Unix socket, which carries their credentials.
            << "<busconfig><type>session</type><listen>tcp:host=127.0.0.1,port=0</listen><listen>unix:path="
            << m_socket.native() << "</listen><auth>EXTERNAL</auth>"
            << (services ? "<standard_session_servicedirs/><auth>ANONYMOUS</auth><allow_anonymous/>" : "")
            << "<policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>";
        // The services that it starts connect back to it, and keep their sockets in the folder.
        const std::string environment =
            services ? "DBUS_SESSION_BUS_ADDRESS='" + Address() + "' XDG_RUNTIME_DIR='" + folder.native() + "' " : "";
        const ByteVector printed = RunTool(
            folder,
            environment + "dbus-daemon --syslog-only --fork --print-address=1 --print-pid=1 --config-file=bus.conf");
        std::istringstream lines(std::string(printed.begin(), printed.end()));
        std::string addresses;
        lines >> addresses >> m_id;
        std::istringstream entries(addresses);
        for (std::string entry; std::getline(entries, entry, ';');) {
            if (entry.starts_with("tcp:"))
                m_tcp = entry;
        }
    }
    ~RunningBus() {
        if (m_id > 0)
            kill(m_id, SIGTERM);
    }

    std::string Address() const { return "unix:path=" + m_socket.native(); }
    const std::string& TcpAddress() const { return m_tcp; }

private:
    std::filesystem::path m_socket;
    std::string m_tcp;
    int m_id = 0;
};

} // namespace Tests
