#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string_view>

/// Declares a benchmark that runs once and reports its figures with `AtMost` and `AtLeast`. Its name starts with the
/// label of the tests that cover the same code: `LUMARET_BENCHMARK(core, InflateReader) { ... }`.
#define LUMARET_BENCHMARK(label, name) LUMARET_BENCHMARK_NAMED(name, #label "/" #name)

/// Declares a benchmark of growth figures (`Benchmarks::Growth`) and of nothing else, which `Scripts/benchmark.sh` also
/// runs under callgrind to count their instructions. Its name ends in "/growth".
#define LUMARET_GROWTH(label, name) LUMARET_BENCHMARK_NAMED(name, #label "/" #name "/growth")

#define LUMARET_BENCHMARK_NAMED(name, title)                                                                           \
    static void Measure##name();                                                                                       \
    static void Run##name(benchmark::State& state) {                                                                   \
        for ([[maybe_unused]] auto once : state)                                                                       \
            Measure##name();                                                                                           \
    }                                                                                                                  \
    BENCHMARK(Run##name)->Name(title)->Iterations(1);                                                                  \
    static void Measure##name()

namespace Benchmarks {

/// Prints a figure beside its target. The program exits with 1 when any figure falls short.
void AtMost(std::string_view what, double figure, double target, std::string_view unit = "x");
void AtLeast(std::string_view what, double figure, double target, std::string_view unit = "x");

/// Prints a figure that has no target.
void Report(std::string_view what, double figure, std::string_view unit);

/// The machine's load average over the last minute, which a benchmark on a shared machine reports beside its figures.
double LoadAverage();

/// The processor time of a clock such as `CLOCK_PROCESS_CPUTIME_ID`, the time that all of the program's threads have
/// run, which a shared machine's load sways less than the wall-clock time.
double ProcessorSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID);

/// Whether the program runs under callgrind with `LUMARET_CALLGRIND_OUT` naming the file that callgrind writes
/// (`--callgrind-out-file`), and collection off at the start (`--collect-atstart=no`), as `Scripts/benchmark.sh` runs
/// it. Then growth figures count instructions rather than time them.
bool CountingInstructions();

/// Lets callgrind count what the calling thread runs between the two; calls may nest.
void StartCounting();
void StopCounting();

/// The instructions that the calling thread has run inside `Milliseconds` since the last call, as callgrind counts
/// them; 0 without callgrind.
std::uint64_t CountedInstructions();

/// The wall-clock time of one run of `work`, whose instructions callgrind counts.
template <typename Work>
double Milliseconds(Work&& work) {
    StartCounting();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    StopCounting();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

/// Passes 512 MiB through the processor's caches, sixteen times the last cache that this machine's processor reports,
/// so that what follows finds none of its data there. Takes about 40 ms.
void FlushCaches();

/// The wall-clock time of one run of `work` that starts with none of its data in the processor's caches.
template <typename Work>
double FromColdCaches(Work&& work) {
    if (!CountingInstructions())
        FlushCaches();
    return Milliseconds(work);
}

/// The least that `measure` returns in some runs, which is the run that the machine disturbed least.
template <typename Measure>
double BestOf(int runs, Measure&& measure) {
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run)
        best = std::min<double>(best, measure());
    return best;
}

/// The two sizes of a growth figure, and what their items are called: {200, 2'000, "head", "heads"}.
struct Sizes {
    int Few;
    int Many;
    std::string_view Item;
    std::string_view Items;
};

/// Instructions an item of each size, as callgrind counts them.
struct InstructionsPerItem {
    double Few = 0;
    double Many = 0;
};

/// The instructions of a case's first run, and of one after it.
struct RunInstructions {
    std::uint64_t First = 0;
    std::uint64_t Later = 0;
};

void ReportGrowth(std::string_view what, const Sizes& sizes, double few, double many, double target);
InstructionsPerItem ReportInstructions(std::string_view what, const Sizes& sizes, const RunInstructions& few,
                                       const RunInstructions& many);

/// How the cost of some work grows with its items. `prepare(count)` builds the case of `count` items and returns its
/// run, a callable that does the work once, times it with `FromColdCaches` (what it does outside that is neither timed
/// nor counted), returns the milliseconds and leaves the case ready to run again.
///
/// A timed run prints the big case's time, and its growth over the small one with both from cold caches, which is
/// the figure that `target` holds (none where it is 0). Under callgrind (`CountingInstructions`) it prints instead the
/// instructions an item of both sizes and their growth, each counted in one run after a first one, and returns them for
/// targets of their own. Where the first run of a size took more than 2 % more or less, that is printed too: a first
/// run may fill what later runs find ready.
template <typename Prepare>
InstructionsPerItem Growth(std::string_view what, const Sizes& sizes, Prepare&& prepare, double target, int runs = 7) {
    if (CountingInstructions()) {
        const auto count = [&](int items) {
            auto run = prepare(items);
            CountedInstructions();
            RunInstructions counts;
            run();
            counts.First = CountedInstructions();
            run();
            counts.Later = CountedInstructions();
            return counts;
        };
        const RunInstructions few = count(sizes.Few);
        return ReportInstructions(what, sizes, few, count(sizes.Many));
    }
    const auto time = [&](int items) {
        auto run = prepare(items);
        return BestOf(runs, run);
    };
    const double many = time(sizes.Many);
    ReportGrowth(what, sizes, time(sizes.Few), many, target);
    return {};
}

/// Holds the instructions an item of both sizes to `target`, as "`what` of 200"; only a run under callgrind has them.
void InstructionsAtMost(std::string_view what, const Sizes& sizes, const InstructionsPerItem& counts, double target);

/// How often any thread has called `operator new` so far.
std::uint64_t AllocationCount();

} // namespace Benchmarks
