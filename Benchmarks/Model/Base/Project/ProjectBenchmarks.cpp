/*
 * Measures what opening, closing and holding a saved show costs. A generated show is written to a
 * temporary file, which the timings then open again and again. Opening is compared with zlib
 * inflating the same file, so the limit depends less on the speed of the machine. Memory is
 * measured in a second process: the benchmark starts its own program again with two environment
 * variables set, and that copy loads the show, runs it and writes its peak to a file for the first
 * process to read.
 */
#include "Benchmarks/Support/Figures.h"
#include "Communication/Base/Manager.h"
#include "Core/IO/BlockTree.h"
#include "Core/IO/File.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/BigShow.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/OutsideTools.h"

#include <zlib.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Model::Base {
namespace {

using namespace std::chrono_literals;

constexpr int Runs = 5;
constexpr double Mebibyte = 1024 * 1024;

/// Set in the copy of this program that measures the memory of the big show: the file to load, and where the peak
/// goes.
constexpr const char* ShowFileVariable = "LUMARET_BENCHMARK_SHOW";
constexpr const char* PeakFileVariable = "LUMARET_BENCHMARK_PEAK";

/// A show in a file of its own.
class StoredShow {
public:
    explicit StoredShow(std::size_t headCount) {
        // The project lives only until the end of the constructor. After that the show exists only
        // as its file, and each opening starts from there.
        const auto project = Tests::CreateRiggedShow(headCount);
        ProjectSerializationContext context;
        if (!Project::WriteFile(*project, context, Path()))
            std::abort();
    }

    String Path() const { return Tests::PathString(m_folder.Path() / "Show.qvp"); }

    /// Milliseconds to open it from cold caches, as the run of a growth figure; its closing is not timed.
    double MeasureColdOpening() const {
        // Declared outside the timed work, so that the project is destroyed after the clock has
        // stopped.
        std::unique_ptr<Project> project;
        return Benchmarks::FromColdCaches([&] { project = Open(); });
    }

    /// Milliseconds to open it, and to close it again.
    std::pair<double, double> Measure() const {
        std::unique_ptr<Project> project;
        const double open = Benchmarks::Milliseconds([&] { project = Open(); });
        const double close = Benchmarks::Milliseconds([&] { project.reset(); });
        return {open, close};
    }

    /// Milliseconds that zlib alone takes to inflate the compressed part of the file.
    double MeasureInflate() const {
        const auto bytes = Core::IO::File(Path()).ReadAll();
        Core::IO::MemoryStreamReader reader(*bytes);
        // Steps over what stands before the compressed part, in the order in which it is stored: a
        // number, a block tree, a flag and a number, a string and a flag. A change to this part of
        // the file format has to be followed here, or inflating starts at the wrong byte and
        // aborts.
        reader.Skip(sizeof(std::uint32_t));
        (void)Core::IO::BlockTree::Read(reader);
        reader.Skip(sizeof(bool) + sizeof(std::uint32_t));
        (void)reader.ReadString();
        reader.Skip(sizeof(bool));
        const std::size_t start = reader.GetPosition();

        // Each round writes over the same 64 KiB, as only the time counts and the output is not
        // kept.
        std::vector<Bytef> chunk(1 << 16);
        return Benchmarks::BestOf(Runs, [&] {
            return Benchmarks::Milliseconds([&] {
                // The zeroed fields make zlib use its own allocation functions, and have to be set
                // before inflateInit.
                z_stream zlib{};
                inflateInit(&zlib);
                // The cast is for zlib's interface, whose input pointer may not be const; inflate
                // only reads from it.
                zlib.next_in = const_cast<Bytef*>(bytes->data() + start);
                zlib.avail_in = static_cast<uInt>(bytes->size() - start);
                int result = Z_OK;
                // Goes on while zlib makes progress. A stream that is cut short ends with an error
                // instead of Z_STREAM_END, and so aborts below rather than giving too short a
                // time.
                while (result == Z_OK) {
                    zlib.next_out = chunk.data();
                    zlib.avail_out = static_cast<uInt>(chunk.size());
                    result = inflate(&zlib, Z_NO_FLUSH);
                }
                inflateEnd(&zlib);
                if (result != Z_STREAM_END)
                    std::abort();
            });
        });
    }

private:
    std::unique_ptr<Project> Open() const {
        ProjectDeserializationContext context;
        auto project = Project::Open(context, Path());
        if (!project)
            std::abort();
        return project;
    }

