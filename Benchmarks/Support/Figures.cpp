#include "Benchmarks/Support/Figures.h"

#include "Tests/Support/Folders.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Benchmarks {
namespace {

constinit std::atomic<std::uint64_t> allocations = 0;
bool allTargetsMet = true;

void PrintFigure(std::string_view what, double figure, std::string_view unit) {
    std::printf("  %-78s %10.4g %-6s", std::string(what).c_str(), figure, std::string(unit).c_str());
}

void PrintTarget(const char* relation, double target, bool met) {
    std::printf(" %s %-8.4g %s\n", relation, target, met ? "met" : "FALLS SHORT");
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
