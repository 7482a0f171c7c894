/*
 * Turns presses and drags on the selection's markings into calls to m_handler. A Press method
 * returns true when the cursor is on its marking, even if the handler declines to begin; the tool
 * state changes only if it accepts. ContinueTransform then sums the cursor's movement in m_drag,
 * and ApplyDrag passes on the difference between that sum and what was applied before. Snapping
 * and sliding at the view's edges follow in that order. The markings must have been placed by
 * DrawSelectionOverlay.
 */
#include "Core/Types/Angles.h"
#include "UI/Support/Navigation/Navigator.h"

#include <utility>

namespace UI::Support {
namespace {

/// A frame is not scaled to less than this many pixels.
constexpr int SmallestFrame = 43;

// Pixels from the view's edge.
constexpr int SlidingStartZone = 25;
// Wider than the start zone, so a position at which sliding began also lies within the zone that
// can end it.
constexpr int SlidingStopZone = 50;

// An axis counts only if the position is in the zone, or past the edge, and the movement goes
// towards that edge. An axis without movement does not count.
bool IsHeadingForEdge(Vector2i position, Vector2i direction, Vector2i viewSize, int zone) {
    return (position.x < zone && direction.x < 0) || (position.x > viewSize.x - zone && direction.x > 0) ||
           (position.y < zone && direction.y < 0) || (position.y > viewSize.y - zone && direction.y > 0);
}

// The step that was possible, and the scale that follows from it.
struct EdgeStep {
    int Pixels;
    float Factor;
};

/// Moves the first or the last edge of a frame along one axis, as far as it may go. `padding` is what the frame is
/// longer than the selection.
EdgeStep MoveFrameEdge(std::int32_t& first, std::int32_t& last, bool movesFirst, int wanted, int padding) {
    const int length = last - first;
    // From 100 to 200 the slack is 57, so a wish to shrink by 80 becomes 57. A frame already below
    // the smallest size can grow but not shrink.
    const int slack = std::max(length - SmallestFrame, 0);
    const int step = movesFirst ? std::min(wanted, slack) : std::max(wanted, -slack);
    (movesFirst ? first : last) += step;

    // The first edge scales by the inverse, which a long step outwards would make infinite or mirroring.
    const float factor = static_cast<float>(step + length - padding) / static_cast<float>(length - padding);
    // With length 110 and padding 10, a first edge pulled 20 pixels outwards gives 80 / 100 = 0.8.
    // Pulled 150 outwards it gives -0.5, which becomes 1 / 2.5 = 0.4.
    return {step, factor > 0 ? factor : 1 / (2 - factor)};
}

} // namespace

bool Navigator::PressAnchor() {
    using namespace Core::Types;
    if (!m_anchor.Visible)
        return false;

    const float turn = m_anchor.AngleOf(m_current) - Target.AnchorAngle;
    // A fraction of the radius, which sorts the press into bands: pivot, rotation, then the outer
    // ring.
    const float reach = Distance(m_current.ToFloat(), m_anchor.Center) / m_anchor.Radius;
    // Brings the turn into one full circle from 0, so a press 10 degrees before the wedge counts
    // as 350 and misses a narrower wedge.
    if (turn - TwoPi * std::floor(turn / TwoPi) > ToRadians(m_handler.GetOptions().RotationAnchorAngle) ||
        reach > (m_anchor.HasOuterRing ? 1 : RotationBandEnd))
        return false;

    if (reach <= PivotBandEnd) {
        if (m_handler.BeginPivotMove())
            SetToolState(ToolStates::MovingPivot);
    } else if (m_handler.BeginRotation()) {
        SetToolState(reach <= RotationBandEnd ? ToolStates::Rotating : ToolStates::RotatingByOuterRing);
    }
    return true;
}

bool Navigator::PressScaleHandle() {
    if (!m_hasScaleHandles || !m_frame.Contains(m_current))
        return false;

    const bool left = m_current.x <= m_frame.Left + HandleSize;
    const bool top = m_current.y <= m_frame.Top + HandleSize;
    // A handle needs closeness to a vertical and a horizontal edge at once. Where the zones
    // overlap in a narrow frame, left and top win.
    if ((!left && m_current.x < m_frame.Right - HandleSize) || (!top && m_current.y < m_frame.Bottom - HandleSize))
        return false;

    using enum NavigatorHandler::Corners;
    m_corner = top ? (left ? TopLeft : TopRight) : (left ? BottomLeft : BottomRight);
    if (m_handler.BeginScale())
        SetToolState(ToolStates::Scaling);
    return true;
}

bool Navigator::PressSelection() {
    m_face = m_box ? m_box->HitTest(m_current.ToFloat()) : std::nullopt;
    if (!m_face && !m_frame.Contains(m_current))
        return false;

    if (Has(Feature::Move) && m_handler.BeginMove()) {
        SetToolState(ToolStates::Moving);
        // BeginNavigation stands last, so navigation begins only for a move without a face and
        // with SlidingEdges on.
        m_drag.CanSlide = !m_face && m_handler.GetOptions().SlidingEdges && m_handler.BeginNavigation(false);
    }
    return true;
}

void Navigator::ContinueTransform(Vector2i delta) {
    // When sliding stops, the positions jump back to where the cursor was held.
    if (!m_capture.IsUnbounded())
        delta += std::exchange(m_drag.SlidingOffset, {});
    m_drag.Total += delta;
    // The remainder picks the short way round: from 179 to -179 degrees is 2 and not -358. The sum
    // can thus pass a full turn without a jump.
    m_drag.TotalAngle += std::remainder(m_anchor.AngleOf(m_current) - m_anchor.AngleOf(m_previous), Core::Types::TwoPi);

    ApplyDrag();
    // Comes after ApplyDrag, so that the snap starts from the target's new place.
    if (Has(Feature::Snapping) && !m_drag.IsConstrained && !m_isEscapeHeld)
        Snap();
    if (m_drag.CanSlide)
        SlideAtEdges(delta);
}

void Navigator::ApplyDrag() {
    if (IsIn(ToolStates::Rotating, ToolStates::RotatingByOuterRing)) {
        float angle = m_drag.TotalAngle;
        // Cuts towards zero: with a snap angle of 15 degrees, 40 becomes 30. TotalAngle keeps the
        // 40, so releasing Shift makes up the other 10.
        if (m_drag.IsConstrained)
            angle -= std::fmod(angle, Core::Types::ToRadians(m_handler.GetOptions().RotationSnapAngle));
        const float step = angle - std::exchange(m_drag.AppliedAngle, angle);
        return m_handler.Rotate(step, Target, m_state == ToolStates::RotatingByOuterRing);
    }

    Vector2i total = m_drag.Total;
    // Drops the smaller direction of the whole drag; on a tie y goes. If (30, 8) was applied
    // already, the step becomes (0, -8) and takes the sideways part back.
    if (m_drag.IsConstrained)
        (std::abs(total.x) < std::abs(total.y) ? total.x : total.y) = 0;
    const Vector2i step = total - m_drag.Applied;
    // Leaves before Applied is set, since ApplyScale may carry out less than the step.
    if (m_state == ToolStates::Scaling)
        return ApplyScale(step);

    m_drag.Applied = total;
    if (m_state == ToolStates::MovingPivot)
        m_handler.MovePivot(step, Target.Pivot);
    else if (m_face)
        m_handler.MoveOnPlane(m_current - step, m_current, SelectionBox::GetFacePlane(Target.Box, *m_face), Target);
    else
        m_handler.MoveInView(step, Target);
}

void Navigator::ApplyScale(Vector2i step) {
    if (!m_frame.Valid)
        return;

    constexpr int Padding = 2 * FrameMargin - 1;
    const bool left = m_corner == Corners::TopLeft || m_corner == Corners::BottomLeft;
    const bool top = m_corner == Corners::TopLeft || m_corner == Corners::TopRight;
    // Moves m_frame itself, so a further step before the next drawing measures from the new edges.
    const EdgeStep across = MoveFrameEdge(m_frame.Left, m_frame.Right, left, step.x, Padding);
    const EdgeStep down = MoveFrameEdge(m_frame.Top, m_frame.Bottom, top, step.y, Padding);
    // Records the pixels that were possible. If 57 of 80 were, 23 stay outstanding, and the edge
    // waits until the cursor has come back that far.
    m_drag.Applied += {across.Pixels, down.Pixels};
    m_handler.Scale(m_corner, {across.Factor, down.Factor}, Target);
}

void Navigator::Snap() {
    if (m_state == ToolStates::Moving)
        m_isMoveSnapped = m_handler.SnapMove();
    else if (m_state == ToolStates::MovingPivot)
        m_pivotSnap = m_handler.SnapPivot(Target.Pivot);
    else if (m_state == ToolStates::Scaling)
        m_isScaleSnapped = m_handler.SnapScale(m_corner, Target.Box);
}

// Acts under the same two conditions that keep ContinueTransform from snapping. The exchanges
// clear the flags, so a snap is cancelled once.
void Navigator::DropSnaps() {
    if (!m_drag.IsConstrained && !m_isEscapeHeld)
        return;
    m_pivotSnap.reset();
    if (std::exchange(m_isMoveSnapped, false))
        m_handler.CancelMoveSnap();
    if (std::exchange(m_isScaleSnapped, false))
        m_handler.CancelScaleSnap();
}

// Returns whether Shift changed. The drag is not applied anew here.
bool Navigator::UpdateConstraint(Modifiers modifiers) {
    if (std::exchange(m_drag.IsConstrained, modifiers.Shift) == modifiers.Shift)
        return false;
    DropSnaps();
    return true;
}

void Navigator::SlideAtEdges(Vector2i delta) {
    bool slides = IsHeadingForEdge(m_current, delta, m_viewSize, SlidingStartZone);
    if (m_capture.IsUnbounded()) {
        // Collects the movement made while sliding, which ContinueTransform adds once the capture
        // is bounded again, to cancel the jump.
        m_drag.SlidingOffset += delta;
        // Sliding ends on movement back from the edge: at x = 790 of 800, a delta of -3 is
        // reversed to 3, which heads for the edge within 50 pixels.
        slides = !IsHeadingForEdge(m_current, -delta, m_viewSize, SlidingStopZone);
        if (slides)
            m_handler.Navigate(NavigationModes::FreeFlight, -delta, false);
    }
    m_capture.SetUnbounded(slides);
    m_capture.SetCursorHidden(slides);
}

} // namespace UI::Support
