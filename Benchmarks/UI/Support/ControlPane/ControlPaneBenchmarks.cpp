/*
 * Measures how the control pane copes with many selected fixtures, at 200 and at 2,000. A Rig
 * holds the project and the space, and a ShownPane adds an open pane with a slider to move. One
 * measurement opens a new pane over a rig, the other moves the slider of a pane that stays open,
 * and the counts of the second also limit the instructions spent on each fixture.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Support/ControlPane/PaneWindow.h"
#include "UI/Support/Widgets/GxUiSpace.h"

namespace UI::Support {
namespace {

/// Moving heads patched one after the other, all selected, and the space that shows the pane.
struct Rig {
    explicit Rig(int fixtureCount) {
        using namespace Model::Base;
        constexpr int Footprint = Tools::Fixtures::MovingHead::ChannelCount;
        constexpr int PerUniverse = Universe::ChannelCount / Footprint;
        Universe* universe = nullptr;
        for (int index = 0; index < fixtureCount; ++index) {
            // Also true for index 0, so a universe exists before the first patch. The names count
            // from 1.
            if (index % PerUniverse == 0) {
                universe = &Project->Universes.AddWithoutUndo(std::make_unique<Universe>(Project.get()));
                universe->Name.Set(String::FromInt(index / PerUniverse + 1), WithoutUndo);
            }
            Fixture& head = Project->Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingHead(Project.get()));
            head.Patch(index + 1, universe, index % PerUniverse * Footprint, WithoutUndo);
            head.SetSelected(true);
        }
    }

    // Initialized before the constructor's body runs, which fills it.
    std::unique_ptr<Model::Base::Project> Project = Model::Base::Project::Create();
    GxUiSpace Space{{}};
};

/// The pane over a rig, shown, and one of its dimmer sliders.
struct ShownPane {
    // The pane refers to the rig's space and project, so Show must stay declared before Pane: it
    // is built first and destroyed last.
    explicit ShownPane(int fixtureCount) : Show(fixtureCount), Pane(Show.Space, *Show.Project, nullptr) {
        Pane.SetShown(true);
        // Found by position, the second child of the first fixture window, so a change to the
        // pane's layout must be followed here.
        const GxUiWindow& dimmerWell = *Pane.GetWindow().GetFixtureWindows()[0]->GetChildren()[1];
        Slider = *std::ranges::find_if(dimmerWell.GetChildren(),
                                       [](GxUiWindow* child) { return dynamic_cast<GxUiSlider*>(child) != nullptr; });
    }

    double Move() {
        // Each move goes 10 further, to 10, 20, 30, so that none repeats the last position and
        // finds nothing to change.
        return Benchmarks::FromColdCaches([&] { Slider->OnMouse(MouseKind::Move, {x += 10, 0}, {}, {}); });
    }

    Rig Show;
    ControlPane Pane;
    GxUiWindow* Slider = nullptr;
    int x = 0;
};

constexpr Benchmarks::Sizes Fixtures{200, 2000, "fixture", "fixtures"};

LUMARET_GROWTH(controlpane, ManyFixtures) {
    // The rig is built along with the closure, and each run constructs its pane before the
    // measured part, so only SetShown is measured. The shared pointer keeps the closure copyable.
    const auto opening = [](int count) {
        return [rig = std::make_shared<Rig>(count)] {
            ControlPane pane(rig->Space, *rig->Project, nullptr);
            return Benchmarks::FromColdCaches([&] { pane.SetShown(true); });
        };
    };
    Benchmarks::Growth("opening", Fixtures, opening, 15, 5);
    const auto moving = [](int count) { return [pane = std::make_shared<ShownPane>(count)] { return pane->Move(); }; };
    const auto counts = Benchmarks::Growth("a slider move", Fixtures, moving, 15, 5);
    Benchmarks::InstructionsAtMost("a slider move, instructions a fixture", Fixtures, counts, 1200);
}

} // namespace
} // namespace UI::Support
