#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Support/ControlPane/PaneWindow.h"
#include "UI/Support/Widgets/GxUiSpace.h"

namespace UI::Support {
namespace {

struct PaneTimes {
    double Opening;
    double SliderMove;
};

PaneTimes MeasurePane(int fixtureCount) {
    using namespace Model::Base;
    constexpr int Footprint = Tools::Fixtures::MovingHead::ChannelCount;
    constexpr int PerUniverse = Universe::ChannelCount / Footprint;

    const auto project = Project::Create();
    Universe* universe = nullptr;
    for (int index = 0; index < fixtureCount; ++index) {
        if (index % PerUniverse == 0) {
            universe = &project->Universes.AddWithoutUndo(std::make_unique<Universe>(project.get()));
            universe->Name.Set(String::FromInt(index / PerUniverse + 1), WithoutUndo);
        }
        Fixture& head = project->Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingHead(project.get()));
        head.Patch(index + 1, universe, index % PerUniverse * Footprint, WithoutUndo);
        head.SetSelected(true);
    }

    GxUiSpace space({});
    const double opening = Benchmarks::BestOf(5, [&] {
        ControlPane pane(space, *project, nullptr);
        return Benchmarks::Milliseconds([&] { pane.SetShown(true); });
    });

    ControlPane pane(space, *project, nullptr);
    pane.SetShown(true);
    const GxUiWindow& dimmerWell = *pane.GetWindow().GetFixtureWindows()[0]->GetChildren()[1];
    GxUiWindow& slider = **std::ranges::find_if(
        dimmerWell.GetChildren(), [](GxUiWindow* child) { return dynamic_cast<GxUiSlider*>(child) != nullptr; });
    int x = 0;
    const auto move = [&] { slider.OnMouse(MouseKind::Move, {x += 10, 0}, {}, {}); };
    return {opening, Benchmarks::BestOf(5, [&] { return Benchmarks::Milliseconds(move); })};
}

LUMARET_BENCHMARK(controlpane, ManyFixtures) {
    const PaneTimes few = MeasurePane(200);
    const PaneTimes many = MeasurePane(2000);
    Benchmarks::Report("opening with 2,000 fixtures", many.Opening, "ms");
    Benchmarks::Report("a slider move over 2,000 fixtures", many.SliderMove, "ms");
    Benchmarks::AtMost("opening, 2,000 fixtures against 200", many.Opening / few.Opening, 15);
    Benchmarks::AtMost("a slider move, 2,000 fixtures against 200", many.SliderMove / few.SliderMove, 15);
}

} // namespace
} // namespace UI::Support
