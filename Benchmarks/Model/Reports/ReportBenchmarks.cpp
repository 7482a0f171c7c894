#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/Reports/Report.h"
#include "Tests/Support/Model/BigShow.h"

#include <map>
#include <string>

namespace Model::Reports {

namespace {

using namespace Base;

/// The report of a kind on a rigged show, made afresh and written as a caller would each time, as the run of a growth
/// figure. The shows are built once for all kinds.
auto ReportOn(ReportKinds kind) {
    return [kind](int heads) {
        static std::map<int, std::shared_ptr<Project>> shows;
        auto& show = shows[heads];
        if (!show)
            show = Tests::CreateRiggedShow(heads);
        return [show, kind] {
            return Benchmarks::FromColdCaches([&] {
                const WriteGuard guard(*show);
                const auto report = Report::Create(kind, show.get());
                report->Update();
                benchmark::DoNotOptimize(report->WriteHTML());
            });
        };
    };
}

} // namespace

constexpr Benchmarks::Sizes Heads{static_cast<int>(Tests::SmallShowHeads), static_cast<int>(Tests::BigShowHeads),
                                  "head", "heads"};

LUMARET_GROWTH(plots, Reports) {
    const std::pair<ReportKinds, const char*> kinds[] = {{ReportKinds::Equipment, "the equipment report"},
                                                         {ReportKinds::Fixtures, "the fixtures report"},
                                                         {ReportKinds::FrameLists, "the frame lists report"},
                                                         {ReportKinds::FixtureLocations, "the locations report"}};
    for (const auto& [kind, name] : kinds) {
        const auto counts = Benchmarks::Growth(name, Heads, ReportOn(kind), 15, 3);
        if (kind == ReportKinds::Fixtures)
            Benchmarks::InstructionsAtMost("the fixtures report, instructions a head", Heads, counts, 38000);
    }
}

} // namespace Model::Reports
