#include "Core/Log.h"

#include "Platform/System/Clock.h"
#include "Platform/System/CurrentThread.h"
#include "Platform/System/FileHandle.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

namespace Core {

namespace {

constexpr std::uint32_t FloodWindowMilliseconds = 30;
constexpr std::uint32_t FloodLineLimit = 30;
/// How often at most lines that are not flushed look whether the file still has a name.
constexpr std::uint32_t NameCheckMilliseconds = 100;
/// How long a line waits at most for a reader of a pipe that has stopped reading. Every thread writes to the log, the
/// one that draws the windows too.
constexpr std::chrono::milliseconds ReaderWaitLimit{100};
constexpr std::string_view StandardError = "-";

std::string DescribeError(int error) {
    return std::error_code(error, std::generic_category()).message();
}

/// Standard error may be a pipe whose reader has stopped reading too, and this is said with the log's lock held.
void SayOnStandardError(const std::string& text) {
    Platform::PipeWriter writer = Platform::PipeWriter::Of(stderr);
    if (!writer.IsOpen()) {
        std::fputs(text.c_str(), stderr);
        return;
    }
    Platform::CurrentThread::WithoutBrokenPipeSignal([&] { writer.Write(text, ReaderWaitLimit); });
}

void ReportUnwritable(const std::string& path, const std::string& reason) {
    SayOnStandardError("The log " + path + " cannot be written: " + reason + ". Its lines are lost.\n");
}

String DroppedNotice(std::uint32_t count) {
    return Format("[>-< {0} log lines dropped while the log was not read]", count);
}

struct LogState {
    std::atomic<Log::Sink*> Sink = nullptr;
    std::atomic<std::FILE*> File = nullptr; ///< Changed and written to under `Lock`.

    std::mutex Lock;
    String Path; ///< Of the open file, "-" for standard error; a `String`, whose empty value is a constant.
    Platform::StreamKind Kind = Platform::StreamKind::Other;
    bool HasFailed = false; ///< Whether the user has been told that the file takes no more lines.
    bool IsStandardError = false;
    Platform::PipeWriter Pipe;      ///< Writes the lines of a pipe or a socket in place of `File`.
    std::uint32_t DroppedLines = 0; ///< Since the pipe's reader last took a line.
    bool HasReportedStall = false;
    bool IsMidLine = false; ///< Whether the pipe's reader got only a part of the last line.
    std::uint32_t WindowStart = 0;
    std::uint32_t FloodCount = 0;
    std::uint32_t LastNameCheck = 0;

    void ReplaceFile(std::FILE* file, String path) {
        const std::scoped_lock lock(Lock);
        if (DroppedLines > 0)
            WriteDroppedNotice();
        Pipe = {};
        if (std::FILE* previous = File.exchange(file); previous && previous != stderr) {
            if (!Transfer([previous] { return std::fclose(previous) == 0; }))
                ReportFailure();
        }
        Path = std::move(path);
        Kind = file ? Platform::KindOf(file) : Platform::StreamKind::Other;
        HasFailed = false;
        IsStandardError = file && (file == stderr || Platform::IsSameFile(file, stderr));
        if (Kind == Platform::StreamKind::Pipe)
            Pipe = Platform::PipeWriter::Of(file);
        DroppedLines = 0;
        HasReportedStall = false;
        IsMidLine = false;
        FloodCount = 0;
        LastNameCheck = Platform::Clock::TickCount();
    }

    void WriteToFile(const String& line, bool flush, std::uint32_t now) {
        const std::string bytes = (line + "\r\n").ToUtf8();
        if (Pipe.IsOpen())
            return WriteToPipe(bytes);
        const bool written =
            Transfer([&] { return std::fputs(bytes.c_str(), File) >= 0 && (!flush || std::fflush(File) == 0); });
        if (!written || HasLostItsName(flush, now))
            ReportFailure();
    }

    /// A pipe whose reader has left is a file that takes no more lines, and must not end the program.
    bool Transfer(const std::function<bool()>& transfer) const {
        if (Kind != Platform::StreamKind::Pipe)
            return transfer();
        bool transferred = false;
        Platform::CurrentThread::WithoutBrokenPipeSignal([&] { transferred = transfer(); });
        return transferred;
    }

    /// A reader that has stopped reading must hold no writer for long: a line that it takes no room for within a short
    /// time is dropped, and so is every next one that does not go at once, until it reads again. It then finds their
    /// count in place of them, and the user has been told once on standard error, where that is not the same pipe.
    void WriteToPipe(const std::string& bytes) {
        if ((DroppedLines == 0 || WriteDroppedNotice()) && WriteWhole(bytes, ReaderWaitLimit))
            return;
        if (errno != EAGAIN)
            return ReportFailure();
        ++DroppedLines;
        if (!HasReportedStall && !IsStandardError) {
            HasReportedStall = true;
            SayOnStandardError("The log " + Path.ToUtf8() + " is not being read. Its lines are dropped until it is.\n");
        }
    }

