#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Windows/DragAndDrop.h"
#include "UI/Support/Navigation/NavigationModes.h"

#include <optional>

namespace UI::Support {

using Core::Types::Composite::Box3f;
using Core::Types::Composite::Plane;

/// The user's options that concern the navigator.
struct NavigatorOptions {
    bool InvertZoom = false;
    bool SlidingEdges = true;
    float RotationAnchorAngle = 15;   ///< Degrees.
    float RotationAnchorLength = 100; ///< Pixels.
    float RotationSnapAngle = 5;      ///< Degrees.

    // Their alpha is ignored.
    Color NavigatorColor{255, 0, 0};
    Color HighlightColor{140, 84, 255};
    Color DrawingInformationColor{155, 255, 0};
};

/// What the navigator's handles act on. A handler that changes the selection keeps it in step.
struct NavigatorTarget {
    Box3f Box;             ///< Around the selection, in the world. Without one nothing of the selection is shown.
    Vector3f Pivot;        ///< In the world.
    float AnchorAngle = 0; ///< Where the rotation anchor's wedge starts: radians, counter-clockwise on screen.
};

/// Carries out the gestures that a `Navigator` recognises. Every call comes on the view's thread, positions are in
/// its pixels, and a `Begin` that gives false refuses the gesture. The defaults refuse, and do nothing.
class NavigatorHandler {
public:
    enum class SelectionModes : std::int32_t { Replace = 0, DoubleClick = 1, Add = 2, Toggle = 3 };
    enum class RectangleShapes : std::int32_t { Point = 0, Wide = 1, Tall = 2 };
    enum class Corners : std::int32_t { TopRight = 0, TopLeft = 1, BottomLeft = 2, BottomRight = 3 };

    /// Asked whenever an option is needed.
    virtual NavigatorOptions GetOptions() const { return {}; }

    /// The overlays have changed.
    virtual void Invalidate() {}

    // The camera. `fromGroup` tells a drag from the buttons beside the selection.

    virtual bool BeginNavigation(bool /*fromGroup*/) { return false; }
    virtual void Navigate(NavigationModes, Vector2i /*delta*/, bool /*fromGroup*/) {}
    virtual void EndNavigation(bool /*fromGroup*/) {}

    /// A positive amount or step is forwards, in pixels.
    virtual bool BeginZoom(bool /*fromGroup*/, Vector2i /*viewSize*/, Core::Windows::MouseKind) { return false; }
    virtual void ZoomAt(NavigationModes, Vector2i /*position*/, int /*steps*/) {}
    virtual void Zoom(NavigationModes, int /*amount*/, bool /*fromGroup*/) {}
    virtual void EndZoom(bool /*fromGroup*/) {}

    /// The corners come in the order of the drag, and are the same for a click.
    virtual void SelectInRectangle(Vector2i /*from*/, Vector2i /*to*/, SelectionModes, RectangleShapes) {}

    // Moving the selection. A snap is only shown until it is applied or cancelled.

    virtual bool BeginMove() { return false; }
    virtual void MoveOnPlane(Vector2i /*from*/, Vector2i /*to*/, const Plane&, NavigatorTarget&) {}
    virtual void MoveInView(Vector2i /*delta*/, NavigatorTarget&) {}
    virtual bool SnapMove() { return false; }
    virtual void CancelMoveSnap() {}
    virtual void ApplyMoveSnap() {}
    virtual void EndMove() {}

    virtual bool BeginPivotMove() { return false; }
    virtual void MovePivot(Vector2i /*delta*/, Vector3f& /*pivot*/) {}
    /// What takes the pivot to where it snaps, if it does.
    virtual std::optional<Matrix4f> SnapPivot(const Vector3f& /*pivot*/) { return std::nullopt; }
    virtual void EndPivotMove() {}

    /// `step` is in radians, counter-clockwise on screen. The outer ring turns each object about its own position.
    virtual bool BeginRotation() { return false; }
    virtual void Rotate(float /*step*/, NavigatorTarget&, bool /*outerRing*/) {}
    virtual void EndRotation() {}

    /// The factors are always positive. For a left or a top edge, the selection is to be scaled by the inverse.
    virtual bool BeginScale() { return false; }
    virtual void Scale(Corners, Vector2f /*factors*/, NavigatorTarget&) {}
    virtual bool SnapScale(Corners, const Box3f&) { return false; }
    virtual void CancelScaleSnap() {}
    virtual void ApplyScaleSnap() {}
    virtual void EndScale() {}

    // Probing with the cross-hair. A right press asks `CanProbe`, and a left one `BeginProbe`.

    virtual bool CanProbe() { return false; }
    virtual bool BeginProbe(Vector2i /*position*/) { return false; }
    virtual void Probe(Vector2i /*position*/) {}
    virtual void EndProbe() {}

    /// `handler` must hear of the end of a drag that this starts.
    virtual void StartSelectionDrag(Core::Windows::DragAndDrop::DropHandler& /*handler*/) {}

    // The buttons. The mouse is free again by the time of these calls, so they may open a menu.

    virtual void TogglePaper() {}
    virtual void ShowChangeMenu() {}
    virtual void ShowModifyMenu() {}
    virtual void ShowSelectionInformation() {}
    virtual void ExitMode() {}
    virtual void ShowInsertionPoint() {}
    virtual void ToggleControl() {}
    virtual void ShowViewMenu() {}
    virtual void ShowRecordMenu() {}

protected:
    ~NavigatorHandler() = default;
};

} // namespace UI::Support
