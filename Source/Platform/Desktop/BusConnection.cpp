#include "Platform/Desktop/BusConnection.h"

#include "Platform/System/Machine.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

namespace Platform::Desktop {
namespace {

using Outcome = BusConnection::Outcome;

/// Where the bus library looks for the program that finds or starts the bus of the X display.
constexpr const char* LauncherProgram = "/usr/bin/dbus-launch";
/// A launcher's answer is an address and two numbers; anything longer is not one.
constexpr std::size_t LauncherAnswerLimit = 4096;
/// A line of the sign-in, or a message, that is longer than this is not from a bus.
constexpr std::size_t LineLimit = 16384;
constexpr std::size_t MessageLimit = 1 << 20;
/// The bus library refuses longer names of sockets.
constexpr std::size_t LongestSocketName = 99;
/// The secret that a "nonce-tcp:" server expects first.
constexpr std::size_t NonceSize = 16;

/// A message's type, and the codes of the header's fields.
enum class MessageType : std::uint8_t { MethodCall = 1, MethodReturn = 2, Error = 3 };
enum class HeaderField : std::uint8_t {
    Path = 1,
    Interface = 2,
    Member = 3,
    ReplySerial = 5,
    Destination = 6,
    Signature = 8
};
constexpr std::uint8_t ProtocolVersion = 1;
/// The fixed part of a header: byte order, type, flags, version, the body's length, serial, the fields' length.
constexpr std::size_t FixedHeaderSize = 16;

/// A message's bytes, with the padding that each type needs.
class Writer {
public:
    void Align(std::size_t boundary) { m_bytes.resize((m_bytes.size() + boundary - 1) / boundary * boundary, '\0'); }
    void Byte(std::uint8_t value) { m_bytes += static_cast<char>(value); }
    void Number(std::uint32_t value) {
        Align(4);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void String(std::string_view text) {
        Number(static_cast<std::uint32_t>(text.size()));
        m_bytes.append(text);
        Byte(0);
    }
    void Signature(std::string_view text) {
        Byte(static_cast<std::uint8_t>(text.size()));
        m_bytes.append(text);
        Byte(0);
    }
    void Field(HeaderField field, char type, std::string_view value) {
        Align(8);
        Byte(static_cast<std::uint8_t>(field));
        Signature(std::string_view(&type, 1));
        type == 'g' ? Signature(value) : String(value);
    }
    void Patch(std::size_t offset, std::uint32_t value) { std::memcpy(m_bytes.data() + offset, &value, sizeof value); }
    std::size_t Size() const { return m_bytes.size(); }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

/// Reads a message's values in either byte order, and says when they run past its end.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    bool Align(std::size_t boundary) {
        m_offset = (m_offset + boundary - 1) / boundary * boundary;
        return m_offset <= m_bytes.size();
    }
    std::optional<std::uint8_t> Byte() {
        if (m_offset >= m_bytes.size())
            return std::nullopt;
        return m_bytes[m_offset++];
    }
    std::optional<std::uint32_t> Number() {
        if (!Align(4) || m_bytes.size() - m_offset < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof value);
        m_offset += 4;
        return m_bigEndian == (std::endian::native == std::endian::big) ? value : __builtin_bswap32(value);
    }
    std::optional<std::string> Text(std::size_t length) {
        if (m_bytes.size() - m_offset < length + 1)
            return std::nullopt;
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_offset), length);
        m_offset += length + 1;
        return text;
    }
    std::optional<std::string> String() {
        const std::optional<std::uint32_t> length = Number();
        return length ? Text(*length) : std::nullopt;
    }
    std::optional<std::string> Signature() {
        const std::optional<std::uint8_t> length = Byte();
        return length ? Text(*length) : std::nullopt;
    }
    void Skip(std::size_t count) { m_offset += count; }
    std::size_t Offset() const { return m_offset; }

private:
    std::span<const std::uint8_t> m_bytes;
    bool m_bigEndian;
    std::size_t m_offset = 0;
};

/// `text` in hex digits, as the words of signing in carry data.
std::string InHex(std::string_view text) {
    constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : text)
        hex += {Digits[static_cast<unsigned char>(byte) >> 4], Digits[byte & 0xF]};
    return hex;
}

