/*
 * Runs the view's mouse and key input through a state machine in which one gesture is under way at
 * a time. HandleMouse records positions and starts a gesture only from Idle; moves then feed the
 * handler until a release applies the outcome and EndGesture returns to Idle. SetToolState is the
 * one place where the state changes, and through LeaveState it pairs each accepted Begin of the
 * handler with its End. Presses are tested against the button areas that the last frame left in
 * m_buttons.
 */
#include "UI/Support/Navigation/Navigator.h"

#include <utility>

namespace UI::Support {
namespace {

/// A rubber band starts this many pixels from the press.
constexpr int RubberBandThreshold = 4;

// A wheel value of 1 zooms by 40 steps, and a pan gesture of 1 moves by 10 pixels.
constexpr float ZoomStepsPerWheelUnit = 40;
constexpr float PanPixelsPerWheelUnit = 10;

/// Null for a button whose work is a drag.
auto GetButtonAction(Navigator::Buttons button) -> void (NavigatorHandler::*)() {
    using enum Navigator::Buttons;
    static constexpr std::pair<Navigator::Buttons, void (NavigatorHandler::*)()> Actions[] = {
        {ViewOptions, &NavigatorHandler::ShowViewMenu},
        {Record, &NavigatorHandler::ShowRecordMenu},
        {Change, &NavigatorHandler::ShowChangeMenu},
        {Modify, &NavigatorHandler::ShowModifyMenu},
        {Information, &NavigatorHandler::ShowSelectionInformation},
        {Exit, &NavigatorHandler::ExitMode},
        {Control, &NavigatorHandler::ToggleControl},
        {InsertionPoint, &NavigatorHandler::ShowInsertionPoint},
        {Paper, &NavigatorHandler::TogglePaper},
    };
    for (const auto& [owner, action] : Actions) {
        if (owner == button)
            return action;
    }
    // Navigate, Zoom, GroupPan, GroupZoom and Drag end up here, so their release triggers nothing.
    return nullptr;
}

} // namespace

Navigator::Navigator(NavigatorHandler& handler)
    : m_handler(handler),
      m_informationFont(PrimitiveFont::Create("Verdana", 13, /*bold=*/true)),
      m_hintFont(PrimitiveFont::Create("Verdana", 16)),
      m_cubeFont(PrimitiveFont::Create("Verdana", 128)) {
    LoadPictures();
}

void Navigator::SetInformationText(const String& text) {
    const std::scoped_lock lock(m_informationLock);
    // Asks for no redraw, because the handler is to be called on the view's thread only.
    m_informationText = text;
}

bool Navigator::HandleMouse(Core::Windows::WindowHandle window, Vector2i viewSize, MouseKind kind, Vector2i position,
                            Vector2f wheel, Modifiers modifiers) {
    // Relies on the order of MouseKind: kinds after ZoomGesture are turned away before they touch
    // any state.
    if (kind > MouseKind::ZoomGesture)
        return false;

    const bool isIdle = m_state == ToolStates::Idle;
    m_viewSize = viewSize;
    m_heldKeys = modifiers;
    m_previous = std::exchange(m_current, position);
    // While idle, the press point follows the mouse, and it freezes once a gesture begins. After a
    // press at (10, 10) and a move to (13, 12), m_press is still (10, 10) and the first step is
    // (3, 2).
    if (isIdle) {
        m_window = window;
        m_press = m_previous = position;
    }

    switch (kind) {
    case MouseKind::LeftDown:
    case MouseKind::LeftDoubleClick:
        if (isIdle)
            HandleLeftPress(kind, modifiers);
        break;
    case MouseKind::LeftUp: HandleLeftRelease(modifiers); break;
    case MouseKind::MiddleDown:
        if (isIdle)
            BeginCameraDrag(ToolStates::Navigating, kind, modifiers);
        break;
    case MouseKind::MiddleUp:
        // The check keeps a middle release from ending a selection or a transformation that the
        // left button holds.
        if (IsMovingCamera())
            EndGesture();
        break;
    case MouseKind::RightDown:
        if (isIdle && Has(Feature::RightProbe) && m_handler.CanProbe())
            BeginProbing();
        break;
    case MouseKind::RightUp:
        if (m_state == ToolStates::Probing)
            EndGesture();
        break;
    case MouseKind::Move: HandleMove(); break;
    case MouseKind::Wheel:
    case MouseKind::PanGesture:
    case MouseKind::ZoomGesture:
        if (isIdle)
            HandleWheel(kind, wheel, modifiers);
        break;
    }
    return true;
}

bool Navigator::HandleKey(Core::Windows::KeyCode key, bool pressed, Modifiers modifiers) {
    using Core::Windows::KeyCode;
    // Recorded in every state and for releases too, even when the result is false.
    if (key == KeyCode::Escape)
        m_isEscapeHeld = pressed;
    m_heldKeys = modifiers;

    if (key == KeyCode::Modifier && IsMovingCamera()) {
        SelectNavigationMode(modifiers);
    } else if (key == KeyCode::Modifier && IsTransforming()) {
        // A changed constraint takes effect at once, without waiting for the next mouse move.
        if (UpdateConstraint(modifiers))
            ApplyDrag();
    } else if (key == KeyCode::Escape && IsTransforming()) {
        DropSnaps();
    } else {
        return false;
    }
    m_handler.Invalidate();
    return true;
}

void Navigator::SetToolState(ToolStates state, bool holdsMouse) {
    // Makes EndGesture harmless when idle: the handler gets no End without a gesture.
    if (state == m_state)
        return;

    // Must run before the next two lines, since it reads both the old state and m_drag.CanSlide.
    LeaveState();
    m_state = state;
    // A press that fills m_drag has to do so after this call, or its values are lost.
    m_drag = {};
    if (state == ToolStates::Idle) {
        m_capture.Release();
        // Snaps still pending are forgotten here, so a release must apply them before it ends the
        // gesture.
        m_isMoveSnapped = m_isScaleSnapped = false;
        m_pivotSnap.reset();
    } else if (holdsMouse) {
        m_capture.Grab(m_window);
    }

    // Tests the new state. A wheel step does not hold the mouse and so leaves the cursor alone.
    if (IsMovingCamera() && holdsMouse) {
        m_capture.SetUnbounded(true);
        m_capture.SetCursorHidden(true);
    } else if (state == ToolStates::Probing) {
        m_window.SetCursor(Core::Windows::Cursor::Cross);
    }
    m_handler.Invalidate();
}

void Navigator::LeaveState() {
    switch (m_state) {
    case ToolStates::Navigating:
    case ToolStates::NavigatingFromGroup: return m_handler.EndNavigation(IsFromGroup());
    case ToolStates::Zooming:
    case ToolStates::ZoomingFromGroup: return m_handler.EndZoom(IsFromGroup());
    case ToolStates::Moving:
        // A move that can slide the view also counts as navigation, which is ended before the move
        // itself.
        if (m_drag.CanSlide)
            m_handler.EndNavigation(false);
        return m_handler.EndMove();
    case ToolStates::MovingPivot: return m_handler.EndPivotMove();
    case ToolStates::Rotating:
    case ToolStates::RotatingByOuterRing: return m_handler.EndRotation();
    case ToolStates::Scaling: return m_handler.EndScale();
    case ToolStates::Probing: m_handler.EndProbe(); return m_window.SetCursor(Core::Windows::Cursor::Arrow);
    default: return;
    }
}

void Navigator::SelectNavigationMode(Modifiers modifiers) {
    m_mode = (IsFromGroup() ? GroupModes : Modes).Select(modifiers);
}

void Navigator::BeginCameraDrag(ToolStates state, MouseKind kind, Modifiers modifiers) {
    const bool fromGroup = state == ToolStates::NavigatingFromGroup || state == ToolStates::ZoomingFromGroup;
    const bool zooms = state == ToolStates::Zooming || state == ToolStates::ZoomingFromGroup;
    // On refusal the state stays as it was, which HandleWheel uses to notice it.
    if (zooms ? !m_handler.BeginZoom(fromGroup, m_viewSize, kind) : !m_handler.BeginNavigation(fromGroup))
        return;
    // A step of the wheel is over before the desktop could hand over the mouse.
    SetToolState(state, /*holdsMouse=*/kind < MouseKind::Wheel);
    // Has to follow SetToolState, because IsFromGroup looks at the current state to choose the
    // table.
    SelectNavigationMode(modifiers);
}

void Navigator::BeginProbing() {
    SetToolState(ToolStates::Probing);
    // Probes at the press itself, so a result does not have to wait for a move.
    m_handler.Probe(m_current);
}

void Navigator::HandleLeftPress(MouseKind kind, Modifiers modifiers) {
    if (PressButton(kind, modifiers))
        return;

    const bool isSingle = kind == MouseKind::LeftDown;
    // Handles answer only to a single press without modifiers. A press with Shift or Control on
    // the selection thus goes on to selecting, where it adds or toggles.
    if (isSingle && modifiers == Modifiers() && (PressAnchor() || PressScaleHandle() || PressSelection()))
        return;

    if (Has(Feature::LeftProbe) && m_handler.BeginProbe(m_current))
        BeginProbing();
    else
        SetToolState(isSingle ? ToolStates::Selecting : ToolStates::SelectingAfterDoubleClick);
}

bool Navigator::PressButton(MouseKind kind, Modifiers modifiers) {
    // Where areas overlap, the button that comes first in Buttons wins; its index is also its enum
    // value.
    const auto hit =
        std::ranges::find_if(m_buttons, [this](const Button& each) { return each.Area.Contains(m_current); });
    if (hit == m_buttons.end())
        return false;

    m_pressedButton = static_cast<Buttons>(hit - m_buttons.begin());
    if (m_pressedButton == Buttons::Navigate)
        BeginCameraDrag(ToolStates::Navigating, kind, modifiers);
    else if (m_pressedButton == Buttons::Zoom)
        BeginCameraDrag(ToolStates::Zooming, kind, modifiers);
    else if (m_pressedButton == Buttons::GroupPan)
        BeginCameraDrag(ToolStates::NavigatingFromGroup, kind, modifiers);
    else if (m_pressedButton == Buttons::GroupZoom)
        BeginCameraDrag(ToolStates::ZoomingFromGroup, kind, modifiers);
    else
        SetToolState(ToolStates::ButtonPressed);
    // The press counts as used even if the handler refused the drag, so it does not start a
    // selection behind the button.
    return true;
}

void Navigator::HandleMove() {
    const Vector2i delta = m_current - m_previous;
    switch (m_state) {
    case ToolStates::Idle: return;
    case ToolStates::ButtonPressed:
        // Measured from the press and not from the last move, so a slow drag starts as well.
        // OnDragEnded later ends the gesture.
        if (m_pressedButton == Buttons::Drag && m_window.ExceedsDragThreshold(m_current - m_press))
            m_handler.StartSelectionDrag(*this);
        return;
    case ToolStates::Navigating:
    case ToolStates::NavigatingFromGroup: return m_handler.Navigate(m_mode, delta, IsFromGroup());
    case ToolStates::Zooming:
    case ToolStates::ZoomingFromGroup:
        // Pixels count downwards: 5 pixels up give a delta of -5, thus 5 forwards, or -5 with
        // InvertZoom.
        return m_handler.Zoom(m_mode, m_handler.GetOptions().InvertZoom ? delta.y : -delta.y, IsFromGroup());
    case ToolStates::Selecting:
    case ToolStates::SelectingAfterDoubleClick: return m_handler.Invalidate();
    case ToolStates::Probing: return m_handler.Probe(m_current);
    // What remains are the transforming states, from Moving to Scaling.
    default: return ContinueTransform(delta);
    }
}

void Navigator::HandleLeftRelease(Modifiers modifiers) {
    if (m_state == ToolStates::ButtonPressed)
        return ReleaseButton(m_current);

    // At most one outcome is applied. A transformation without a snap needs nothing more here, as
    // its steps went out during the moves.
    if (IsSelecting())
        FinishSelecting(modifiers);
    else if (m_isMoveSnapped)
        m_handler.ApplyMoveSnap();
    else if (m_pivotSnap)
        Target.Pivot.Transform(*m_pivotSnap);
    else if (m_isScaleSnapped)
        m_handler.ApplyScaleSnap();
    EndGesture();
}

void Navigator::ReleaseButton(Vector2i position) {
    // The action comes last: a menu needs the mouse, and the view goes on with its events while one is open.
    EndGesture();
    const auto action = GetButtonAction(m_pressedButton);
    // Letting go outside the button cancels the click.
    if (!action || !GetButtonArea(m_pressedButton).Contains(position))
        return;
    // Flipped before the call, so the handler already finds the new value.
    if (m_pressedButton == Buttons::Paper)
        Paper = !Paper;
    (m_handler.*action)();
}

bool Navigator::IsDragging() const {
    const Vector2i way = m_current - m_press;
    // The longer side decides: (3, 3) is still a click, while (4, 0) is a rubber band.
    return std::max(std::abs(way.x), std::abs(way.y)) >= RubberBandThreshold;
}

void Navigator::FinishSelecting(Modifiers modifiers) {
    using enum NavigatorHandler::SelectionModes;
    using enum NavigatorHandler::RectangleShapes;

    // The band ends where it was last drawn, and not at the release.
    m_current = m_previous;
    const Vector2i way = m_current - m_press;
    // A way of (30, 10) is Wide and (10, 30) is Tall; equal sides such as (10, 10) count as Tall.
    const auto shape = way == Vector2i() ? Point : std::abs(way.x) > std::abs(way.y) ? Wide : Tall;
    // Shift wins when both keys are held, and a double click overrides either of them below.
    auto mode = modifiers.Shift ? Add : modifiers.Control ? Toggle : Replace;
    if (m_state == ToolStates::SelectingAfterDoubleClick)
        mode = DoubleClick;
    // Below the threshold both corners are the same point, which makes it a click.
    m_handler.SelectInRectangle(IsDragging() ? m_press : m_current, m_current, mode, shape);
}

void Navigator::HandleWheel(MouseKind kind, Vector2f wheel, Modifiers modifiers) {
    const bool pans = kind == MouseKind::PanGesture;
    // One event runs a whole gesture, from Begin to End, so the handler sees the same sequence as
    // for a drag.
    BeginCameraDrag(pans ? ToolStates::Navigating : ToolStates::Zooming, kind, modifiers);
    if (m_state == ToolStates::Idle)
        return;

    if (pans) {
        const Vector2f delta = wheel * PanPixelsPerWheelUnit;
        m_handler.Navigate(m_mode, {static_cast<int>(delta.x), static_cast<int>(delta.y)}, false);
    } else {
        // The cast drops the fraction towards zero: 0.37 * 40 = 14.8 gives 14 steps.
        const int steps = static_cast<int>(wheel.y * ZoomStepsPerWheelUnit);
        m_handler.ZoomAt(m_mode, m_current, m_handler.GetOptions().InvertZoom ? -steps : steps);
    }
    EndGesture();
}

} // namespace UI::Support
