#pragma once

#include "Core/Imaging/Image.h"
#include "Primitives/PrimitiveFont.h"
#include "UI/Support/Navigation/NavigatorHandler.h"
#include "UI/Support/Navigation/SelectionBox.h"
#include "UI/Support/Widgets/PointerCapture.h"

#include <mutex>
#include <vector>

namespace UI::Support {

/// Turns the mouse and the keys of a 3D view into gestures, and draws the handles and buttons that they start from.
/// It changes nothing itself: every effect is the handler's. A press hits only what the last frame drew.
///
/// It belongs to the view's thread. Its sizes are pixels, whatever the DPI.
class Navigator final : public Core::Windows::DragAndDrop::DropHandler {
public:
    using Modifiers = Core::Windows::Modifiers;
    using MouseKind = Core::Windows::MouseKind;

    enum class ToolStates : std::int32_t {
        Idle,
        ButtonPressed,
        Navigating,
        NavigatingFromGroup,
        Zooming,
        ZoomingFromGroup,
        Selecting,
        SelectingAfterDoubleClick,
        Moving,
        MovingPivot,
        Rotating,
        RotatingByOuterRing,
        Scaling,
        Probing,
    };

    /// The bits of `Features`.
    struct Feature {
        enum : std::uint32_t {
            Move = 0x1,
            RotationAnchor = 0x2, ///< Only together with `Move`.
            OuterRing = 0x4,
            ScaleHandles = 0x8,
            Snapping = 0x10,
            LeftProbe = 0x20,
            RightProbe = 0x40,
            InsertionPointButton = 0x80,
            ControlButton = 0x100,
            PaperButton = 0x200,
            ChangeButton = 0x400,
            ModifyButton = 0x800,
            NavigationButtons = 0x1000,
            DragButton = 0x2000,
            InformationButton = 0x4000,
            ExitButton = 0x8000,
        };
    };

    /// In the order in which a press tries them.
    enum class Buttons {
        Navigate,
        Zoom,
        ViewOptions,
        Record,
        Change,
        GroupPan,
        GroupZoom,
        Modify,
        Drag,
        Information,
        Exit,
        Control,
        InsertionPoint,
        Paper,
    };

    explicit Navigator(NavigatorHandler& handler);

    // What the view sets.

    NavigationModeTable Modes;      ///< For the middle button, the wheel and the buttons in the corner.
    NavigationModeTable GroupModes; ///< For the buttons beside the selection.
    NavigatorTarget Target;
    std::uint32_t Features = 0;
    std::optional<int> LeftInset; ///< The hints and the selection's buttons keep clear of so many pixels.
    /// What the view shows of the project in its bottom left corner, in pixels; the selection's buttons pass it on
    /// its right.
    Core::Windows::Rect2i Caption;
    bool ShowsRecordButton = false;
    bool Paper = false; ///< The paper button flips it.

    /// Shown below the frame during a drag. Any thread may set it.
    void SetInformationText(const String& text);

    ToolStates GetToolState() const { return m_state; }
    bool IsSnapped() const { return m_isMoveSnapped || m_pivotSnap || m_isScaleSnapped; }

    /// Where the last frame drew a button; not valid if it did not.
    Core::Windows::Rect2i GetButtonArea(Buttons button) const { return m_buttons[ToIndex(button)].Area; }
    /// Where the last frame drew the view cube and the buttons, in pixels.
    std::vector<Core::Windows::Rect2i> GetCoveredAreas() const;

    /// False only for a kind that it does not know.
    bool HandleMouse(Core::Windows::WindowHandle window, Vector2i viewSize, MouseKind kind, Vector2i position,
                     Vector2f wheel, Modifiers modifiers);

    /// True when the key has changed the gesture under way.
    bool HandleKey(Core::Windows::KeyCode key, bool pressed, Modifiers modifiers);

    /// Ends the gesture under way, without the click, selection or snap that a release would bring.
    void EndGesture() { SetToolState(ToolStates::Idle); }

    void OnDragEnded(Core::Windows::DragAndDrop&) override { EndGesture(); }

    // Every frame calls both, in this order. The primitives bring their projections, so render them through the
    // identity.

    void DrawSelectionOverlay(const OverlayView& view, PrimitiveBuffer& buffer);
    void DrawOverlay(const OverlayView& view, PrimitiveBuffer& buffer, bool showCube = true);

private:
    using Corners = NavigatorHandler::Corners;
    using DrawState = PrimitiveBuffer::DrawState;

    static constexpr std::size_t ButtonCount = 14;
    static constexpr int FrameMargin = 14;
    static constexpr int HandleSize = 13;

    // The bands of the rotation anchor, as shares of its radius.
    static constexpr float PivotBandEnd = 0.8f;
    static constexpr float RotationBandEnd = 0.9f;

    struct Button {
        Ref<const Image> Picture;
        Ref<const Image> InvertedPicture;
        Core::Windows::Rect2i Area;
    };

    struct Anchor {
        Vector2f Center;
        float Radius = 0;
        bool Visible = false;
        bool HasOuterRing = false;

