#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/Reports/Report.h"
#include "Tests/Support/Model/BigShow.h"

#include <string>

namespace Model::Reports {

namespace {

using namespace Base;

/// A report made afresh and written, as a caller would, in milliseconds.
double TimeReport(const Project& project, ReportKinds kind) {
    auto& show = const_cast<Project&>(project);
    const auto report = Report::Create(kind, &show);
    return Benchmarks::BestOf(3, [&] {
        return Benchmarks::Milliseconds([&] {
            const WriteGuard guard(show);
            report->Update();
            benchmark::DoNotOptimize(report->WriteHTML());
        });
    });
}

} // namespace

LUMARET_BENCHMARK(plots, Reports) {
    const auto big = Tests::CreateRiggedShow(Tests::BigShowHeads);
    const auto small = Tests::CreateRiggedShow(Tests::SmallShowHeads);
    const std::pair<ReportKinds, const char*> kinds[] = {{ReportKinds::Equipment, "the equipment report"},
                                                         {ReportKinds::Fixtures, "the fixtures report"},
                                                         {ReportKinds::FrameLists, "the frame lists report"},
                                                         {ReportKinds::FixtureLocations, "the locations report"}};
    for (const auto& [kind, name] : kinds) {
        const double many = TimeReport(*big, kind);
        Benchmarks::Report(std::string(name) + " of 2,000 heads", many, "ms");
        Benchmarks::AtMost(std::string(name) + ", 2,000 heads against 200", many / TimeReport(*small, kind), 15);
    }
}

} // namespace Model::Reports