/// The text that the EXTERNAL way of signing in sends: this user's number, in hex digits of its decimal digits.
std::string ExternalIdentity() {
    return InHex(std::to_string(getuid()));
}

/// Whether a bus's refusal of a way of signing in, "REJECTED" and the ways that it takes, names ANONYMOUS.
bool OffersAnonymousSignIn(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != "REJECTED")
        return false;
    while (words >> word) {
        if (word == "ANONYMOUS")
            return true;
    }
    return false;
}

/// The first value of a reply, with a variant opened: its type and where it starts.
std::optional<std::pair<char, Reader>> FirstValue(const BusConnection::Reply& reply) {
    Reader reader(reply.Body, reply.BigEndian);
    if (reply.Signature.empty())
        return std::nullopt;
    char type = reply.Signature.front();
    if (type == 'v') {
        const std::optional<std::string> inner = reader.Signature();
        if (!inner || inner->empty())
            return std::nullopt;
        type = inner->front();
    }
    return std::pair{type, reader};
}

/// A name that `getaddrinfo` looks up on a thread of its own, so that a resolver that does not answer keeps no one
/// waiting: the thread finishes, or stays blocked, after the caller has given up.
class Resolution {
public:
    static std::shared_ptr<Resolution> Start(std::string host, std::string port, int family) {
        auto resolution = std::make_shared<Resolution>();
        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return nullptr;
        resolution->m_ready = Descriptor(ends[0]);
        resolution->m_signal = Descriptor(ends[1]);
        // Without room for another thread, the name cannot be looked up without waiting on the resolver.
        try {
            std::thread([resolution, host = std::move(host), port = std::move(port), family] {
                // As the bus library asks.
                addrinfo hints{};
                hints.ai_family = family;
                hints.ai_socktype = SOCK_STREAM;
                hints.ai_protocol = IPPROTO_TCP;
                hints.ai_flags = AI_ADDRCONFIG;
                resolution->m_error = getaddrinfo(host.c_str(), port.c_str(), &hints, &resolution->m_found);
                resolution->m_done.store(true, std::memory_order_release);
                [[maybe_unused]] const ssize_t written = write(resolution->m_signal.Number(), "", 1);
            }).detach();
        } catch (const std::system_error&) {
            return nullptr;
        }
        return resolution;
    }
    Resolution() = default;
    ~Resolution() {
        if (m_found)
            freeaddrinfo(m_found);
    }

    int ReadyDescriptor() const { return m_ready.Number(); }
    /// The addresses in the resolver's order, once it has answered; null when it found none.
    const addrinfo* Found() const { return m_done.load(std::memory_order_acquire) && m_error == 0 ? m_found : nullptr; }

private:
    Descriptor m_ready;
    Descriptor m_signal;
    std::atomic<bool> m_done = false;
    int m_error = 0;
    addrinfo* m_found = nullptr;
};

