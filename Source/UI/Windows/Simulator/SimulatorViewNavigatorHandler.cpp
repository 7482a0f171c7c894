/*
 * Turns the gestures made with a view's navigator into camera movement, selection, and changes to
 * the selected objects. Gestures that navigate, zoom or transform open an interaction with the
 * coordinator, which EndInteraction closes. Moves, rotations, scaling and accepted snaps all pass
 * through ApplyStep, which picks the operation by tool mode and lets the first step of a gesture
 * alone be undoable. Along the way the navigator's target gets the same change as the objects, so
 * that its handles stay with them. Probing follows the same rule for undo but aims fixtures at a
 * point.
 */
#include "UI/Windows/Simulator/SimulatorViewNavigatorHandler.h"

#include "Core/Types/Angles.h"
#include "Core/Types/UnitKind.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/MaterialOperations.h"
#include "Model/Operations/Placement/TransformOperation.h"
#include "Model/Operations/Replacing/FixtureOperations.h"
#include "Services/Configuration.h"
#include "UI/Support/Coordination/ConsoleLink.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"

namespace UI::Windows {

using namespace Model::Base;
using namespace Model::Operations;
using Core::Types::UnitKind;
using Support::NavigationModes;
using Support::NavigatorTarget;

SimulatorViewNavigatorHandler::SimulatorViewNavigatorHandler(SimulatorView& view)
    : m_view(view), m_project(view.m_project), m_environment(view.m_environment), m_navigation(view.GetCamera()) {}

Support::NavigatorOptions SimulatorViewNavigatorHandler::GetOptions() const {
    const Application::Configuration& options = m_environment.Configuration;
    // Designated initializers have to keep the order in which NavigatorOptions declares its
    // fields, or this does not compile.
    return {.InvertZoom = options.InvertZoom.IsYes(),
            .SlidingEdges = options.SlidingEdges.IsYes(),
            .RotationAnchorAngle = options.RotationAnchorAngle.GetValue(),
            .RotationAnchorLength = options.RotationAnchorLength.GetValue(),
            .RotationSnapAngle = options.RotationSnapAngle.GetValue(),
            .NavigatorColor = options.NavigatorColor.GetValue(),
            .HighlightColor = options.HighlightColor.GetValue(),
            .DrawingInformationColor = options.DrawingInformationColor.GetValue()};
}

void SimulatorViewNavigatorHandler::EndInteraction() {
    m_environment.Coordinator.EndInteraction();
}

bool SimulatorViewNavigatorHandler::BeginNavigation(bool) {
    m_environment.Coordinator.BeginInteraction();
    m_navigation.Begin();
    return true;
}

void SimulatorViewNavigatorHandler::Navigate(NavigationModes mode, Vector2i delta, bool) {
    m_navigation.Navigate(mode, delta, m_view.m_viewSize, m_view.IsOrthographic());
    // Turning or shifting the camera by hand gives up the view's alignment; the zoom methods leave
    // it alone.
    m_view.ResetAlignment();
    Invalidate();
}

bool SimulatorViewNavigatorHandler::BeginZoom(bool, Vector2i, Core::Windows::MouseKind) {
    m_environment.Coordinator.BeginInteraction();
    return true;
}

void SimulatorViewNavigatorHandler::ZoomAt(NavigationModes mode, Vector2i position, int steps) {
    // Zooming to the cursor ignores the mode, and the plain zoom ignores the position.
    if (m_environment.Configuration.ZoomToCursor.IsYes())
        m_navigation.ZoomToCursor(position, steps, m_view.m_viewSize);
    else
        m_navigation.Zoom(mode, steps, m_view.m_viewSize);
    Invalidate();
}

void SimulatorViewNavigatorHandler::Zoom(NavigationModes mode, int amount, bool) {
    m_navigation.Zoom(mode, amount, m_view.m_viewSize);
    Invalidate();
}

void SimulatorViewNavigatorHandler::SelectInRectangle(Vector2i from, Vector2i to, SelectionModes mode,
                                                      RectangleShapes shape) {
    using Selection::PickOrders;
    // The cast carries the mode over by number, so both enumerations must keep matching values.
    // Whole groups are taken when replacing or adding, and not in the other modes. A rectangle
    // whose corners coincide is a click.
    Selection::Pick pick{.Mode = static_cast<Selection::PickModes>(mode),
                         .Order = shape == RectangleShapes::Wide ? PickOrders::LeftToRight : PickOrders::TopToBottom,
                         .IsSinglePoint = from == to,
                         .WholeGroups = mode == SelectionModes::Replace || mode == SelectionModes::Add};
    // The pick also fills in the view that SelectPicked needs. Null leaves the selection
    // untouched, whereas an empty set of hits still goes on to SelectPicked.
    const SimulatorView::PickSet* hits = m_view.Pick(from, to, &pick.View);
    if (!hits)
        return;

    for (const auto& hit : *hits)
        pick.Items.push_back({hit.Object, hit.Value});
    Selection::SelectPicked(m_project, std::move(pick));
    // What the user picks is the user's own selection, also where it is what a console had already selected and so
    // nothing changed that would say so.
    if (m_project.HasExternalSelection.exchange(false))
        m_view.PostNavigatorUpdate(SimulatorView::Retargeting::NewSelection);
}

// Resets what belongs to one gesture: the next step becomes the undoable one and the displayed
// distance starts at zero again. BeginPivotMove then drops the old snapping geometry and the text.
bool SimulatorViewNavigatorHandler::BeginTransform() {
    m_environment.Coordinator.BeginInteraction();
    m_isFirstStep = true;
    m_totalMove = {};
    return BeginPivotMove();
}

void SimulatorViewNavigatorHandler::ApplyStep(const Matrix4f& matrix, TransformModes mode) {
    // The exchange reads the flag and clears it at once. In a drag of three steps the operation
    // gets true, false, false. The flag is used up even in a tool mode where neither operation
    // runs.
    const bool undoable = std::exchange(m_isFirstStep, false);
    if (m_view.m_toolMode == SimulatorView::ToolModes::MaterialMapping) {
        TransformMaterialMappingOperation::Run(m_project, matrix, undoable);
    } else if (m_view.m_toolMode == SimulatorView::ToolModes::Normal) {
        TransformOperation::Run(m_project, m_view.GetEditedView(), matrix, mode, TransformOperation::Targets::Selected,
                                undoable);
    }
    Invalidate();
}

// The pattern can use four values: name and length of the horizontal axis as 0 and 1, of the
// vertical one as 2 and 3. A view without plane axes shows an empty text, which also removes the
// previous one.
void SimulatorViewNavigatorHandler::ShowCoordinates(const String& pattern, const Vector3f& value) {
    String text = String::Empty;
    if (const auto axes = m_view.GetGeometry().GetPlaneAxes()) {
        const String names[] = {"X", "Y", "Z"};
        const auto length = [&](std::size_t axis) { return String::FromQuantity(value[axis], UnitKind::Position); };
        text = Format(pattern, names[axes->Horizontal], length(axes->Horizontal), names[axes->Vertical],
                      length(axes->Vertical));
    }
    m_view.m_navigator.SetInformationText(text);
}

void SimulatorViewNavigatorHandler::MoveOnPlane(Vector2i from, Vector2i to, const Support::Plane& plane,
                                                NavigatorTarget& target) {
    const ViewGeometry geometry = m_view.GetGeometry();
    // Both pixels are projected onto the plane, so their difference lies within it and the objects
    // keep their distance from it. If either ray misses the plane, the step is left out.
    const std::optional<Vector3f> start = geometry.GetPixelRay(from).Intersect(plane);
    const std::optional<Vector3f> end = geometry.GetPixelRay(to).Intersect(plane);
    if (start && end)
        ApplyMove(*end - *start, target);
}

void SimulatorViewNavigatorHandler::MoveInView(Vector2i delta, NavigatorTarget& target) {
    ApplyMove(m_view.GetGeometry().PixelDeltaToWorld(delta), target);
}

// Box and pivot move by the same amount as the objects. The text shows the sum since the gesture
// began: after steps of 0.5 and 0.25 along an axis it stands for 0.75, not for the last step.
void SimulatorViewNavigatorHandler::ApplyMove(const Vector3f& delta, NavigatorTarget& target) {
    ApplyStep(Matrix4f::Translation(delta), TransformModes::World);
    target.Box.Min += delta;
    target.Box.Max += delta;
    target.Pivot += delta;
    m_totalMove += delta;
    ShowCoordinates(u"Δ{0} {1}, Δ{2} {3}", m_totalMove);
}

// Moves no objects. The snap is merely kept in the coordinator's interaction matrix until
// ApplyMoveSnap applies it or CancelMoveSnap resets it; finding no snap resets it as well.
bool SimulatorViewNavigatorHandler::SnapMove() {
    const std::optional<Matrix4f> snap = m_view.Snap(Support::SnapGeometry::DraggedSets::Selected);
    m_environment.Coordinator.InteractionMatrix = snap.value_or(Matrix4f());
    return snap.has_value();
}

void SimulatorViewNavigatorHandler::CancelMoveSnap() {
    m_environment.Coordinator.InteractionMatrix = {};
}

// After a move the first-step flag is already used up, so the snap is applied as one more step of
// that gesture. Box and pivot are not shifted here, hence the navigator target has to be reset.
void SimulatorViewNavigatorHandler::ApplyMoveSnap() {
    ApplyStep(m_environment.Coordinator.InteractionMatrix, TransformModes::World);
    m_view.UpdateNavigatorTarget(SimulatorView::Retargeting::Reset);
}

bool SimulatorViewNavigatorHandler::BeginPivotMove() {
    m_view.m_snapOrchestrator.ClearGeometry();
    m_view.m_navigator.SetInformationText(String::Empty);
    return true;
}

// Shifts the pivot alone and never calls ApplyStep, so the objects stay. The text gives the
// pivot's position, not the distance covered.
void SimulatorViewNavigatorHandler::MovePivot(Vector2i delta, Vector3f& pivot) {
    pivot += m_view.GetGeometry().PixelDeltaToWorld(delta);
    ShowCoordinates("{0} {1}, {2} {3}", pivot);
    Invalidate();
}

std::optional<Matrix4f> SimulatorViewNavigatorHandler::SnapPivot(const Vector3f& pivot) {
    return m_view.Snap(Support::SnapGeometry::DraggedSets::Nothing, pivot);
}

// Turns about the viewing direction by a step in radians. The outer ring turns objects about their
// own positions; otherwise all turn about the common pivot, which is shifted to the origin, turned
// and shifted back. A point on the pivot thus stays where it is.
void SimulatorViewNavigatorHandler::Rotate(float step, NavigatorTarget& target, bool outerRing) {
    const Matrix4f turn = Matrix4f::RotationAxisAngle(m_view.GetGeometry().GetForward().Normalized(), step);
    if (outerRing)
        ApplyStep(turn, TransformModes::AboutOwnPosition);
    else
        ApplyStep(Matrix4f::Translation(-target.Pivot) * turn * Matrix4f::Translation(target.Pivot),
                  TransformModes::World);

    // The angle adds up over the steps, and the text shows this sum in degrees.
    target.AnchorAngle += step;
    m_view.m_navigator.SetInformationText(
        String::FromQuantity(Core::Types::ToDegrees(target.AnchorAngle), UnitKind::Angle, false, true));
}

void SimulatorViewNavigatorHandler::Scale(Corners corner, Vector2f factors, NavigatorTarget& target) {
    const ViewGeometry geometry = m_view.GetGeometry();
    const auto axes = geometry.GetPlaneAxes();
    if (!axes)
        return;

    const auto [across, upright] = *axes;
    const bool isLeft = corner == Corners::TopLeft || corner == Corners::BottomLeft;
    const bool isTop = corner == Corners::TopLeft || corner == Corners::TopRight;
    // In the top view the vertical axis runs down the screen, so a corner at the top has the
    // smaller coordinate and its opposite the larger. In the other views it is the reverse.
    const bool axisPointsDown = geometry.Kind == Gx::ViewKinds::Top;

    // The opposite corner stays where it is.
    Vector3f anchor;
    anchor[across] = isLeft ? target.Box.Max[across] : target.Box.Min[across];
    anchor[upright] = isTop == axisPointsDown ? target.Box.Max[upright] : target.Box.Min[upright];
    Vector3f scale{1, 1, 1};
    // The factor is inverted for left corners, and below for top ones. On a box from 2 to 6, a
    // right corner with factor 1.5 keeps 2 fixed and gives 2 to 8; a left corner with factor 0.5
    // scales by 2 about 6 and gives -2 to 6. The axis pointing into the view keeps its factor of
    // 1.
    scale[across] = isLeft ? 1 / factors.x : factors.x;
    scale[upright] = isTop ? 1 / factors.y : factors.y;

    const Matrix4f matrix = Matrix4f::Translation(-anchor) * Matrix4f::Scaling(scale) * Matrix4f::Translation(anchor);
    ApplyStep(matrix, TransformModes::PositionOnly);
    target.Box = target.Box.Transformed(matrix);
    target.Pivot.Transform(matrix);
    // Read after the box has been changed, so the text shows the new size; the pattern leaves out
    // the axis names.
    ShowCoordinates("{1} x {3}", target.Box.GetSize());
}

bool SimulatorViewNavigatorHandler::CanProbe() {
    // Asking also arms the undo flag, so the first Probe after it is undoable. BeginProbe depends
    // on this side effect.
    m_isFirstStep = true;
    return m_view.DrawsSolidFaces();
}

bool SimulatorViewNavigatorHandler::BeginProbe(Vector2i position) {
    if (!CanProbe())
        return false;

    // A click on a lighting fixture selects it instead.
    const SimulatorView::PickSet* hits = m_view.Pick(position, position);
    // Looks at all hits, not just the nearest: a lighting fixture behind another object also
    // prevents probing. A null result counts as no hit.
    return !hits || std::ranges::none_of(*hits, [](const auto& hit) {
        const Fixture* fixture = Fixture::From(*hit.Object);
        return fixture && fixture->GetFixtureKind() == FixtureKinds::LightingFixture;
    });
}

void SimulatorViewNavigatorHandler::Probe(Vector2i position) {
    const std::optional<Vector3f> point = m_view.GetWorldPoint(position);
    // A position without a world point is skipped before the flag is exchanged, so the first step
    // that does something remains the undoable one.
    if (!point)
        return;

    const Support::ConsoleLink* link = m_environment.ConsoleLink;
    // A link without a session counts as not linked. Feedback is then neither collected nor sent.
    const bool isLinked = link && link->GetSessionId() != Uuid();
    UniverseFeedbackBuffer feedback;
    FocusOperation::Run(m_project, *point, isLinked ? &feedback : nullptr, std::exchange(m_isFirstStep, false));
    if (isLinked)
        link->SendUniverseFeedback(feedback);
}

} // namespace UI::Windows
