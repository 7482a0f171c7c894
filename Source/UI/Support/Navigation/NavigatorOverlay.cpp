/*
 * Lays out and draws the navigator's flat controls: key hints, the button row beside the
 * selection, the corner buttons with the view cube, and the rubber band. DrawOverlay runs the
 * frame and takes the selection's place from m_frame and m_box, which DrawSelectionOverlay sets,
 * so that method has to come first for the row to follow the selection. The shared state is the
 * Area of the entries in m_buttons: the two Place methods write it, and DrawButtons and
 * GetCoveredAreas read it. An invalid Area means that the button is neither drawn nor reported as
 * covered.
 */
#include "Core/BuiltInFiles.h"
#include "Services/Translator.h"
#include "UI/Support/Navigation/Navigator.h"
#include "UI/Support/Navigation/ViewCube.h"

#include <string>

namespace UI::Support {
namespace {

using Core::Windows::Rect2i;

constexpr int ButtonSize = 36;
// From one button's left edge to the next, which leaves 40 - 36 = 4 pixels between two buttons.
constexpr int ButtonPitch = 40;
constexpr int ButtonMargin = 8;
constexpr Vector2i PaperButtonSize{34, 24};

constexpr float CubeSize = 100;
constexpr Vector2f CubeCenter{66, 98};

constexpr int HintMargin = 12;
constexpr int HintPitch = 36;
constexpr Vector2f KeySize{50, 24};

/// In the order of `Navigator::Buttons`.
constexpr const char* ButtonPictureNames[] = {
    "NavigationPan",
    "NavigationZoom",
    "ViewOptions",
    "ViewRecord",
    "SelectionChange",
    "NavigationPan",
    "NavigationZoom",
    "SelectionModify",
    "SelectionDrag",
    "SelectionInformation",
    "SelectionExit",
    "SelectionControl",
    "SelectionInsertionPoint",
    "PaperOff",
};

/// The row beside the selection, from right to left.
constexpr std::pair<Navigator::Buttons, std::uint32_t> GroupRow[] = {
    {Navigator::Buttons::InsertionPoint, Navigator::Feature::InsertionPointButton},
    {Navigator::Buttons::Exit, Navigator::Feature::ExitButton},
    {Navigator::Buttons::Information, Navigator::Feature::InformationButton},
    {Navigator::Buttons::Drag, Navigator::Feature::DragButton},
    {Navigator::Buttons::Control, Navigator::Feature::ControlButton},
    {Navigator::Buttons::Modify, Navigator::Feature::ModifyButton},
    {Navigator::Buttons::GroupZoom, Navigator::Feature::NavigationButtons},
    {Navigator::Buttons::GroupPan, Navigator::Feature::NavigationButtons},
    {Navigator::Buttons::Change, Navigator::Feature::ChangeButton},
};

// Gives null when no such file is built in; DrawButtons and DrawKeyHints then leave the picture
// out and carry on.
Ref<const Image> LoadOverlayPicture(const std::string& name) {
    const Core::EmbeddedFile* file = Core::BuiltInFiles::Find("Images/" + name + ".png");
    return file ? Image::FromMemory(file->Data, /*alpha=*/true) : nullptr;
}

Vector2i Truncate(Vector2f pixel) {
    return {static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
}

} // namespace

void Navigator::LoadPictures() {
    const auto load = [](const std::string& name) {
        return Button{LoadOverlayPicture(name), LoadOverlayPicture(name + "Inverted"), {}};
    };
    // The transform below writes one button for each name without a bounds check, so a longer list
    // would run past m_buttons and a shorter one would leave buttons without pictures.
    static_assert(std::size(ButtonPictureNames) == ButtonCount);
    std::ranges::transform(ButtonPictureNames, m_buttons.begin(), load);
    m_freeFlightPictures = load("NavigationOrtho");
    m_paperOnPicture = LoadOverlayPicture("PaperOn");
    m_keyPicture = LoadOverlayPicture("Key");
}

void Navigator::DrawOverlay(const OverlayView& view, PrimitiveBuffer& buffer, bool showCube) {
    const NavigatorOptions options = m_handler.GetOptions();
    DrawKeyHints(view, buffer);

    // Starts at Record although that is a corner button, because PlaceCornerButtons leaves its
    // Area untouched when ShowsRecordButton is off. The other corner areas are written anew in
    // each call.
    for (Button& button : std::span(m_buttons).subspan(ToIndex(Buttons::Record)))
        button.Area = {};
    // During a transform the areas stay cleared, so the row is not drawn and covers nothing while
    // the selection moves.
    if ((m_frame.Valid || m_box) && !IsTransforming()) {
        PlaceGroupButtons(view.Viewport);
        DrawButtons(view, buffer, Buttons::Change, Buttons::Paper, options.NavigatorColor);
    }

    // The corner keeps its place while it is away, for a click that comes before the next frame.
    PlaceCornerButtons(view.Viewport);
    m_isCornerShown = IsIn(ToolStates::Idle, ToolStates::ZoomingFromGroup);
    // An invalid rectangle stands for a hidden cube, both for the drawing below and for
    // GetCoveredAreas.
    m_cubeArea = m_isCornerShown && showCube ? GetViewCubeArea(view, CubeSize, CubeCenter) : Rect2i();
    if (m_cubeArea.Valid)
        DrawViewCube(view, buffer, m_cubeFont.Get(), options.DrawingInformationColor, CubeSize, CubeCenter);
    if (m_isCornerShown)
        DrawButtons(view, buffer, Buttons::Navigate, Buttons::Record, options.DrawingInformationColor);

    if (IsSelecting() && IsDragging())
        DrawRubberBand(view, buffer, options.NavigatorColor);
}

// Stacks the hints downwards from the top left, moved right by LeftInset if there is one. A key
// that is held is drawn in red.
void Navigator::DrawKeyHints(const OverlayView& view, PrimitiveBuffer& buffer) const {
    Vector2f position(HintMargin + LeftInset.value_or(0), HintMargin);
    const auto drawKeyHint = [&](const String& key, bool held, const String& description) {
        const Color plain = view.IsPlot ? Color(0, 0, 0) : Color(255, 255, 255);
        const DrawState state = view.InPixels(held ? Color(255, 0, 0) : plain);
        // A copy, so that the key's texture does not get into the state with which the text is
        // drawn.
        DrawState cap = state;
        cap.Texture = m_keyPicture;
        if (cap.Texture)
            buffer.AddRectangle(cap, position.x, position.y, KeySize.x, KeySize.y);
        if (m_hintFont) {
            m_hintFont->DrawCenteredText(buffer, state, key, position + Vector2f(KeySize.x / 2, 3));
            m_hintFont->DrawText(buffer, state, description, position + Vector2f(KeySize.x + 6, 3));
        }
        // Advances even if the picture or the font is missing, so the spacing of the hints does
        // not depend on them. Keys 24 pixels high at a pitch of 36 stand 12 pixels apart.
        position.y += HintPitch;
    };

    if (IsMovingCamera()) {
        const NavigationModeTable& modes = IsFromGroup() ? GroupModes : Modes;
        if (Modes.Shift != Modes.Plain)
            drawKeyHint("Shift", m_heldKeys.Shift, GetNavigationModeName(modes.Shift));
        if (modes.Control != Modes.Plain && m_state != ToolStates::Zooming)
            drawKeyHint("Ctrl", m_heldKeys.Control, GetNavigationModeName(modes.Control));
    } else if (IsIn(ToolStates::Moving, ToolStates::MovingPivot)) {
        drawKeyHint("Esc", m_isEscapeHeld, Translate("Navigator", "NoSnapping"));
        drawKeyHint("Shift", m_heldKeys.Shift, Translate("Navigator", "Orthogonal"));
    } else if (IsTransforming()) {
        drawKeyHint("Shift", m_heldKeys.Shift, Translate("Navigator", "Snapping"));
    }
}

// Finds the right end and the top of the row near the selection's lower end, then hands out places
// from right to left. The limits are applied one after the other, so a later one wins where two
// conflict.
void Navigator::PlaceGroupButtons(const PixelRectangle& viewport) {
    constexpr int RowRoom = 240;
    constexpr Vector2i CornerRoom{160, 192};

    // The flat frame offers its right edge, 3 pixels above and 8 below; a box offers its highest
    // and lowest projected corners.
    const Vector2i top = m_box ? Truncate(m_box->GetTop()) : Vector2i(m_frame.Right, m_frame.Top - 3);
    const Vector2i bottom = m_box ? Truncate(m_box->GetBottom()) : Vector2i(m_frame.Right, m_frame.Bottom + 8);

    // In a viewport from 0 to 600 the row starts at 600 - 36 - 8 = 556 at the lowest, however far
    // down the selection reaches.
    int y = std::min(std::max(bottom.y, viewport.Top), viewport.Bottom() - ButtonSize - ButtonMargin);
    int right = std::min(std::max(bottom.x, viewport.Left + RowRoom), viewport.Right());
    // A row that starts in the lowest 192 pixels has to end 160 pixels before the right edge. In a
    // viewport of 800 by 600, y = 500 lies beyond 408, so the limit is 640. The left inset below
    // can still raise `right` above it.
    const int rightmost = y > viewport.Bottom() - CornerRoom.y ? viewport.Right() - CornerRoom.x : viewport.Right();
    right = std::min(right, rightmost);
    if (LeftInset)
        right = std::max(right, *LeftInset + RowRoom);
    // Counts the buttons that will be placed, since the room beside a caption depends on the real
    // length: three buttons take 3 * 40 - 4 = 116 pixels. NavigationButtons counts twice, for zoom
    // and pan.
    const auto shown = std::ranges::count_if(GroupRow, [this](const auto& entry) { return Has(entry.second); });
    const int length = static_cast<int>(shown) * ButtonPitch - (ButtonPitch - ButtonSize);
    // True when the row and the caption share some height. Their horizontal distance is not
    // considered.
    if (Caption.Valid && y <= Caption.Bottom && y + ButtonSize > Caption.Top) {
        // Beside a caption that leaves room for the row before the corner's buttons, else above it.
        const int past = Caption.Right + 1 + ButtonPitch - ButtonSize + length;
        // With Caption.Right = 200 and a length of 116, `past` is 321, so the leftmost button
        // starts at 205, 4 pixels clear of the caption.
        if (past <= rightmost)
            right = std::max(right, past);
        else
            y = std::max(viewport.Top, Caption.Top - ButtonPitch);
    }

    // `right` is the right edge of the next free place. A button without its feature uses no
    // place, so the row has no gaps, and its Area stays as DrawOverlay cleared it.
    for (const auto& [button, feature] : GroupRow) {
        if (Has(feature)) {
            m_buttons[ToIndex(button)].Area = Rect2i::FromSize({right - ButtonSize, y}, {ButtonSize, ButtonSize});
            right -= ButtonPitch;
        }
    }
    // Ends 12 pixels left of and above `top`: for (300, 100) the button spans 254 to 288 across
    // and 64 to 88 down.
    if (Has(Feature::PaperButton))
        m_buttons[ToIndex(Buttons::Paper)].Area = Rect2i::FromSize(top - Vector2i(46, 36), PaperButtonSize);
}

void Navigator::PlaceCornerButtons(const PixelRectangle& viewport) {
    Vector2i position(viewport.Width - ButtonSize - ButtonMargin, viewport.Height - ButtonSize - ButtonMargin);
    // From right to left. At a width of 800 Record gets x = 756 and ViewOptions 716; without
    // Record, ViewOptions and the rest move one place to the right.
    for (const Buttons button : {Buttons::Record, Buttons::ViewOptions, Buttons::Zoom, Buttons::Navigate}) {
        if (button != Buttons::Record || ShowsRecordButton) {
            m_buttons[ToIndex(button)].Area = Rect2i::FromSize(position, {ButtonSize, ButtonSize});
            position.x -= ButtonPitch;
        }
    }
}

// Reports the state of the last DrawOverlay call.
std::vector<Rect2i> Navigator::GetCoveredAreas() const {
    std::vector<Rect2i> areas;
    if (m_cubeArea.Valid)
        areas.push_back(m_cubeArea);
    for (std::size_t index = 0; index < ButtonCount; ++index) {
        // The corner areas stay valid while the corner is hidden, so they need m_isCornerShown as
        // a second test. This relies on the corner buttons coming first in Buttons, with Record as
        // their last.
        const bool isInCorner = index <= ToIndex(Buttons::Record);
        if (m_buttons[index].Area.Valid && (m_isCornerShown || !isInCorner))
            areas.push_back(m_buttons[index].Area);
    }
    return areas;
}

// Returns a reference to a member, so it must not outlive the navigator. The paper button ignores
// `inverted` and shows its state instead.
const Ref<const Image>& Navigator::GetPicture(Buttons button, bool inverted) const {
    if (button == Buttons::Paper)
        return Paper ? m_paperOnPicture : m_buttons[ToIndex(button)].Picture;

    // The two pan buttons change their picture when a plain drag means free flight, each by its
    // own mode table.
    const bool fliesFree = (button == Buttons::Navigate && Modes.Plain == NavigationModes::FreeFlight) ||
                           (button == Buttons::GroupPan && GroupModes.Plain == NavigationModes::FreeFlight);
    const Button& pictures = fliesFree ? m_freeFlightPictures : m_buttons[ToIndex(button)];
    return inverted ? pictures.InvertedPicture : pictures.Picture;
}

// Draws the buttons from `first` to `last`, both included, so the order of Buttons decides which
// belong to a group. A button without an area or a picture is skipped.
void Navigator::DrawButtons(const OverlayView& view, PrimitiveBuffer& buffer, Buttons first, Buttons last,
                            Color color) const {
    DrawState state = view.InPixels(color);
    for (std::size_t index = ToIndex(first); index <= ToIndex(last); ++index) {
        const Rect2i& area = m_buttons[index].Area;
        state.Texture = GetPicture(static_cast<Buttons>(index), view.IsPlot);
        if (area.Valid && state.Texture)
            buffer.AddRectangle(state, area.Left, area.Top, area.GetWidth(), area.GetHeight());
    }
}

void Navigator::DrawRubberBand(const OverlayView& view, PrimitiveBuffer& buffer, Color color) const {
    // Taking the smaller and larger coordinates gives a size that is not negative, whichever way
    // the drag went.
    const Vector2i corner = Min(m_press, m_current);
    const Vector2i size = Max(m_press, m_current) - corner;

    DrawState outline = view.InPixels(color);
    DrawState wash = outline;
    wash.Color = view.Wash(color);
    // The direction of the drag shows in the outline: from x = 100 to 60 it is dashed, from 60 to
    // 100 it is solid.
    outline.Dashed = m_current.x < m_press.x;
    buffer.AddRectangle(wash, corner.x, corner.y, size.x, size.y);
    // One pixel more counts both end pixels: a drag between 60 and 100 spans 41 pixels.
    buffer.AddRectangleOutline(outline, corner.x, corner.y, size.x + 1, size.y + 1);
}

} // namespace UI::Support