        /// Of a pixel about the centre: radians, counter-clockwise on screen.
        float AngleOf(Vector2i pixel) const { return -std::atan2(pixel.y - Center.y, pixel.x - Center.x); }
    };

    /// How far a drag of the selection has come, and how much of that the handler has been given.
    struct Drag {
        Vector2i Total;
        Vector2i Applied;
        float TotalAngle = 0;
        float AppliedAngle = 0;
        Vector2i SlidingOffset;
        bool IsConstrained = false; ///< To one axis, or to steps of the snap angle.
        bool CanSlide = false;
    };

    static constexpr std::size_t ToIndex(Buttons button) { return static_cast<std::size_t>(button); }

    bool Has(std::uint32_t features) const { return (Features & features) == features; }
    bool IsIn(ToolStates first, ToolStates last) const { return m_state >= first && m_state <= last; }
    bool IsMovingCamera() const { return IsIn(ToolStates::Navigating, ToolStates::ZoomingFromGroup); }
    bool IsSelecting() const { return IsIn(ToolStates::Selecting, ToolStates::SelectingAfterDoubleClick); }
    bool IsTransforming() const { return IsIn(ToolStates::Moving, ToolStates::Scaling); }
    bool IsFromGroup() const {
        return m_state == ToolStates::NavigatingFromGroup || m_state == ToolStates::ZoomingFromGroup;
    }
    bool IsDragging() const;

    // Navigator.cpp
    void SetToolState(ToolStates state, bool holdsMouse = true);
    void LeaveState();
    void SelectNavigationMode(Modifiers modifiers);
    void BeginCameraDrag(ToolStates state, MouseKind kind, Modifiers modifiers);
    void BeginProbing();
    void HandleLeftPress(MouseKind kind, Modifiers modifiers);
    bool PressButton(MouseKind kind, Modifiers modifiers);
    void HandleMove();
    void HandleLeftRelease(Modifiers modifiers);
    void ReleaseButton(Vector2i position);
    void FinishSelecting(Modifiers modifiers);
    void HandleWheel(MouseKind kind, Vector2f wheel, Modifiers modifiers);

    // NavigatorTransforms.cpp
    bool PressAnchor();
    bool PressScaleHandle();
    bool PressSelection();
    void ContinueTransform(Vector2i delta);
    void ApplyDrag();
    void ApplyScale(Vector2i step);
    void Snap();
    void DropSnaps();
    bool UpdateConstraint(Modifiers modifiers);
    void SlideAtEdges(Vector2i delta);

    // NavigatorSelectionOverlay.cpp
    void PlaceFrame(const OverlayView& view, const NavigatorOptions& options);
    void DrawFrame(const OverlayView& view, PrimitiveBuffer& buffer, Color color) const;
    void DrawRotationAnchor(PrimitiveBuffer& buffer, DrawState state, Vector2f center, float degrees) const;
    void DrawInformationText(const OverlayView& view, PrimitiveBuffer& buffer, Color color) const;

    // NavigatorOverlay.cpp
    void LoadPictures();
    void DrawKeyHints(const OverlayView& view, PrimitiveBuffer& buffer) const;
    void PlaceGroupButtons(const PixelRectangle& viewport);
    void PlaceCornerButtons(const PixelRectangle& viewport);
    const Ref<const Image>& GetPicture(Buttons button, bool inverted) const;
    void DrawButtons(const OverlayView& view, PrimitiveBuffer& buffer, Buttons first, Buttons last, Color color) const;
    void DrawRubberBand(const OverlayView& view, PrimitiveBuffer& buffer, Color color) const;

    NavigatorHandler& m_handler;

    // The gesture
    ToolStates m_state = ToolStates::Idle;
    NavigationModes m_mode = NavigationModes::Orbit;
    Core::Windows::WindowHandle m_window;
    PointerCapture m_capture;
    Vector2i m_viewSize;
    Vector2i m_current;
    Vector2i m_previous;
    Vector2i m_press;
    Modifiers m_heldKeys;
    bool m_isEscapeHeld = false;
    bool m_isCornerShown = false;     ///< By the last frame.
    Core::Windows::Rect2i m_cubeArea; ///< Of the last frame; not valid when it drew no cube.
    Buttons m_pressedButton = Buttons::Navigate;
    Corners m_corner = Corners::TopRight;
    std::optional<SelectionBox::Faces> m_face; ///< Of a move; none for one in the plane of the view.
    Drag m_drag;
    bool m_isMoveSnapped = false;
    bool m_isScaleSnapped = false;
    std::optional<Matrix4f> m_pivotSnap;

    // What the last frame drew
    Core::Windows::Rect2i m_frame;
    bool m_hasScaleHandles = false;
    Anchor m_anchor;
    std::optional<SelectionBox> m_box;
    std::array<Button, ButtonCount> m_buttons;

    Button m_freeFlightPictures;
    Ref<const Image> m_paperOnPicture;
    Ref<const Image> m_keyPicture;
    Ref<PrimitiveFont> m_informationFont;
    Ref<PrimitiveFont> m_hintFont;
    Ref<PrimitiveFont> m_cubeFont;

    mutable std::mutex m_informationLock; ///< A leaf.
    String m_informationText;
};

} // namespace UI::Support
