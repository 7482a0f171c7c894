#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string_view>

/// Declares a benchmark that runs once and reports its figures with `AtMost` and `AtLeast`. Its name starts with the
/// label of the tests that cover the same code: `LUMARET_BENCHMARK(core, InflateReader) { ... }`.
#define LUMARET_BENCHMARK(label, name)                                                                                 \
    static void Measure##name();                                                                                       \
    static void Run##name(benchmark::State& state) {                                                                   \
        for ([[maybe_unused]] auto once : state)                                                                       \
            Measure##name();                                                                                           \
    }                                                                                                                  \
    BENCHMARK(Run##name)->Name(#label "/" #name)->Iterations(1);                                                       \
    static void Measure##name()

namespace Benchmarks {

/// Prints a figure beside its target. The program exits with 1 when any figure falls short.
void AtMost(std::string_view what, double figure, double target, std::string_view unit = "x");
void AtLeast(std::string_view what, double figure, double target, std::string_view unit = "x");

/// Prints a figure that has no target.
void Report(std::string_view what, double figure, std::string_view unit);

/// The wall-clock time of one run of `work`.
template <typename Work>
double Milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The least that `measure` returns in some runs, which is the run that the machine disturbed least.
template <typename Measure>
double BestOf(int runs, Measure&& measure) {
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run)
        best = std::min<double>(best, measure());
    return best;
}

/// How often any thread has called `operator new` so far.
std::uint64_t AllocationCount();

} // namespace Benchmarks
