/*
 * Drags selected objects near others in a front view and checks what the orchestrator snaps them
 * to: lines, crossings, truss connections or tubes. The fixture adds objects to the project; Snap
 * collects their geometry and then searches it with a fixed reach. Search alone works on geometry
 * already in the orchestrator, which lets the tube test write its points by hand. The result is a
 * matrix to apply after the object's own transformation.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Primitives/Projections.h"
#include "Tests/Support/Graphics/RenderPrimitives.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Support/Navigation/SnapOrchestrator.h"

namespace UI::Support {
namespace {

using Tests::IsNear;
using Levels = SnapOrchestrator::Levels;

/// A front view that is 16.57 metres high, so that a snap reaches 0.414.
class SnapOrchestratorTest : public Tests::ProjectTest {
protected:
    template <typename Class>
    Class& Add(const Vector3f& position, bool selected) {
        auto object = std::make_unique<Class>(&project);
        Class& added = *object;
        if constexpr (std::is_same_v<Class, Model::Base::Truss>)
            added.Type.Set(Model::Base::TrussTypes::LadderSection, false);
        project.Selectables.Add(std::move(object));
        added.SetSelected(selected);
        Place(added, position);
        return added;
    }

    // Vectors multiply from the left, so the turn acts about the object's own origin before the
    // move. In the other order it would also swing the position round the world's origin.
    static void Place(Model::Base::Object& object, const Vector3f& position, const Matrix4f& turn = {}) {
        object.Transformation.Set(turn * Matrix4f::Translation(position), false);
    }

    Levels Search() {
        orchestrator.Snap(view, {22.09f, 16.57f}, 16.57f / 40);
        return orchestrator.GetLevel();
    }

    Levels Snap() {
        orchestrator.Collect(project, {.View = view});
        return Search();
    }

    const Matrix4f view = Matrix4f::Translation(0, 0, -20);
    SnapOrchestrator orchestrator;
};

TEST_F(SnapOrchestratorTest, EdgesAndCrossingsOfVisibleObjectsAttract) {
    auto& fixed = Add<Model::Wizards::Box>({0, 0, 0}, false);
    // The boxes line up at a distance of 2. From 2.42 the dragged one is 0.42 away, just out of
    // reach; from 2.4 it is 0.4 away and snaps.
    auto& dragged = Add<Model::Wizards::Box>({2.42f, 5, 0}, true);
    EXPECT_EQ(Snap(), Levels::None);

    Place(dragged, {2.4f, 5, 0});
    EXPECT_EQ(Snap(), Levels::Line);
    EXPECT_THAT(orchestrator.GetResult().GetTranslation(), IsNear({-0.4f, 0, 0}));

    // Now both directions are within reach: the distances are 2.1 and 2.2 against 2, hence the
    // shift by -0.1 and -0.2.
    Place(fixed, {0.3f, 2.8f, 0});
    EXPECT_EQ(Snap(), Levels::Crossing);
    EXPECT_THAT(orchestrator.GetResult().GetTranslation(), IsNear({-0.1f, -0.2f, 0}));

    PrimitiveBuffer buffer;
    orchestrator.DrawGuides(buffer, view * Gx::OrthographicProjection(20, 20, 0.1f, 100), {0, 255, 0});
    const auto guides = Tests::RenderPrimitives(buffer, 100, 100).Bounds([](const Vector4f& p) { return p.y > 0.2f; });
    EXPECT_EQ(guides, (PixelRectangle{0, 0, 100, 100}));

    fixed.Hidden.Set(true, false);
    EXPECT_EQ(Snap(), Levels::None);
    fixed.Hidden.Set(false, false);
    // The heights agree at y = 5, but x = 40 is far beyond the view's half width of about 11. A
    // search without a find must also put the result back to the identity.
    Place(fixed, {40, 5, 0});
    EXPECT_EQ(Snap(), Levels::None) << "a line outside the view";
    EXPECT_EQ(orchestrator.GetResult(), Matrix4f());
}

TEST_F(SnapOrchestratorTest, TrussEndsJoinFaceToFaceWithoutMirroring) {
    Add<Model::Base::Truss>({0, 0, 0}, false);
    auto& dragged = Add<Model::Base::Truss>({}, true);
    // In turn: 3 off in depth, which a front view does not show; slightly tilted; and almost on
    // top of the fixed truss, where either end may win, hence the Abs below.
    const std::pair<Vector3f, float> placements[] = {{{2.1f, 0.1f, 3}, 0}, {{2.1f, 0.1f, 0}, 0.1f}, {{0.1f, 0, 0}, 0}};
    for (const auto& [position, tilt] : placements) {
        Place(dragged, position, Matrix4f::RotationZ(tilt));
        ASSERT_EQ(Snap(), Levels::Connection);
        const Matrix4f joined = dragged.Transformation.Get() * orchestrator.GetResult();
        EXPECT_THAT(Abs(joined.GetTranslation()), IsNear({2, 0, 0}, 1e-4f));
        EXPECT_THAT(joined.GetAxis(1), IsNear({0, 1, 0}, 1e-4f));
        // A mirrored truss could also meet face to face, but its determinant would be -1.
        EXPECT_NEAR(joined.GetDeterminant(), 1, 1e-4f);
    }
}

TEST_F(SnapOrchestratorTest, AMovingHeadHangsSquareUnderATube) {
    using Core::Types::ToRadians;
    SnapGeometry& geometry = orchestrator.GetGeometry();
    geometry.Tubes = {{{{-2, 5}, {2, 5}}, {-2, 5, 0}, {2, 5, 0}}};
    // The turn goes to the nearest quarter: 20 degrees falls back to 0 and 70 goes on to 90, while
    // the roll of 0.3 is taken out.
    for (const auto& [turn, front] : {std::pair{20.0f, Vector3f(0, 0, 1)}, {70.0f, Vector3f(1, 0, 0)}}) {
        const Matrix4f head = Matrix4f::RotationY(ToRadians(turn)) * Matrix4f::RotationZ(0.3f);
        geometry.HangingPoints = {{{1, 4.8f}, {1, 4.8f, 2}, -head.GetAxis(1), head.GetAxis(2)}};
        ASSERT_EQ(Search(), Levels::Tube);

        const Matrix4f& result = orchestrator.GetResult();
        EXPECT_THAT(Vector3f(1, 4.8f, 2) * result, IsNear({1, 5, 0}, 1e-4f));
        EXPECT_THAT((head * result).GetAxis(1), IsNear({0, 1, 0}, 1e-4f));
        EXPECT_THAT((head * result).GetAxis(2), IsNear(front, 1e-4f));
    }
}

TEST_F(SnapOrchestratorTest, AFixtureHangsByAClampAboveItsBody) {
    auto& head = project.Selectables.Add(Tools::Fixtures::CreateMovingHead(&project));
    head.SetSelected(true);
    Place(head, {1, 4, 2});
    orchestrator.Collect(project, {.View = view});
    ASSERT_EQ(orchestrator.GetGeometry().HangingPoints.size(), 1u);
    EXPECT_THAT(orchestrator.GetGeometry().HangingPoints[0].Point, IsNear({1, head.GetExtent({}).Max.y + 0.05f, 2}));
}

} // namespace
} // namespace UI::Support
