#pragma once

#include "Platform/Desktop/BusAddress.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Descriptor.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Desktop {

/// A client's connection to a message bus, made as the toolkit's bus library makes it, for a look at a bus before the
/// toolkit waits on it without a time limit. Every wait ends at the deadline, or as soon as the interruption descriptor
/// has something to read. It speaks just enough of the protocol to knock, to sign in as this process's user, and to
/// call a method with string arguments. One thread uses it.
class BusConnection {
public:
    enum class Outcome {
        /// What was asked is done.
        Done,
        /// The bus refused, hung up or cannot be reached: the bus library finds that out at once, and gives up.
        Failed,
        /// Nothing came before the deadline: the bus library would go on waiting.
        Silent,
        /// The interruption descriptor became readable.
        Interrupted,
    };

    /// A method's reply, which a caller reads with `ReadString` or `ReadBoolean`.
    struct Reply {
        std::string Signature;
        std::vector<std::uint8_t> Body;
        bool BigEndian = false;
    };

    /// `interruption` is -1 for none. It is only polled, never read.
    BusConnection(Clock::TimePoint deadline, int interruption);
    /// Ends the program that a "unixexec:" entry started, if any, with the programs that it started.
    ~BusConnection();

    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    /// Connects to the first entry of `address` that takes the connection, in the address's order, as the bus library
    /// does: "unix:" (path or abstract), "tcp:" and "nonce-tcp:" (every address that the host has, in turn),
    /// "unixexec:" and "autolaunch:". Other transports, and entries that only a server can use, are passed over. Failed
    /// when no entry connects, or the address is malformed; Silent when a connection is neither taken nor refused.
    Outcome Connect(std::string_view address);

    /// Sends a client's first words and waits for the answer, which may also be a refusal or hanging up.
    Outcome Knock();

    /// Signs in as this process's user and says hello to the bus, as a client must before it calls anything. Failed
    /// when the bus does not take this user's credentials over this transport.
    Outcome Register();

    /// Calls a method with string arguments and waits for its reply; Failed when the reply is an error.
    Outcome Call(std::string_view destination, std::string_view path, std::string_view interface,
                 std::string_view member, std::initializer_list<std::string_view> arguments, Reply* reply = nullptr);

    /// The reply's first value, when it is a string, or a variant that holds one.
    static std::optional<std::string> ReadString(const Reply& reply);
    /// The reply's first value, when it is a boolean, or a variant that holds one.
    static std::optional<bool> ReadBoolean(const Reply& reply);
    /// The reply's first value, when it is an unsigned 32-bit number.
    static std::optional<std::uint32_t> ReadNumber(const Reply& reply);

private:
    Outcome ConnectTo(const BusAddress& entry, int depth);
    Outcome ConnectToSocket(const BusAddress& entry);
    Outcome ConnectOverTcp(const BusAddress& entry);
    Outcome ConnectToProgram(const BusAddress& entry);
    Outcome ConnectThroughLauncher(int depth);
    /// The secret of a "nonce-tcp:" entry, read from the file at `path` as the bus library reads it.
    Outcome ReadNonce(const std::string& path, std::string& nonce) const;

    /// Waits until `descriptor` has `events`, or has been hung up on.
    Outcome WaitFor(int descriptor, short events) const;
    Outcome Send(std::string_view bytes);
    /// Reads what the bus sends into the input.
    Outcome Receive();
    Outcome ReadLine(std::string& line);

    Clock::TimePoint m_deadline;
    int m_interruption;
    Descriptor m_socket;
    std::string m_input;
    std::uint32_t m_serial = 0;
    /// The program of a "unixexec:" entry, which leads a process group of its own, or 0.
    int m_program = 0;
};

} // namespace Platform::Desktop
