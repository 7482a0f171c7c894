/*
 * Works out where the selection appears in the current view and draws its markings there: a flat
 * frame with brackets, scale handles, rotation anchor and text in a standard view, or a
 * SelectionBox in other views. DrawSelectionOverlay first clears m_frame, m_hasScaleHandles,
 * m_anchor.Visible and m_box, then fills those that apply. The Press methods test the cursor
 * against the same members, and PlaceGroupButtons puts the button row beside them. What can be
 * pressed is therefore what was placed in the last call.
 */
#include "Core/Types/Angles.h"
#include "UI/Support/Navigation/Navigator.h"

namespace UI::Support {
namespace {

constexpr int BracketLength = 14;
constexpr int BracketThickness = 3;
constexpr int HandleSquare = 10;
constexpr std::size_t AnchorSegments = 15;

/// Keeps a span of `length` from `start` within two bounds; the lower one wins when `start` lies below it.
float KeepInside(float start, float length, float lower, float upper) {
    // With start 780, length 50 and upper 800 the result is 750. A length greater than the whole
    // room keeps its end at `upper` and begins before `lower`.
    return start < lower ? lower : std::min(start, upper - length);
}

} // namespace

void Navigator::DrawSelectionOverlay(const OverlayView& view, PrimitiveBuffer& buffer) {
    // Cleared before the early return, so that an empty selection leaves no frame, anchor or box
    // from the previous frame to press.
    m_frame.Valid = m_hasScaleHandles = m_anchor.Visible = false;
    m_box.reset();
    if (!Target.Box.Valid)
        return;

    const NavigatorOptions options = m_handler.GetOptions();
    // In this branch m_frame stays invalid and m_box takes its place. While the selection is being
    // moved, just the pressed face is drawn; an empty m_face stands for all visible ones.
    if (!view.IsStandard) {
        m_box.emplace(view, Target.Box, Has(Feature::Move));
        return m_box->Draw(view, buffer, options.NavigatorColor, m_state == ToolStates::Moving ? m_face : std::nullopt);
    }

    PlaceFrame(view, options);
    DrawFrame(view, buffer, options.NavigatorColor);
    if (m_anchor.Visible && m_state != ToolStates::Moving && m_state != ToolStates::Scaling) {
        // While a pivot snap is held, a second anchor in the highlight colour marks the place to
        // which it leads.
        if (m_pivotSnap)
            DrawRotationAnchor(buffer, view.InPixels(options.HighlightColor), view.Project(Target.Pivot * *m_pivotSnap),
                               options.RotationAnchorAngle);
        DrawRotationAnchor(buffer, view.InPixels(options.NavigatorColor), m_anchor.Center, options.RotationAnchorAngle);
    }
    if (IsTransforming())
        DrawInformationText(view, buffer, options.NavigatorColor);
}

// The frame is the rectangle around the eight projected corners, grown by FrameMargin. Project
// keeps the pixels within a range that the casts to int can hold.
void Navigator::PlaceFrame(const OverlayView& view, const NavigatorOptions& options) {
    Box3f bounds;
    for (const Vector3f& corner : Target.Box.GetCorners()) {
        const Vector2f pixel = view.Project(corner);
        // Rounded because the casts below cut the fraction off: 99.7 counts as 100 and not as 99.
        bounds.Add({std::round(pixel.x), std::round(pixel.y), 0});
    }
    bounds.Inflate(FrameMargin);
    m_frame = {static_cast<int>(bounds.Min.x), static_cast<int>(bounds.Min.y), static_cast<int>(bounds.Max.x),
               static_cast<int>(bounds.Max.y)};

    const Vector2f size(bounds.GetSize().x, bounds.GetSize().y);
    // Leaves the handles out of a small frame: a longer side of 100 pixels allows them if
    // HandleSize is below 30.
    m_hasScaleHandles = Has(Feature::ScaleHandles) && 0.3f * std::max(size.x, size.y) > HandleSize;
    if (Has(Feature::Move | Feature::RotationAnchor)) {
        // A frame of 300 by 400 has a diagonal of 500, which gives 375; a viewport of 1000 by 600
        // limits that to 300. RotationAnchorLength is the least radius, also where it exceeds this
        // limit.
        const float fitting =
            std::min(0.75f * size.Length(), 0.5f * std::min(view.Viewport.Width, view.Viewport.Height));
        m_anchor = {.Center = view.Project(Target.Pivot),
                    .Radius = std::max(options.RotationAnchorLength, fitting),
                    .Visible = true,
                    .HasOuterRing = Has(Feature::OuterRing)};
    }
}

void Navigator::DrawFrame(const OverlayView& view, PrimitiveBuffer& buffer, Color color) const {
    const DrawState solid = view.InPixels(color);
    DrawState wash = solid;
    wash.Color = view.Wash(color);

    const auto [left, top, right, bottom, valid] = m_frame;
    // The sign points into the frame, so one body serves all four corners. On the right, a bracket
    // starts at right + 3 and has the width -14, which ends at right - 11; AddRectangle has to
    // accept such negative sizes.
    for (const auto& [x, inwardsX] : {std::pair{left, 1}, {right, -1}}) {
        for (const auto& [y, inwardsY] : {std::pair{top, 1}, {bottom, -1}}) {
            const int outerX = x - BracketThickness * inwardsX;
            const int outerY = y - BracketThickness * inwardsY;
            if (Has(Feature::Move)) {
                buffer.AddRectangle(solid, outerX, outerY, BracketLength * inwardsX, BracketThickness * inwardsY);
                buffer.AddRectangle(solid, outerX, outerY, BracketThickness * inwardsX, BracketLength * inwardsY);
            }
            if (m_hasScaleHandles)
                buffer.AddRectangle(wash, x, y, HandleSquare * inwardsX, HandleSquare * inwardsY);
        }
    }

    const int width = right - left;
    const int height = bottom - top;
    if (!m_hasScaleHandles)
        return buffer.AddRectangle(wash, left, top, width, height);
    // Three strips leave the HandleSize squares in the corners free, so the translucent wash is
    // not laid over the handles a second time.
    buffer.AddRectangle(wash, left + HandleSize, top, width - 2 * HandleSize, HandleSize);
    buffer.AddRectangle(wash, left, top + HandleSize, width, height - 2 * HandleSize);
    buffer.AddRectangle(wash, left + HandleSize, bottom - HandleSize, width - 2 * HandleSize, HandleSize);
}

// Points are row vectors, so the matrices apply from left to right: turn the unit wedge, scale it
// to the radius, move it to the centre. The negative y scale is there because pixel rows count
// downwards while angles turn counter-clockwise.
void Navigator::DrawRotationAnchor(PrimitiveBuffer& buffer, DrawState state, Vector2f center, float degrees) const {
    state.Transform = Matrix4f::RotationZ(Target.AnchorAngle) *
                      Matrix4f::Scaling(m_anchor.Radius, -m_anchor.Radius, 1) *
                      Matrix4f::Translation(center.x, center.y, 0);

    // The centre, the arc and the centre again.
    std::array<Vector3f, AnchorSegments + 3> wedge;
    // Fills entries 1 to 16. Entries 0 and 17 keep the default value of Vector3f, which has to be
    // the origin for the wedge to close.
    for (std::size_t index = 0; index <= AnchorSegments; ++index) {
        // The product is a float before the division, so no fraction is lost: 90 degrees give
        // steps of 6.
        const float angle = Core::Types::ToRadians(degrees) * index / AnchorSegments;
        wedge[index + 1] = {std::cos(angle), std::sin(angle), 0};
    }

    state.Translucent = true;
    buffer.AddTriangleFan(state, std::span(wedge).first(AnchorSegments + 2));
    state.Translucent = false;
    // The band that rotates, as 15 opaque quads, because one fan from the centre would fill the
    // inside as well. PressAnchor tests against the same two limits.
    for (std::size_t index = 1; index <= AnchorSegments; ++index) {
        const Vector3f& from = wedge[index];
        const Vector3f& to = wedge[index + 1];
        buffer.AddTriangleFan(
            state, std::array{from * PivotBandEnd, from * RotationBandEnd, to * RotationBandEnd, to * PivotBandEnd});
    }

    // Changes the points in place, which is possible here because the fills above have already
    // used them.
    for (Vector3f& point : wedge)
        point *= m_anchor.HasOuterRing ? 1 : RotationBandEnd;
    buffer.AddLineStrip(state, wedge);
}

void Navigator::DrawInformationText(const OverlayView& view, PrimitiveBuffer& buffer, Color color) const {
    constexpr float LineHeight = 16;
    // Copied under the lock, so that the lock is not held while the text is measured and drawn.
    const String text = [this] {
        const std::scoped_lock lock(m_informationLock);
        return m_informationText;
    }();
    if (text.IsEmpty() || !m_informationFont)
        return;

    const PixelRectangle& viewport = view.Viewport;
    const float width = m_informationFont->MeasureText(text).x;
    // Just below the frame's left end, but inside the viewport: with a frame bottom of 590 and a
    // viewport bottom of 600, 594 becomes 584, and the final 1 makes it 585.
    const Vector2f position(KeepInside(m_frame.Left + 5, width, viewport.Left, viewport.Right()),
                            KeepInside(m_frame.Bottom + 4, LineHeight, viewport.Top, viewport.Bottom()) + 1);
    m_informationFont->DrawText(buffer, view.InPixels(color), text, position);
}

} // namespace UI::Support
