#include "Platform/Desktop/SessionBus.h"

#include "Platform/System/Clock.h"
#include "Platform/System/Descriptor.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Platform::Desktop {
namespace {

/// The start of a client's first words: a null byte, then a request for the ways it may prove who it is.
constexpr char AuthenticationRequest[] = "\0AUTH\r\n";

/// Undoes the %XX escapes of a value in a bus address.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%' && index + 2 < text.size()) {
            plain += static_cast<char>(std::strtol(std::string(text.substr(index + 1, 2)).c_str(), nullptr, 16));
            index += 2;
        } else {
            plain += text[index];
        }
    }
    return plain;
}

/// The value of `key` in an entry's "key=value,key=value"; nothing when it is absent.
std::optional<std::string> FindValue(std::string_view keys, std::string_view key) {
    while (!keys.empty()) {
        const std::size_t end = std::min(keys.find(','), keys.size());
        const std::string_view pair = keys.substr(0, end);
        if (pair.size() > key.size() && pair.starts_with(key) && pair[key.size()] == '=')
            return Unescape(pair.substr(key.size() + 1));
        keys.remove_prefix(std::min(end + 1, keys.size()));
    }
    return std::nullopt;
}

/// The socket of a "unix:path=..." or "unix:abstract=..." entry, with the length to pass to `connect`.
std::optional<std::pair<sockaddr_un, socklen_t>> FindUnixSocket(std::string_view entry) {
    constexpr std::string_view Transport = "unix:";
    if (!entry.starts_with(Transport))
        return std::nullopt;
    entry.remove_prefix(Transport.size());

    sockaddr_un socketAddress{.sun_family = AF_UNIX, .sun_path = {}};
    std::string name;
    std::size_t offset = 0;
    if (std::optional<std::string> path = FindValue(entry, "path"))
        name = std::move(*path);
    else if (std::optional<std::string> abstract = FindValue(entry, "abstract"))
        name = std::move(*abstract), offset = 1;
    else
        return std::nullopt;
    if (name.empty() || offset + name.size() > sizeof socketAddress.sun_path)
        return std::nullopt;
    std::memcpy(socketAddress.sun_path + offset, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
    return std::pair{socketAddress, length};
}

/// Whether the bus answers the first words of a connection within `limit`. A bus that hangs up has answered too.
bool Answers(const Descriptor& connection, std::chrono::milliseconds limit) {
    if (send(connection.Number(), AuthenticationRequest, sizeof AuthenticationRequest - 1, MSG_NOSIGNAL) < 0)
        return errno != EAGAIN;

    const Clock::TimePoint deadline = Clock::Now() + limit;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::Now());
        pollfd readable{.fd = connection.Number(), .events = POLLIN, .revents = 0};
        const int ready = poll(&readable, 1, static_cast<int>(std::max(left.count(), std::int64_t{0})));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

std::string SessionBus::FindAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return address;
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (!runtimeFolder)
        return {};
    const std::string path = std::string(runtimeFolder) + "/bus";
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) ? "unix:path=" + path : std::string();
}

bool SessionBus::IsSilent(std::string_view address, std::chrono::milliseconds limit) {
    // The bus library tries the entries in turn, until one connects.
    while (!address.empty()) {
        const std::size_t end = std::min(address.find(';'), address.size());
        const std::optional<std::pair<sockaddr_un, socklen_t>> unixSocket = FindUnixSocket(address.substr(0, end));
        address.remove_prefix(std::min(end + 1, address.size()));
        if (!unixSocket)
            return false;

        const Descriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!connection.IsOpen())
            return false;
        const auto& [socketAddress, length] = *unixSocket;
        if (connect(connection.Number(), reinterpret_cast<const sockaddr*>(&socketAddress), length) == 0)
            return !Answers(connection, limit);
        // A full backlog: the connections are not taken, and the bus library would wait in `connect` for ever.
        if (errno == EAGAIN)
            return true;
    }
    return false;
}

} // namespace Platform::Desktop
