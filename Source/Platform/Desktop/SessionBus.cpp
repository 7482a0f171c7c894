/*
 * Works out the session bus's address from the environment and the file system, and tries that bus
 * within a time limit.
 */
#include "Platform/Desktop/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace Platform::Desktop {

std::string SessionBus::FindAddress() {
    // A variable that is set but empty counts too, and gives an empty address.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return address;
    // The bus library takes the runtime folder's bus only when it is a socket of this user's.
    if (const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string path = std::string(runtimeFolder) + "/bus";
        struct stat status {};
        if (stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid())
            return "unix:path=" + BusAddress::Escape(path);
    }
    return "autolaunch:";
}

BusConnection::Outcome SessionBus::Knock(std::string_view address, std::chrono::milliseconds limit, int interruption) {
    // One deadline covers both steps: of 2000 ms, a connection that takes 1500 leaves 500 for the
    // answer.
    BusConnection connection(Clock::Now() + limit, interruption);
    const BusConnection::Outcome connected = connection.Connect(address);
    return connected == BusConnection::Outcome::Done ? connection.Knock() : connected;
}

} // namespace Platform::Desktop