    Tests::TemporaryFolder m_folder;
};

/// The least times of some runs.
std::pair<double, double> BestTimes(const StoredShow& show) {
    // Both start at infinity, so the first run always replaces them. The two minima are taken
    // apart and may come from different runs.
    double open = std::numeric_limits<double>::infinity(), close = open;
    for (int run = 0; run < Runs; ++run) {
        const auto [opened, closed] = show.Measure();
        open = std::min(open, opened);
        close = std::min(close, closed);
    }
    return {open, close};
}

// Reads the highest resident memory that the kernel has noted for this process, given in units of
// 1,024 bytes: a value of 2,048 there gives 2,097,152. Without that entry the result is 0.
std::size_t PeakMemory() {
    std::ifstream status("/proc/self/status");
    std::size_t kibibytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:")
            status >> kibibytes;
    }
    return kibibytes * 1024;
}

/// In the copy of this program: opens the show, and lets it run for a while as it would without a view, with the
/// communication and the mechanics started.
void RunStoredShow(const char* path, const char* peakPath) {
    Tests::EnterPrivateNetwork();
    const auto communication = Communication::Base::Manager::Create();
    RealTime::Manager realTime;
    // The services have to be in place before the project is opened.
    const ServicesScope services({.CommunicationManager = communication.get(), .RealTimeManager = &realTime});
    ProjectDeserializationContext context;
    auto project = Project::Open(context, String(path));
    // The exit code tells the waiting process that the show did not load or run.
    if (!project || !realTime.Start())
        std::exit(1);
    std::this_thread::sleep_for(3s);
    project.reset();
    // Closing the project first does not lower the figure, as it is a high-water mark. The
    // temporary stream is closed at the end of the statement, so the file is complete before the
    // process ends.
    std::ofstream(peakPath) << PeakMemory();
}

} // namespace

LUMARET_GROWTH(document, OpenShowGrowth) {
    const auto prepare = [](int heads) {
        return [show = std::make_shared<StoredShow>(heads)] { return show->MeasureColdOpening(); };
    };
    Benchmarks::Growth(
        "opening a show",
        {static_cast<int>(Tests::SmallShowHeads), static_cast<int>(Tests::BigShowHeads), "head", "heads"}, prepare, 12,
        Runs);
}

LUMARET_BENCHMARK(document, OpenBigShow) {
    const StoredShow big(Tests::BigShowHeads);
    const auto [bigOpen, bigClose] = BestTimes(big);
    const double inflate = big.MeasureInflate();
    Benchmarks::Report("opening the big show", bigOpen, "ms");
    Benchmarks::Report("zlib alone inflating its file", inflate, "ms");
    // If zlib needs 20 ms for the file, opening it may take 300 ms.
    Benchmarks::AtMost("opening the big show, against zlib alone inflating its file", bigOpen / inflate, 15);
    Benchmarks::AtMost("closing the big show, against opening it", bigClose / bigOpen, 1);
}

LUMARET_BENCHMARK(document, BigShowMemory) {
    // With the variable set, this is the copy: it does the measuring and returns before it could
    // start another copy.
    if (const char* path = std::getenv(ShowFileVariable))
        return RunStoredShow(path, std::getenv(PeakFileVariable));

    // A copy of this program of its own, so that the peak is only that of the show.
    const StoredShow big(Tests::BigShowHeads);
    const Tests::TemporaryFolder folder;
    const std::string peakPath = folder.Path() / "peak";
    const std::string showPath = big.Path().ToUtf8();
    std::vector<std::string> settings = {std::string(ShowFileVariable) + "=" + showPath,
                                         std::string(PeakFileVariable) + "=" + peakPath};
    std::vector<char*> environment;
    // The environment holds pointers into these strings, so `settings` must not change or go away
    // before the copy has been started.
    for (auto& setting : settings)
        environment.push_back(setting.data());
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.push_back(*variable);
    // The list has to end with a null pointer, as posix_spawn gets no length.
    environment.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    // Keeps the copy to this one benchmark, so that no other adds to its peak.
    std::string filter = "--benchmark_filter=document/BigShowMemory";
    char* const arguments[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    // Stays at -1 if the copy cannot be started, which does not count as a normal exit, so the
    // check below fails.
    int status = -1;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Keeps the output of the copy out of the results of this process.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&child, program.c_str(), &files, nullptr, arguments, environment.data()) == 0)
        waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&files);
    // Stays 0 if the copy wrote no file. That would meet the memory limit, which is why the exit
    // status is checked as well.
    std::size_t peak = 0;
    std::ifstream(peakPath) >> peak;
    Benchmarks::AtLeast("the big show ran without a view", WIFEXITED(status) && WEXITSTATUS(status) == 0, 1, "");
    Benchmarks::AtMost("peak memory of the big show, loaded and running without a view",
                       static_cast<double>(peak) / Mebibyte, 1024, "MiB");
}

} // namespace Model::Base
