/*
 * Assembles the demo concert as one project. CreateDemoShow holds a single write guard for the
 * whole build and hands one Workshop first to the stage and then to the rig. The looks are
 * recorded through the Rig that hanging returns, so the fixtures must exist before them. Cameras,
 * lighting plan and reports go straight into the project at the end.
 */
#include "Tools/DemoShow/DemoShow.h"

#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/CameraPosition.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Plots/Items/PlotSymbolKey.h"
#include "Model/Plots/Items/PlotView.h"
#include "Model/Plots/Plot.h"
#include "Model/Reports/Report.h"
#include "Tools/DemoShow/Looks.h"
#include "Tools/DemoShow/Rig.h"
#include "Tools/DemoShow/Stage.h"

namespace Tools::DemoShow {

namespace {

struct Seat {
    Vector3f Eye;
    Vector3f Target;

    CameraFrame GetFrame() const {
        CameraFrame frame;
        frame.LookAt(Eye, Target);
        return frame;
    }
};

// SetUpCameras also starts the simulator view from the first seat. Heights count from the stage
// floor, so an eye at 3.2 is 4.4 m above the hall floor, which lies 1.2 m lower.
constexpr Seat Seats[] = {
    {{0, 3.2f, 12.5f}, {0, 4.3f, -5}}, // The mixing desk.
    {{-7, 0.6f, 6}, {1, 4, -6}},       // The front row.
    {{8, 8, 11}, {0, 2.5f, -5}},       // The balcony.
    {{1.5f, 3.2f, -8.6f}, {0, 3, 4}},  // Behind the drummer.
    {{0, 24, 3}, {0, 0, -4}},          // Above the rig.
};

void SetUpCameras(Project& project) {
    for (const Seat& seat : Seats)
        project.CameraPositions.AddWithoutUndo(CameraPosition::Create(&project)).SetFrame(seat.GetFrame(), WithoutUndo);

    // Must precede the fetch below, which dereferences the first simulator view at once.
    project.AddStandardViews();
    SimulatorView& view = *project.SimulatorViews.GetAt(0);
    view.Type.Store(SimulatorView::Types::Live);
    view.Grid.Store(false);
    view.Cameras.Store(false);
    view.Camera->SetFrame(Seats[0].GetFrame());
    // With the automatic off, the exposure set below holds, so a dim look stays darker than a
    // bright one.
    view.Camera->AutomaticExposure.Store(false);
    view.Camera->WhiteBalance.Store(5600);
    view.Camera->HueClamp.Store(0.5f);
    view.Camera->Exposure_v2.Store(1);
    view.Camera->AmbientLighting.Store(0.08f);
    project.RenderingSettings->AutomaticQuality.Store(true);
}

void DrawPlot(Project& project) {
    using namespace Model::Plots;
    Plot& plot = project.Plots.AddWithoutUndo(std::make_unique<Plot>(&project));
    plot.Name.Store("Lighting plan");
    plot.PaperSize.Store({0.42f, 0.297f});
    plot.TopLeftMarginSize.Store({0.01f, 0.01f});
    plot.BottomRightMarginSize.Store({0.01f, 0.01f});

    const auto add = [&](PlotItemKinds kind, const Vector2f& position, const Vector2f& size) -> PlotItem& {
        return plot.Items.AddWithoutUndo(PlotItem::Create(kind, plot, position, size));
    };
    // The plan fills the height between the margins: 0.297 - 2 * 0.01 = 0.277. The keys and the
    // header share a column 5 mm to its right, and the header ends at 0.262 + 0.025 = 0.287, on
    // the bottom margin.
    auto& plan = static_cast<PlotView&>(add(PlotItemKinds::View, {0.01f, 0.01f}, {0.3f, 0.277f}));
    plan.Title.Store("Plan");
    plan.ShowScale.Store(true);
    plan.Camera->SetOrbit({}, {0, 0, -3}, 26);
    plan.Camera->ViewFromTop();
    static_cast<PlotSymbolKey&>(add(PlotItemKinds::SymbolKey, {0.315f, 0.01f}, {0.095f, 0.14f})).Refresh(WithoutUndo);
    add(PlotItemKinds::LayerKey, {0.315f, 0.155f}, {0.095f, 0.102f});
    add(PlotItemKinds::Header, {0.315f, 0.262f}, {0.095f, 0.025f});
}

void ListEquipment(Project& project) {
    using namespace Model::Reports;
    // Only the first entry names its type; the others are converted to that pair.
    for (const auto& [kind, name] : {std::pair{ReportKinds::Equipment, "Equipment"},
                                     {ReportKinds::Fixtures, "Fixtures"},
                                     {ReportKinds::FrameLists, "Frame lists"},
                                     {ReportKinds::FixtureLocations, "Fixture locations"}})
        project.Reports.AddWithoutUndo(Report::Create(kind, &project)).Name.Store(name);
}

} // namespace

std::unique_ptr<Project> CreateDemoShow() {
    auto project = Project::Create();
    const WriteGuard guard(*project);
    project->ProjectName.Store("Northern Lights");
    project->ProjectLocation.Store("The Harbour Hall");
    project->AuthorName.Store("Lumaret");

    Workshop workshop(*project);
    BuildStage(workshop);
    // The Rig is a temporary of plain pointers into the project, and lives until RecordLooks
    // returns.
    RecordLooks(*project, HangRig(workshop));
    SetUpCameras(*project);
    DrawPlot(*project);
    ListEquipment(*project);
    return project;
}

} // namespace Tools::DemoShow
