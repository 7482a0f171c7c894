#pragma once

#include "Core/Vocabulary.h"

#include <concepts>
#include <cstdint>
#include <source_location>

namespace Core {

/// The diagnostic log, which is off until it is opened. Any thread may write, with any lock held:
///
///     Log::Error("Failed to connect to {0}:{1}", host, port);
///
/// The line names the function that wrote it. A flood guard lets 30 lines through in 30 ms.
class Log {
public:
    enum class Level : std::uint32_t {
        Information = 0,
        Notice = 1,  ///< Passes the flood guard.
        Verbose = 2, ///< Not flushed at once.
        Error = 5,
    };

    /// Takes all lines in place of the file: on the writer's thread, with no lock held and no flood guard.
    class Sink {
    public:
        virtual void Write(Level level, const String& source, const String& message) = 0;

    protected:
        ~Sink() = default;
    };

    /// A pattern for `Format` that knows where it was written.
    struct Pattern {
        template <std::convertible_to<String> Source>
        Pattern(const Source& text, std::source_location location = std::source_location::current())
            : Text(IsEnabled() ? String(text) : String()), Location(location) {}

        String Text;
        std::source_location Location;
    };

    static void Information(const Pattern& pattern, const Types::FormatArgument auto&... arguments) {
        WriteFormatted(Level::Information, pattern, arguments...);
    }
    static void Notice(const Pattern& pattern, const Types::FormatArgument auto&... arguments) {
        WriteFormatted(Level::Notice, pattern, arguments...);
    }
    static void Verbose(const Pattern& pattern, const Types::FormatArgument auto&... arguments) {
        WriteFormatted(Level::Verbose, pattern, arguments...);
    }
    static void Error(const Pattern& pattern, const Types::FormatArgument auto&... arguments) {
        WriteFormatted(Level::Error, pattern, arguments...);
    }

    /// `source` is by convention a function's full name, as in "Core::Networking::TCPSocket::Connect".
    static void Write(Level level, const String& source, const String& message);

    /// Switches the log on and appends to the file at `path`; "-" is the standard error stream. A pipe that nobody
    /// reads is not opened. When the file takes no more lines, as on a full disk or when a pipe's reader has left, or
    /// is deleted, standard error says so once, and the program goes on without them.
    static bool Open(const String& path);

    /// Opens the file that the environment variable LUMARET_LOG names, if it names one: an empty value names none.
    static void OpenFromEnvironment();

    /// Sends the lines to `sink`, which switches the log on, or with null back to the file if one is open. The sink
    /// must outlive every thread that may be writing.
    static void SetSink(Sink* sink);

    /// Switches the log off, and lets go of its file and sink.
    static void Close();

    static bool IsEnabled();

private:
    static void WriteFormatted(Level level, const Pattern& pattern, const auto&... arguments) {
        if (pattern.Text.IsNotNull())
            Write(level, FunctionName(pattern.Location), Format(pattern.Text, arguments...));
    }

    static String FunctionName(const std::source_location& location);
};

} // namespace Core
