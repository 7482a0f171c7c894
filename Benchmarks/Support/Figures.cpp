#include "Benchmarks/Support/Figures.h"

#include "Tests/Support/Folders.h"

#include <valgrind/callgrind.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace Benchmarks {
namespace {

constinit std::atomic<std::uint64_t> allocations = 0;
bool allTargetsMet = true;

/// Four significant digits, and counts of ten thousand and more whole.
const char* Format(double figure, bool aligned) {
    if (figure >= 10'000 && figure < 1e15)
        return aligned ? "%10.0f" : "%-8.0f";
    return aligned ? "%10.4g" : "%-8.4g";
}

void PrintFigure(std::string_view what, double figure, std::string_view unit) {
    std::printf("  %-90s ", std::string(what).c_str());
    std::printf(Format(figure, true), figure);
    std::printf(" %-6s", std::string(unit).c_str());
}

void PrintTarget(const char* relation, double target, bool met) {
    std::printf(" %s ", relation);
    std::printf(Format(target, false), target);
    std::printf(" %s\n", met ? "met" : "FALLS SHORT");
    allTargetsMet = allTargetsMet && met;
}

/// The figures say all there is to say, so the library's table of times is left out.
class QuietReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override { std::fflush(stdout); }
};

} // namespace

void AtMost(std::string_view what, double figure, double target, std::string_view unit) {
    PrintFigure(what, figure, unit);
    PrintTarget("at most ", target, figure <= target);
}

void AtLeast(std::string_view what, double figure, double target, std::string_view unit) {
    PrintFigure(what, figure, unit);
    PrintTarget("at least", target, figure >= target);
}

void Report(std::string_view what, double figure, std::string_view unit) {
    PrintFigure(what, figure, unit);
    std::printf("\n");
}

double LoadAverage() {
    double load = 0;
    return getloadavg(&load, 1) == 1 ? load : 0;
}

double ProcessorSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

namespace {

/// "2,000".
std::string Grouped(int number) {
    std::string digits = std::to_string(number);
    for (auto place = static_cast<std::ptrdiff_t>(digits.size()) - 3; place > 0; place -= 3)
        digits.insert(static_cast<std::size_t>(place), ",");
    return digits;
}

const char* CallgrindOutput() {
    static const char* const output = RUNNING_ON_VALGRIND ? std::getenv("LUMARET_CALLGRIND_OUT") : nullptr;
    return output;
}

thread_local int countingDepth = 0;
int dumps = 0;

} // namespace

bool CountingInstructions() {
    return CallgrindOutput() != nullptr;
}

void StartCounting() {
    if (countingDepth++ == 0 && CountingInstructions())
        CALLGRIND_TOGGLE_COLLECT;
}

void StopCounting() {
    if (--countingDepth == 0 && CountingInstructions())
        CALLGRIND_TOGGLE_COLLECT;
}

std::uint64_t CountedInstructions() {
    if (!CountingInstructions())
        return 0;
    CALLGRIND_DUMP_STATS;
    CALLGRIND_ZERO_STATS;
    // Each dump is a part of its own, numbered from 1, whose summary is the total of its one event.
    std::ifstream part(std::string(CallgrindOutput()) + "." + std::to_string(++dumps));
    std::string line;
    while (std::getline(part, line)) {
        if (line.starts_with("summary: "))
            return std::stoull(line.substr(9));
    }
    std::fprintf(stderr, "No count in part %d of %s\n", dumps, CallgrindOutput());
    std::abort();
}

void FlushCaches() {
    // The processor reports 32 MiB of last cache, yet after one pass over this buffer a small case still ran 10 to 30 %
    // faster than after enough of them, and some runs as fast as after none: part of its data had stayed in the caches.
    // Its time rose with the memory passed through them until about 512 MiB and stayed there with 1 GiB. What counted
    // was how much was passed, not the buffer's size (four passes of 128 MiB did as one of 512 MiB), and every 64-byte
    // line had to be touched (one line a page left the case warm); reading, writing or both made no difference.
    constexpr int passes = 4;
    constexpr std::size_t line = 64;
    static std::vector<std::uint8_t> lines(std::size_t{128} << 20);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t index = 0; index < lines.size(); index += line)
            ++lines[index];
        // Keeps the passes apart, so that the compiler cannot fold them into one.
        benchmark::ClobberMemory();
    }
}

void ReportGrowth(std::string_view what, const Sizes& sizes, double few, double many, double target) {
    const std::string prefix = std::string(what) + ", " + Grouped(sizes.Many) + " " + std::string(sizes.Items);
    Report(prefix + ", from cold caches", many, "ms");
    const std::string growth = prefix + " against " + Grouped(sizes.Few) + ", both from cold caches";
    if (target > 0)
        AtMost(growth, many / few, target);
    else
        Report(growth, many / few, "x");
}

InstructionsPerItem ReportInstructions(std::string_view what, const Sizes& sizes, const RunInstructions& few,
                                       const RunInstructions& many) {
    const std::string prefix =
        std::string(what) + ", instructions a" +
        (std::string_view("aeiou").find(sizes.Item.front()) != std::string_view::npos ? "n " : " ") +
        std::string(sizes.Item) + " of ";
    const auto report = [&](int items, const RunInstructions& counts) {
        const double later = static_cast<double>(counts.Later) / items;
        Report(prefix + Grouped(items), later, "");
        const double first = static_cast<double>(counts.First) / items;
        if (std::abs(first - later) > 0.02 * later)
            Report(prefix + Grouped(items) + ", its first run", first, "");
        return later;
    };
    const InstructionsPerItem counts{report(sizes.Few, few), report(sizes.Many, many)};
    Report(std::string(what) + ", " + Grouped(sizes.Many) + " " + std::string(sizes.Items) + " against " +
               Grouped(sizes.Few) + " in instructions",
           static_cast<double>(many.Later) / static_cast<double>(few.Later), "x");
    return counts;
}

void InstructionsAtMost(std::string_view what, const Sizes& sizes, const InstructionsPerItem& counts, double target) {
    if (!CountingInstructions())
        return;
    AtMost(std::string(what) + " of " + Grouped(sizes.Few), counts.Few, target, "");
    AtMost(std::string(what) + " of " + Grouped(sizes.Many), counts.Many, target, "");
}

std::uint64_t AllocationCount() {
    return allocations;
}

} // namespace Benchmarks

[[gnu::noinline]] void* operator new(std::size_t size) {
    Benchmarks::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(std::max<std::size_t>(size, 1)))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

int main(int argc, char** argv) {
    const Tests::TemporaryFolder settings;
    setenv("XDG_CONFIG_HOME", settings.Path().c_str(), true);

    benchmark::Initialize(&argc, argv);
    Benchmarks::QuietReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return Benchmarks::allTargetsMet ? 0 : 1;
}
