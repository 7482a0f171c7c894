/*
 * Covers what reaches the log and how the program fares when the log cannot be written. Apart from
 * the last, the tests name the log in an environment variable, open it, write lines and compare
 * the file, the pipe or the captured standard error. The log is shared by the whole process, so
 * each test that opens it also closes it. The later tests use pipes whose reader is absent, leaves
 * or stops reading, where a plain open or write could wait or end the process.
 */
#include "Core/Log.h"

#include "Tests/Support/Eventually.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/SteppedClock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace Core {

struct Desk {
    // The return type brings angle brackets, a comma and a space into the full signature, and none
    // of them may get into the source Core::Desk::Connect.
    static std::pair<int, int> Connect(const String& host, int port) {
        Log::Error("Failed to connect to {0}:{1}", host, port);
        return {};
    }

    template <typename Host>
    static void Retry(const Host& host) {
        // A generic lambda in a function template: the line must still name Core::Desk::Retry,
        // without template arguments or lambda.
        const auto again = [&](const auto& port) { Log::Error("Retrying {0}:{1}", host, port); };
        again(4810);
    }
};

namespace {

void Reconnect() {
    [] { Log::Notice("Reconnecting"); }();
    Log::Notice("Reconnected");
}

using testing::ElementsAre;
using testing::EndsWith;
using testing::MatchesRegex;

class LogFile : public testing::Test {
protected:
    LogFile() {
        setenv("LUMARET_LOG", m_path.c_str(), true);
        Log::OpenFromEnvironment();
    }
    // Runs before the members are destroyed, so the log is closed by the time its folder goes.
    ~LogFile() override { Log::Close(); }

