/*
 * Checks the views that a project shows its scene through: how they are classified, what they
 * hide, and how they are stored. The fixture gives each test a project with the three standard
 * views, and the tests change one of these or borrow its camera. The stored forms are a stream
 * built by hand, in which references are identifiers looked up in the project, and old tree
 * elements, whose type and mode are turned into a view of today.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Plots/PlotStyle.h"
#include "Primitives/RenderingContext.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

using namespace Tests;

// The constructor adds the views to the project before each test body runs, so the tests can take
// them by index: 0 is the top view, 1 the front view and 2 the side view.
class StandardViews : public ProjectTest {
protected:
    using Types = SimulatorView::Types;
    using ViewKinds = UI::Gx::ViewKinds;

    StandardViews() { project.AddStandardViews(); }

    SimulatorView& View(std::size_t index = 0) { return *project.SimulatorViews.GetAt(index); }
};

TEST_F(StandardViews, LookAlongTheAxesAndAreWalkedWithTheirCameras) {
    EXPECT_TRUE(View(0).IsTopView() && View(1).IsFrontView() && View(2).IsSideView());

    std::vector<String> names;
    FunctionVisitor<Camera> visitor([&](const Camera& camera) { names.push_back(camera.GetName()); });
    project.Accept(visitor);
    visitor.Scope = ProjectVisitor::Scopes::Objects;
    // Both walks add to the same list. Three names in all mean that the walk limited to objects
    // did not meet the views' cameras a second time; otherwise there would be six.
    project.Accept(visitor);
    EXPECT_THAT(names, testing::ElementsAre("Alpha", "Beta", "Gamma"));
}

TEST_F(StandardViews, AreStandardOnlyWhileOrthographicAndWithinHalfADegree) {
    using enum SimulatorView::Projections;
    using enum UI::Gx::FaceStyles;
    // The custom projection, faces and space count only for the type Custom. The first row, for
    // example, asks for the plot space but is of type Wireframe, so it does not adjust plots. The
    // tilts of 0.4 and 0.6 degrees lie on either side of the limit of half a degree.
    const struct {
        Types Type;
        SimulatorView::Projections Projection;
        UI::Gx::FaceStyles Faces;
        ModelSpaces Space;
        float Degrees;
        ViewKinds Kind;
        bool AdjustsPlots;
    } cases[] = {
        {Types::Wireframe, Perspective, Solid, ModelSpaces::Plot, 0.4f, ViewKinds::Top, false},
        {Types::Plot, Perspective, Solid, ModelSpaces::Live, 0, ViewKinds::Top, true},
        {Types::Plot, Perspective, Solid, ModelSpaces::Live, 0.6f, ViewKinds::Orthographic, false},
        {Types::Live, Orthographic, Wireframe, ModelSpaces::Plot, 0, ViewKinds::Perspective, false},
        {Types::Custom, Orthographic, Solid, ModelSpaces::Plot, 0, ViewKinds::Top, true},
        {Types::Custom, Orthographic, Wireframe, ModelSpaces::Live, 0, ViewKinds::Top, false},
        {Types::Custom, Orthographic, Solid, ModelSpaces::Live, 0, ViewKinds::Perspective, false},
        {Types::Custom, Perspective, Wireframe, ModelSpaces::Plot, 0, ViewKinds::Perspective, false},
    };
    SimulatorView& view = View();
    const CameraFrame top = view.Camera->GetFrame();
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        view.Type.Set(each.Type, WithUndo);
        view.CustomProjection.Set(each.Projection, WithUndo);
        view.CustomFaceStyle.Set(each.Faces, WithUndo);
        view.CustomModelSpace.Set(each.Space, WithUndo);
        // Each case tilts a fresh copy of the top frame. Tilting the camera's current frame would
        // add the angles up, so that 0.6 after 0.4 would be a whole degree.
        CameraFrame frame = top;
        frame.Orbit(0, Core::Types::ToRadians(each.Degrees));
        view.Camera->SetFrame(frame);

        EXPECT_EQ(UI::Gx::ClassifySimulatorView(view), each.Kind);
        EXPECT_EQ(view.GetPlotStandardView(true), each.AdjustsPlots ? TransformViews::PlotTop : TransformViews::Model);
    }
}

TEST_F(StandardViews, HideFromTheRendererWhatTheirLayerSetLacks) {
    // The first layer and the second universe stay out of the set, so each mask must hold one 0
    // and one 1, in list order.
    project.Layers.Add(std::make_unique<Layer>(&project));
    const Uuid members[] = {project.Layers.Add(std::make_unique<Layer>(&project)).GetIdentifier(),
                            AddUniverse(project, 1).GetIdentifier()};
    AddUniverse(project, 2);
    FilterSet& set = project.FilterSets.Add(std::make_unique<FilterSet>(&project));
    set.AddLayers(members, WithUndo);
    View().LayerSet.Set(&set, WithUndo);
    View().Type.Set(Types::Live, WithUndo);

    UI::Gx::RenderingContext context;
    View().CopyViewSettings(context);
    EXPECT_TRUE(context.IsLit());
    EXPECT_THAT(context.LayerMask, testing::ElementsAre(0, 1));
    EXPECT_THAT(context.UniverseMask, testing::ElementsAre(1, 0));

    // With its set gone the view filters nothing, so the layer and the universe that were masked
    // out above show again.
    project.FilterSets.Remove(set);
    View().CopyViewSettings(context);
    EXPECT_TRUE(context.ShowsLayer(0) && context.ShowsUniverse(1));
}

TEST_F(StandardViews, AreStoredWithACameraAndNothingElse) {
    auto& style = project.PlotStyles.Add(std::make_unique<Plots::PlotStyle>(&project));
    style.SetIdentifier(Uuid::FromLiteral("00112233-4455-6677-8899-aabbccddeeff"));
    ByteBuilder head;
    // The sixteen bytes of 9 name a layer set that the project does not have. They follow five
    // fields of four bytes, which puts them at offset 20. The identifier behind them is that of
    // the plot style added above.
    head.U32(2).I32(3).I32(0).I32(0).I32(1).Fill(16, 9).Uuid("00112233-4455-6677-8899-aabbccddeeff");
    head.Hex("00 01 00 01 01 00").F32(2).F32(3);
    // The camera goes behind a copy, so `head` stays without one and can be given another object
    // below.
    ByteBuilder bytes = ByteBuilder(head).Raw(StreamOf(*View().Camera));

    const auto view = FromStream<SimulatorView>(bytes, LatestVersion, &project);
    EXPECT_EQ(view->Camera->GetName(), "Beta");
    EXPECT_EQ(view->GetPlotStandardView(true), TransformViews::PlotTop);
    EXPECT_EQ(view->PlotStyle.Get(), &style);
    EXPECT_TRUE(!view->LayerSet && !view->Cameras.Get() && view->HiddenObjects.Get() && !view->Grid.Get());
    ByteVector withoutUnknownSet = bytes.Bytes();
    // The unknown layer set was read as none, so it is written back as zeros; the other bytes must
    // return unchanged.
    std::fill_n(withoutUnknownSet.begin() + 20, 16, 0);
    EXPECT_EQ(StreamOf(*view), withoutUnknownSet);
    ExpectEveryCutFails<SimulatorView>(bytes, LatestVersion, &project);

    ProjectDeserializationContext context(LatestVersion);
    // A report item, complete in itself, stands where the camera belongs. The read must fail
    // because of its class, not because bytes are missing.
    Core::IO::MemoryStreamReader reader(head.Raw(StreamOf(ReportItem(nullptr))));
    EXPECT_FALSE(SimulatorView::ReadStream(context, reader, &project));
    EXPECT_TRUE(context.HasError());
}

TEST_F(StandardViews, AreMadeFromTheTypeAndModeOfOldElements) {
    // An empty `Type` means that no view may come out, which is so for an element with no camera
    // or with two.
    const struct {
        int OldType, OldMode, Cameras;
        std::optional<Types> Type;
        Vector3f Backward;
    } cases[] = {
        {3, 0, 1, Types::Custom, {-1, 0, 0}},
        {1, 2, 1, Types::Live, {0, 0, 1}},
        {0, 1, 1, Types::Plot, {0, 1, 0}},
        {9, 0, 1, Types::Wireframe, {-1, 0, 0}},
        {0, 0, 0, {}, {}},
        {0, 0, 2, {}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        ProjectSerializationContext writing;
        BlockTree element("SimulatorView");
        element.PutInt32(writing, "Type", each.OldType);
        element.PutInt32(writing, "Mode", each.OldMode);
        // The same side camera goes into each element, so the different backward axes expected
        // above cannot all come from the camera: the old type decides them too.
        for (int count = 0; count < each.Cameras; ++count)
            View(2).Camera->WriteBlockTree(writing, element);

        ProjectDeserializationContext context;
        const auto view = SimulatorView::ReadBlockTree(context, element, &project);
        ASSERT_EQ(view != nullptr, each.Type.has_value());
        EXPECT_EQ(context.HasError(), !view);
        if (view) {
            EXPECT_EQ(view->Type.Get(), each.Type);
            EXPECT_EQ(view->Camera->Transformation.Get().GetAxis(2), each.Backward);
        }
    }
}

} // namespace
} // namespace Model::Base
