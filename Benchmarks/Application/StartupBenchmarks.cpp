#include "Benchmarks/Support/Figures.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/Program/RunningProgram.h"

namespace Benchmarks {
namespace {

/// A view that has had no frame yet is black, or has the window's light colour.
bool ShowsTheStage(const Tests::RunningProgram& program) {
    const double brightness = program.MeasureBrightness("600x300+212+200");
    return brightness > 0.01 && brightness < 0.8;
}

} // namespace

LUMARET_BENCHMARK(shell, DemoStart) {
    constexpr double Mebibyte = 1024 * 1024;
    Tests::EnterPrivateNetwork();

    // The first run warms the driver's shader cache.
    std::size_t peakMemory = 0;
    const double firstFrame = BestOf(3, [&] {
        Tests::RunningProgram program("lumaret-demo");
        const double time = Milliseconds([&] {
            return program.UseWindow("Northern Lights") && Tests::Eventually([&] { return ShowsTheStage(program); });
        });
        std::this_thread::sleep_for(std::chrono::seconds(3));
        peakMemory = std::max(peakMemory, program.GetPeakMemory());
        return time;
    });
    AtMost("first frame of the demo", firstFrame / 1000, 3, "s");
    AtMost("memory of the demo", static_cast<double>(peakMemory) / Mebibyte, 1024, "MiB");
}

} // namespace Benchmarks