    // std::getline removes only the line feed, so the carriage return stays and the expected lines
    // end in it. Most callers have the log still open, so a line not yet written out would be
    // missing.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream file(m_path);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    Tests::SteppedClock m_clock;
    Tests::TemporaryFolder m_folder;
    // Built from m_folder and used by the constructor, so it must be declared after the one and be
    // a member like it.
    std::filesystem::path m_path = m_folder.Path() / "Log.txt";
};

TEST_F(LogFile, ALineHasItsLevelTimeAndSource) {
    Desk::Connect(u"scène", 4810);
    Log::Close();
    // The log is closed by now, so this line must leave no trace in the file.
    Log::Error("Too late");
    EXPECT_THAT(Lines(), ElementsAre(MatchesRegex("\\[E [0-9]{4}(-[0-9]{2}){2} [0-9]{2}(:[0-9]{2}){2}\\] "
                                                  "Core::Desk::Connect : Failed to connect to scène:4810\r")));
}

TEST_F(LogFile, ASourceIsTheWritingFunctionWithNeitherUnnamedNamespaceNorLambda) {
    Desk::Retry(String("desk"));
    Reconnect();
    EXPECT_THAT(Lines(), ElementsAre(EndsWith("] Core::Desk::Retry : Retrying desk:4810\r"),
                                     EndsWith("] Core::Reconnect : Reconnecting\r"),
                                     EndsWith("] Core::Reconnect : Reconnected\r")));
}

TEST_F(LogFile, AMessageEndingInALineBreakMakesNoEmptyLine) {
    // A line break at the end of a message is dropped before the log adds its own. A message of
    // nothing else still makes a line with level and source.
    Log::Information("Probe thread (7) stopped\n");
    Log::Information("Driver says\r\n");
    Log::Information("\n");
    EXPECT_THAT(Lines(), ElementsAre(EndsWith(" : Probe thread (7) stopped\r"), EndsWith(" : Driver says\r"),
                                     EndsWith(" : \r")));
}

TEST_F(LogFile, AFloodIsCutShortForOneWindow) {
    for (int line = 0; line < 40; ++line)
        Log::Error("Line {0}", line);
    Log::Notice("Passes");
    // The window lasts 30 ms: at 29 a line is still dropped, and one millisecond more opens the
    // next window.
    m_clock.Step(std::chrono::milliseconds(29));
    Log::Information("Dropped");
    m_clock.Step(std::chrono::milliseconds(1));
    Log::Information("Next window");

    const std::vector<std::string> lines = Lines();
    // 30 lines, the remark, the notice and the line of the next window make 33. The check must
    // stop the test on fewer, since an iterator is then moved by 29.
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_THAT(std::vector(lines.begin() + 29, lines.end()),
                ElementsAre(EndsWith("Line 29\r"), "[>-< Log output prevented by flood protection]\r",
                            MatchesRegex("\\[  2.*Passes\r"), MatchesRegex("\\[i 2.*Next window\r")));
}

TEST_F(LogFile, ASinkTakesEveryLine) {
    struct Counter final : Log::Sink {
        void Write(Log::Level, const String&, const String&) override { ++Count; }
        int Count = 0;
    } sink;
    Log::SetSink(&sink);
    for (int line = 0; line < 40; ++line)
        Log::Error("Line");
    // The sink gets all 40, ten more than one window lets into the file, and the file gets none.
    EXPECT_EQ(sink.Count, 40);
    EXPECT_TRUE(Lines().empty());
}

TEST(UnwritableLog, IsReportedOnceAndTheProgramGoesOn) {
    const Tests::TemporaryFolder folder;
    const std::string removedFolder = (folder.Path() / "Removed" / "Log.txt").string();
    // The first path can be opened but takes no bytes; the second cannot be opened at all. Either
    // way one report must stand for all 41 lines.
    for (const auto& [path, reason] : {std::pair<std::string, std::string>{"/dev/full", "No space left on device"},
                                       {removedFolder, "No such file or directory"}}) {
        setenv("LUMARET_LOG", path.c_str(), true);
        testing::internal::CaptureStderr();
        Log::OpenFromEnvironment();
        for (int line = 0; line < 40; ++line)
            Log::Error("Line {0}", line);
        Log::Notice("Still running");
        Log::Close();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The log " + path + " cannot be written: " + reason + ". Its lines are lost.\n");
    }
}

TEST(UnwritableLog, WhoseFolderIsRemovedWhileItRunsIsReportedOnceByLinesFlushedOrNot) {
    Tests::SteppedClock clock;
    const auto flushed = [](int line) { Log::Error("Line {0}", line); };
    const auto notFlushed = [&](int line) {
        // At ten milliseconds a line, few lines fall into each window of 30 ms, so the flood
        // protection does not hold them back.
        clock.Step(std::chrono::milliseconds(10));
        Log::Verbose("Packet {0} dropped", line);
    };
    for (const std::function<void(int)>& write : {std::function<void(int)>(flushed), {notFlushed}}) {
        const Tests::TemporaryFolder folder;
        const std::filesystem::path removed = folder.Path() / "Removed";
        std::filesystem::create_directory(removed);
        const std::string path = (removed / "Log.txt").string();
        setenv("LUMARET_LOG", path.c_str(), true);
        testing::internal::CaptureStderr();
        Log::OpenFromEnvironment();
        Log::Notice("Written");
        // Linux lets a process go on writing to a file whose name is gone, so no write fails and
        // the loss has to be noticed in another way.
        std::filesystem::remove_all(removed);
        for (int line = 0; line < 40; ++line)
            write(line);
        // Read before the log is closed, so the report must have come while lines were still being
        // written.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The log " + path + " cannot be written: No such file or directory. Its lines are lost.\n");
        Log::Close();
    }
}

TEST(UnwritableLog, AnEmptyNameIsNoLog) {
    setenv("LUMARET_LOG", "", true);
    testing::internal::CaptureStderr();
    Log::OpenFromEnvironment();
    EXPECT_FALSE(Log::IsEnabled());
    Log::Close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

class LogPipe : public testing::Test {
protected:
    LogPipe() { EXPECT_EQ(mkfifo(m_path.c_str(), S_IRUSR | S_IWUSR), 0); }
    ~LogPipe() override { Log::Close(); }

    std::string Expected(const std::string& reason) const {
        return "The log " + m_path + " cannot be written: " + reason + ". Its lines are lost.\n";
    }

    Tests::TemporaryFolder m_folder;
    const std::string m_path = (m_folder.Path() / "Log").string();
};

TEST_F(LogPipe, ThatNobodyReadsIsReportedAtOnce) {
    setenv("LUMARET_LOG", m_path.c_str(), true);
    testing::internal::CaptureStderr();
    std::atomic<bool> opened = false;
    // Opening a pipe for writing normally waits for a reader. On a thread of its own, a log that
    // waits fails the test after ten seconds instead of hanging it.
    std::thread open([&] {
        Log::OpenFromEnvironment();
        opened = true;
    });
    const bool returned = Tests::Eventually([&] { return opened.load(); }, std::chrono::seconds(10));
    if (!returned)
        close(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC)); // lets the open that waits return
    open.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(Log::IsEnabled());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Expected("nobody reads that pipe"));
}

TEST_F(LogPipe, WhoseReaderLeavesIsReportedOnceAndTheProgramGoesOn) {
    // With O_NONBLOCK a pipe opens for reading although nobody writes yet. It must be open before
    // the log is, or the log would find a pipe without a reader.
    const int reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    setenv("LUMARET_LOG", m_path.c_str(), true);
    testing::internal::CaptureStderr();
    Log::OpenFromEnvironment();
    Log::Notice("Read");
    char bytes[200] = {};
    // The read does not wait, so the line must be in the pipe by the time Notice returns.
    const ssize_t count = read(reader, bytes, sizeof bytes);
    // A failed read gives -1, which would turn into a huge length if it were not raised to 0.
    EXPECT_THAT(std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), EndsWith(" : Read\r\n"));
    close(reader);

    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process, so
    // getting past these lines is part of the test.
    for (int line = 0; line < 40; ++line)
        Log::Error("Line {0}", line);
    Log::Verbose("Not flushed");
    Log::Close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Expected("Broken pipe"));
}