    bool WriteDroppedNotice() {
        const std::string notice = (IsMidLine ? "\r\n" : "") + (DroppedNotice(DroppedLines) + "\r\n").ToUtf8();
        if (!WriteWhole(notice, std::chrono::milliseconds::zero()))
            return false;
        DroppedLines = 0;
        return true;
    }

    bool WriteWhole(const std::string& bytes, std::chrono::milliseconds limit) {
        std::size_t written = 0;
        Transfer([&] {
            written = Pipe.Write(bytes, limit);
            return true;
        });
        if (written > 0)
            IsMidLine = written < bytes.size();
        return written == bytes.size();
    }

    /// The lines of a file whose folder was deleted are written without an error, and read by nobody. Lines that are
    /// not flushed come many at a time and cost little each, so they look only every so often.
    bool HasLostItsName(bool flush, std::uint32_t now) {
        if (HasFailed || Kind != Platform::StreamKind::File || (!flush && now - LastNameCheck < NameCheckMilliseconds))
            return false;
        LastNameCheck = now;
        return Platform::HasLostItsName(File);
    }

    /// A full disk, a removed folder or a reader that left must not end the program, nor keep silent that its lines
    /// are lost.
    void ReportFailure() {
        const std::string path = Path.ToUtf8();
        if (HasFailed || path == StandardError)
            return;
        HasFailed = true;
        ReportUnwritable(path, DescribeError(errno));
    }
};

constinit LogState logState;

/// A message's own line break at its end, as in a driver's text, would leave an empty line after it.
String WithoutFinalLineBreak(const String& message) {
    const std::u16string_view text = message.View();
    if (!text.ends_with(u'\n') && !text.ends_with(u'\r'))
        return message;
    const std::size_t last = text.find_last_not_of(u"\r\n");
    return last == std::u16string_view::npos ? String("") : message.Substring(0, last);
}

String FormatLogLine(Log::Level level, const String& source, const String& message) {
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);

    const char mark = level == Log::Level::Information ? 'i' : level == Log::Level::Error ? 'E' : ' ';
    const String date = String::FromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const String time = Format("{0}:{1}:{2}", String::FromInt(local.tm_hour, 2), String::FromInt(local.tm_min, 2),
                               String::FromInt(local.tm_sec, 2));
    return Format("[{0} {1} {2}] ", mark, date, time) + source + " : " + WithoutFinalLineBreak(message);
}

} // namespace

void Log::Write(Level level, const String& source, const String& message) {
    if (Sink* sink = logState.Sink)
        return sink->Write(level, source, message);

    const std::scoped_lock lock(logState.Lock);
    if (!logState.File)
        return;
    const std::uint32_t now = Platform::Clock::TickCount();
    if (now - logState.WindowStart >= FloodWindowMilliseconds) {
        logState.WindowStart = now;
        logState.FloodCount = 0;
    }

    const std::uint32_t linesBefore = level == Level::Notice ? 0 : logState.FloodCount++;
    if (linesBefore < FloodLineLimit)
        logState.WriteToFile(FormatLogLine(level, source, message), level != Level::Verbose, now);
    else if (linesBefore == FloodLineLimit)
        logState.WriteToFile("[>-< Log output prevented by flood protection]", true, now);
}

bool Log::Open(const String& path) {
    const std::string name = path.ToUtf8();
    std::FILE* file = name == StandardError ? stderr : Platform::OpenToAppend(name);
    if (file)
        logState.ReplaceFile(file, path);
    return file != nullptr;
}

void Log::OpenFromEnvironment() {
    // An empty value, as in "LUMARET_LOG= lumaret", names no file.
    const char* path = std::getenv("LUMARET_LOG");
    if (!path || !*path || Open(String::FromUtf8(path)))
        return;
    const int error = errno;
    std::error_code ignored;
    const bool isUnreadPipe = error == ENXIO && std::filesystem::is_fifo(path, ignored);
    ReportUnwritable(path, isUnreadPipe ? "nobody reads that pipe" : DescribeError(error));
}

void Log::SetSink(Sink* sink) {
    logState.Sink = sink;
}

void Log::Close() {
    SetSink(nullptr);
    logState.ReplaceFile(nullptr, {});
}

bool Log::IsEnabled() {
    return logState.Sink || logState.File;
}

String Log::FunctionName(const std::source_location& location) {
    // An unnamed namespace is no part of a name; each compiler writes it in its own way.
    std::string signature = location.function_name();
    for (const std::string_view unnamed : {"{anonymous}::", "(anonymous namespace)::"}) {
        for (auto found = signature.find(unnamed); found != std::string::npos; found = signature.find(unnamed, found))
            signature.erase(found, unnamed.size());
    }

    // The compiler gives a whole signature. The name ends at the first parameter list outside template arguments, and
    // starts after the last space before that. A lambda's name is thus that of the function around it.
    std::string name;
    int depth = 0;
    for (const char character : signature) {
        if (character == '(' && depth == 0)
            break;
        if (character == '<' || character == '>')
            depth += character == '<' ? 1 : -1;
        else if (character == ' ' && depth == 0)
            name.clear();
        else if (depth == 0)
            name += character;
    }
    return String::FromUtf8(name);
}

} // namespace Core