/// A socket of `family` that does not block, or none.
Descriptor OpenSocket(int family) {
    return Descriptor(socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

} // namespace

BusConnection::BusConnection(Clock::TimePoint deadline, int interruption)
    : m_deadline(deadline), m_interruption(interruption) {}

BusConnection::~BusConnection() {
    m_socket.Close();
    if (m_program > 0) {
        kill(-m_program, SIGKILL);
        waitpid(m_program, nullptr, 0);
    }
}

Outcome BusConnection::Connect(std::string_view address) {
    const std::optional<std::vector<BusAddress>> entries = BusAddress::Parse(address);
    if (!entries)
        return Outcome::Failed;
    for (const BusAddress& entry : *entries) {
        const Outcome outcome = ConnectTo(entry, 0);
        if (outcome != Outcome::Failed)
            return outcome;
    }
    return Outcome::Failed;
}

Outcome BusConnection::ConnectTo(const BusAddress& entry, int depth) {
    const std::string& transport = entry.Transport();
    if (transport == "unix")
        return ConnectToSocket(entry);
    if (transport == "tcp" || transport == "nonce-tcp")
        return ConnectOverTcp(entry);
    if (transport == "unixexec")
        return ConnectToProgram(entry);
    if (transport == "autolaunch")
        return ConnectThroughLauncher(depth);
    // "launchd:" has no launchd here, "systemd:" is only for servers, and the others are unknown to the bus library.
    return Outcome::Failed;
}

Outcome BusConnection::ConnectToSocket(const BusAddress& entry) {
    // Only "path" and "abstract" can be connected to, and not both; "dir", "tmpdir" and "runtime" are for servers.
    const std::optional<std::string> path = entry.Find("path");
    const std::optional<std::string> abstract = entry.Find("abstract");
    if (entry.Find("tmpdir") || path.has_value() == abstract.has_value())
        return Outcome::Failed;
    const std::string& name = path ? *path : *abstract;
    sockaddr_un socketAddress{.sun_family = AF_UNIX, .sun_path = {}};
    const std::size_t offset = path ? 0 : 1;
    static_assert(LongestSocketName < sizeof socketAddress.sun_path);
    if (name.size() > LongestSocketName)
        return Outcome::Failed;
    std::memcpy(socketAddress.sun_path + offset, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());

    Descriptor connection = OpenSocket(AF_UNIX);
    if (!connection.IsOpen())
        return Outcome::Failed;
    if (connect(connection.Number(), reinterpret_cast<const sockaddr*>(&socketAddress), length) == 0) {
        m_socket = std::move(connection);
        return Outcome::Done;
    }
    // A full backlog: the connection is not taken, and the bus library would wait in `connect` for ever.
    return errno == EAGAIN ? Outcome::Silent : Outcome::Failed;
}

Outcome BusConnection::ConnectOverTcp(const BusAddress& entry) {
    const bool withNonce = entry.Transport() == "nonce-tcp";
    const std::optional<std::string> nonceFile = entry.Find("noncefile");
    const std::optional<std::string> port = entry.Find("port");
    if (withNonce != nonceFile.has_value() || !port)
        return Outcome::Failed;
    const std::optional<std::string> family = entry.Find("family");
    int addressFamily = AF_UNSPEC;
    if (family == "ipv4")
        addressFamily = AF_INET;
    else if (family == "ipv6")
        addressFamily = AF_INET6;
    else if (family)
        return Outcome::Failed;

    const std::shared_ptr<Resolution> resolution =
        Resolution::Start(entry.Find("host").value_or("localhost"), *port, addressFamily);
    // A host that cannot be looked up apart is one that the bus library may wait for, as it would for a resolver
    // that does not answer.
    if (!resolution)
        return Outcome::Silent;
    if (const Outcome resolved = WaitFor(resolution->ReadyDescriptor(), POLLIN); resolved != Outcome::Done)
        return resolved;

    // Each of the host's addresses in turn, until one takes the connection.
    Descriptor connection;
    for (const addrinfo* candidate = resolution->Found(); candidate && !connection.IsOpen();
         candidate = candidate->ai_next) {
        Descriptor attempt = OpenSocket(candidate->ai_family);
        if (!attempt.IsOpen())
            return Outcome::Failed;
        if (connect(attempt.Number(), candidate->ai_addr, candidate->ai_addrlen) != 0) {
            if (errno != EINPROGRESS)
                continue;
            if (const Outcome connected = WaitFor(attempt.Number(), POLLOUT); connected != Outcome::Done)
                return connected;
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(attempt.Number(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
                continue;
        }
        connection = std::move(attempt);
    }
    if (!connection.IsOpen())
        return Outcome::Failed;
    m_socket = std::move(connection);
    if (!withNonce)
        return Outcome::Done;

    std::string nonce;
    if (const Outcome read = ReadNonce(*nonceFile, nonce); read != Outcome::Done) {
        m_socket.Close();
        return read;
    }
    return Send(nonce);
}

Outcome BusConnection::ReadNonce(const std::string& path, std::string& nonce) const {
    // The bus library reads up to the secret's size from the file, waiting for it, and gives the entry up when it
    // reads nothing.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Number(), &status) != 0)
        return Outcome::Failed;
    // A pipe reads as empty until a writer opens it, where the bus library waits in `open` for one to come.
    if (S_ISFIFO(status.st_mode)) {
        if (const Outcome opened = WaitFor(file.Number(), POLLIN); opened != Outcome::Done)
            return opened;
    }
    nonce.assign(NonceSize, '\0');
    std::size_t count = 0;
    while (count < nonce.size()) {
        const ssize_t got = read(file.Number(), nonce.data() + count, nonce.size() - count);
        if (got > 0) {
            count += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EAGAIN) {
            // A pipe or a terminal that has not yet said all of it.
            if (const Outcome readable = WaitFor(file.Number(), POLLIN); readable != Outcome::Done)
                return readable;
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return count > 0 ? Outcome::Done : Outcome::Failed;
}

Outcome BusConnection::ConnectToProgram(const BusAddress& entry) {
    const std::optional<std::string> path = entry.Find("path");
    if (!path)
        return Outcome::Failed;
    // "argv1", "argv2"... up to the first that is missing; "argv0" defaults to the path.
    std::vector<std::string> arguments{entry.Find("argv0").value_or(*path)};
    while (std::optional<std::string> argument = entry.Find("argv" + std::to_string(arguments.size())))
        arguments.push_back(std::move(*argument));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0)
        return Outcome::Failed;
    Descriptor ours(ends[0]);
    const Descriptor theirs(ends[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In a group of its own, so that what it starts in turn ends with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    pid_t id = 0;
    const bool started = posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
                         posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP) == 0 &&
                         posix_spawn_file_actions_adddup2(&actions, theirs.Number(), STDIN_FILENO) == 0 &&
                         posix_spawn_file_actions_adddup2(&actions, theirs.Number(), STDOUT_FILENO) == 0 &&
                         posix_spawnp(&id, path->c_str(), &actions, &attributes, pointers.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The bus library forks before it looks for the program, so the connection is made either way, and is hung up
    // at once when there is no such program.
    if (started)
        m_program = id;
    fcntl(ours.Number(), F_SETFL, O_NONBLOCK);
    m_socket = std::move(ours);
    return Outcome::Done;
}

Outcome BusConnection::ConnectThroughLauncher(int depth) {
    const std::optional<std::string> machine = GetMachineId();
    if (depth > 0 || !machine || access(LauncherProgram, X_OK) != 0)
        return Outcome::Failed;
    std::string autolaunch = "--autolaunch=" + *machine;
    std::array<char*, 6> arguments{const_cast<char*>("dbus-launch"), autolaunch.data(),
                                   const_cast<char*>("--binary-syntax"), const_cast<char*>("--close-stderr"), nullptr};

    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        return Outcome::Failed;
    const Descriptor answer(ends[0]);
    Descriptor launcherEnd(ends[1]);
    fcntl(answer.Number(), F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    pid_t id = 0;
    const bool started = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
                         posix_spawn_file_actions_adddup2(&actions, launcherEnd.Number(), STDOUT_FILENO) == 0 &&
                         posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
                         posix_spawn(&id, LauncherProgram, &actions, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    launcherEnd.Close();
    if (!started)
        return Outcome::Failed;

    // It answers with the address, a null byte and its numbers, and ends.
    std::string text;
    Outcome outcome = Outcome::Done;
    for (;;) {
        outcome = WaitFor(answer.Number(), POLLIN);
        if (outcome != Outcome::Done)
            break;
        std::array<char, 512> chunk{};
        const ssize_t count = read(answer.Number(), chunk.data(), chunk.size());
        if (count > 0 && text.size() < LauncherAnswerLimit) {
            text.append(chunk.data(), static_cast<std::size_t>(count));
        } else if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) {
            break;
        }
    }
    // A launcher that has closed its output may still be ending.
    if (outcome == Outcome::Done) {
        const Descriptor launcher(static_cast<int>(syscall(SYS_pidfd_open, id, 0)));
        outcome = launcher.IsOpen() ? WaitFor(launcher.Number(), POLLIN) : Outcome::Failed;
    }
    int status = 0;
    if (outcome != Outcome::Done) {
        kill(id, SIGKILL);
        waitpid(id, &status, 0);
        return outcome;
    }
    if (waitpid(id, &status, 0) != id || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Outcome::Failed;
    const std::optional<std::vector<BusAddress>> entries = BusAddress::Parse(text.substr(0, text.find('\0')));
    if (!entries)
        return Outcome::Failed;
    for (const BusAddress& found : *entries) {
        if (const Outcome connected = ConnectTo(found, depth + 1); connected != Outcome::Failed)
            return connected;
    }
    return Outcome::Failed;
}

Outcome BusConnection::WaitFor(int descriptor, short events) const {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::Now());
        std::array<pollfd, 2> watched{pollfd{.fd = descriptor, .events = events, .revents = 0},
                                      pollfd{.fd = m_interruption, .events = POLLIN, .revents = 0}};
        const int ready = poll(watched.data(), m_interruption >= 0 ? 2 : 1,
                               static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Outcome::Failed;
        if (m_interruption >= 0 && watched[1].revents != 0)
            return Outcome::Interrupted;
        if (ready == 0)
            return Outcome::Silent;
        return Outcome::Done;
    }
}

Outcome BusConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(m_socket.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EAGAIN) {
            if (const Outcome writable = WaitFor(m_socket.Number(), POLLOUT); writable != Outcome::Done)
                return writable;
        } else if (sent < 0 && errno != EINTR) {
            return Outcome::Failed;
        }
    }
    return Outcome::Done;
}

Outcome BusConnection::Receive() {
    for (;;) {
        if (const Outcome readable = WaitFor(m_socket.Number(), POLLIN); readable != Outcome::Done)
            return readable;
        std::array<char, 4096> chunk{};
        const ssize_t count = recv(m_socket.Number(), chunk.data(), chunk.size(), 0);
        if (count > 0) {
            m_input.append(chunk.data(), static_cast<std::size_t>(count));
            return Outcome::Done;
        }
        if (count == 0 || (errno != EAGAIN && errno != EINTR))
            return Outcome::Failed;
    }
}

Outcome BusConnection::ReadLine(std::string& line) {
    for (;;) {
        if (const std::size_t end = m_input.find("\r\n"); end != std::string::npos) {
            line = m_input.substr(0, end);
            m_input.erase(0, end + 2);
            return Outcome::Done;
        }
        if (m_input.size() > LineLimit)
            return Outcome::Failed;
        if (const Outcome received = Receive(); received != Outcome::Done)
            return received;
    }
}

Outcome BusConnection::Knock() {
    // A null byte, then a request for the ways in which a client may sign in.
    // A bus that hangs up has answered too.
    Outcome answer = Send(std::string_view("\0AUTH\r\n", 7));
    if (answer == Outcome::Done)
        answer = Receive();
    return answer == Outcome::Failed ? Outcome::Done : answer;
}

Outcome BusConnection::Register() {
    // This user's credentials, which only a Unix socket carries, and then, as the bus library goes on to, signing in
    // as no one, where the bus allows it.
    if (const Outcome sent = Send(std::string("\0AUTH EXTERNAL ", 15) + ExternalIdentity() + "\r\n");
        sent != Outcome::Done)
        return sent;
    std::string line;
    if (const Outcome answered = ReadLine(line); answered != Outcome::Done)
        return answered;
    if (OffersAnonymousSignIn(line)) {
        if (const Outcome sent = Send("AUTH ANONYMOUS " + InHex("Lumaret") + "\r\n"); sent != Outcome::Done)
            return sent;
        if (const Outcome answered = ReadLine(line); answered != Outcome::Done)
            return answered;
    }
    if (!line.starts_with("OK "))
        return Outcome::Failed;
    if (const Outcome begun = Send("BEGIN\r\n"); begun != Outcome::Done)
        return begun;
    return Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {});
}

Outcome BusConnection::Call(std::string_view destination, std::string_view path, std::string_view interface,
                            std::string_view member, std::initializer_list<std::string_view> arguments, Reply* reply) {
    const std::uint32_t serial = ++m_serial;
    Writer message;
    message.Byte(std::endian::native == std::endian::big ? 'B' : 'l');
    message.Byte(static_cast<std::uint8_t>(MessageType::MethodCall));
    message.Byte(0);
    message.Byte(ProtocolVersion);
    message.Number(0);
    message.Number(serial);
    message.Number(0);
    message.Field(HeaderField::Path, 'o', path);
    message.Field(HeaderField::Destination, 's', destination);
    message.Field(HeaderField::Interface, 's', interface);
    message.Field(HeaderField::Member, 's', member);
    if (arguments.size() > 0)
        message.Field(HeaderField::Signature, 'g', std::string(arguments.size(), 's'));
    message.Patch(12, static_cast<std::uint32_t>(message.Size() - FixedHeaderSize));
    message.Align(8);
    const std::size_t bodyStart = message.Size();
    for (const std::string_view argument : arguments)
        message.String(argument);
    message.Patch(4, static_cast<std::uint32_t>(message.Size() - bodyStart));
    if (const Outcome sent = Send(message.Take()); sent != Outcome::Done)
        return sent;

    // What comes before the reply, such as the signal that names this connection, is passed over.
    for (;;) {
        while (m_input.size() < FixedHeaderSize) {
            if (const Outcome received = Receive(); received != Outcome::Done)
                return received;
        }
        const auto* const bytes = reinterpret_cast<const std::uint8_t*>(m_input.data());
        const bool bigEndian = bytes[0] == 'B';
        Reader fixed(std::span(bytes, FixedHeaderSize), bigEndian);
        fixed.Byte();
        const std::uint8_t type = *fixed.Byte();
        fixed.Byte();
        const std::uint8_t version = *fixed.Byte();
        const std::uint32_t bodySize = *fixed.Number();
        fixed.Number();
        const std::uint32_t fieldsSize = *fixed.Number();
        const std::size_t bodyOffset = (FixedHeaderSize + std::size_t{fieldsSize} + 7) / 8 * 8;
        if ((bytes[0] != 'l' && bytes[0] != 'B') || version != ProtocolVersion || fieldsSize > MessageLimit ||
            bodySize > MessageLimit)
            return Outcome::Failed;
        while (m_input.size() < bodyOffset + bodySize) {
            if (const Outcome received = Receive(); received != Outcome::Done)
                return received;
        }

        const std::span<const std::uint8_t> whole(reinterpret_cast<const std::uint8_t*>(m_input.data()),
                                                  bodyOffset + bodySize);
        Reader fields(whole.first(FixedHeaderSize + fieldsSize), bigEndian);
        fields.Skip(FixedHeaderSize);
        std::optional<std::uint32_t> replySerial;
        std::string signature;
        while (fields.Align(8) && fields.Offset() < FixedHeaderSize + fieldsSize) {
            const std::optional<std::uint8_t> code = fields.Byte();
            const std::optional<std::string> valueType = fields.Signature();
            if (!code || !valueType || valueType->size() != 1)
                return Outcome::Failed;
            if (valueType->front() == 'u') {
                const std::optional<std::uint32_t> value = fields.Number();
                if (!value)
                    return Outcome::Failed;
                if (*code == static_cast<std::uint8_t>(HeaderField::ReplySerial))
                    replySerial = value;
            } else if (valueType->front() == 'g') {
                std::optional<std::string> value = fields.Signature();
                if (!value)
                    return Outcome::Failed;
                if (*code == static_cast<std::uint8_t>(HeaderField::Signature))
                    signature = std::move(*value);
            } else if (valueType->front() == 's' || valueType->front() == 'o') {
                if (!fields.String())
                    return Outcome::Failed;
            } else {
                return Outcome::Failed;
            }
        }
        const bool isAnswer = replySerial == serial && (type == static_cast<std::uint8_t>(MessageType::MethodReturn) ||
                                                        type == static_cast<std::uint8_t>(MessageType::Error));
        if (isAnswer && reply) {
            reply->Signature = std::move(signature);
            reply->Body.assign(whole.begin() + static_cast<std::ptrdiff_t>(bodyOffset), whole.end());
            reply->BigEndian = bigEndian;
        }
        m_input.erase(0, whole.size());
        if (isAnswer)
            return type == static_cast<std::uint8_t>(MessageType::MethodReturn) ? Outcome::Done : Outcome::Failed;
    }
}

std::optional<std::string> BusConnection::ReadString(const Reply& reply) {
    std::optional<std::pair<char, Reader>> value = FirstValue(reply);
    if (!value || (value->first != 's' && value->first != 'o'))
        return std::nullopt;
    return value->second.String();
}

std::optional<bool> BusConnection::ReadBoolean(const Reply& reply) {
    std::optional<std::pair<char, Reader>> value = FirstValue(reply);
    if (!value || value->first != 'b')
        return std::nullopt;
    const std::optional<std::uint32_t> number = value->second.Number();
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

std::optional<std::uint32_t> BusConnection::ReadNumber(const Reply& reply) {
    std::optional<std::pair<char, Reader>> value = FirstValue(reply);
    if (!value || value->first != 'u')
        return std::nullopt;
    return value->second.Number();
}

} // namespace Platform::Desktop