/// A reader that has stopped reading, with the pipe full.
void Fill(int writer) {
    // A full pipe then shows as a failed write and not as a wait. POSIX keeps writes of up to 512
    // bytes whole, so no block goes in by halves.
    fcntl(writer, F_SETFL, O_NONBLOCK);
    const std::string block(512, 'x');
    while (write(writer, block.data(), block.size()) > 0) {
    }
    // Clears O_NONBLOCK, also on a descriptor that was opened with it, so that a plain write to
    // the full pipe waits.
    fcntl(writer, F_SETFL, 0);
}

/// Everything that the reader can take at once.
std::string ReadWhatWaits(int reader) {
    std::string bytes;
    char block[4096];
    // The reader must have O_NONBLOCK. Without it, the read after the last byte would wait for as
    // long as a writer is open.
    for (ssize_t count; (count = read(reader, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(count));
    return bytes;
}

TEST(StalledLog, HoldsNoWriterForLongAndCountsTheLinesThatItDropsInTheirPlace) {
    using namespace std::chrono;
    enum class Case { NamedPipe, StandardError, NamedPipeAndStandardError };
    // The log is a full pipe opened by name, then the same kind of pipe as standard error, then a
    // pipe by name while standard error, where the complaint would go, is a second full pipe.
    for (const Case kind : {Case::NamedPipe, Case::StandardError, Case::NamedPipeAndStandardError}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool isStandardError = kind == Case::StandardError;
        const Tests::TemporaryFolder folder;
        const std::string path = (folder.Path() / "Log").string();
        ASSERT_EQ(mkfifo(path.c_str(), S_IRUSR | S_IWUSR), 0);
        // The reader comes first, since opening the other end would wait without one.
        const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        ASSERT_GE(writer, 0);
        Fill(writer);
        int other[2] = {-1, -1};
        ASSERT_EQ(pipe2(other, O_CLOEXEC | O_NONBLOCK), 0);
        Fill(other[1]);

        testing::internal::CaptureStderr();
        // Keeps the capture within reach while descriptor 2 points to a pipe. It is put back
        // before the captured text is read.
        const int capture = dup(STDERR_FILENO);
        if (isStandardError) {
            // As `lumaret 2>&1 | reader` starts it: the description of the pipe is shared, and waits.
            dup2(writer, STDERR_FILENO);
            Log::Open("-");
        } else {
            if (kind == Case::NamedPipeAndStandardError)
                dup2(other[1], STDERR_FILENO);
            Log::Open(String::FromUtf8(path));
        }

        std::atomic<bool> written = false;
        std::thread writing([&] {
            // Notices pass the flood protection, so each of the 50 counts as dropped because of
            // the pipe.
            for (int line = 0; line < 50; ++line)
                Log::Notice("Line {0}", line);
            written = true;
        });
        const auto start = steady_clock::now();
        const bool returned = Tests::Eventually([&] { return written.load(); }, seconds(10));
        const auto took = steady_clock::now() - start;
        while (!written) { // lets a writer that waits for the readers go on
            ReadWhatWaits(reader);
            ReadWhatWaits(other[0]);
        }
        writing.join();
        EXPECT_TRUE(returned);
        EXPECT_LT(took, seconds(3)); // a tenth of a second for the first line, no wait for the others
        // The flag belongs to the open pipe, which standard error shares with writer in the second
        // case. A log that set it would change how others write there.
        EXPECT_EQ(fcntl(writer, F_GETFL) & O_NONBLOCK, 0);

        // Only the filling may come out, so no part of a line has got into the full pipe. This
        // read also makes room for the next line.
        const std::string stalled = ReadWhatWaits(reader);
        EXPECT_EQ(stalled.find_first_not_of('x'), std::string::npos);
        Log::Notice("Read again");
        // The count comes before the first line that gets through, in the place of the missing
        // ones.
        EXPECT_THAT(ReadWhatWaits(reader), MatchesRegex("\\[>-< 50 log lines dropped while the log was not read\\]\r\n"
                                                        "\\[  [-0-9: ]*\\] [^ ]* : Read again\r\n"));
        Log::Close();
        dup2(capture, STDERR_FILENO);
        close(capture);
        close(writer);
        close(reader);
        close(other[0]);
        close(other[1]);
        // Only in the first case does the report reach the capture. In the others standard error
        // was a pipe, so the capture stays empty.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  kind == Case::NamedPipe
                      ? "The log " + path + " is not being read. Its lines are dropped until it is.\n"
                      : "");
    }
}

} // namespace
} // namespace Core
