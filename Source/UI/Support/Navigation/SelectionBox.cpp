/*
 * Builds the box around a selection for one view, draws it and finds the face under a pixel. The
 * constructor does the work that depends on the view: it grows the extent, projects the corners,
 * notes those behind the camera and picks the faces turned towards it. The other methods, apart
 * from the static GetFacePlane, use these stored values, so a changed view or selection needs a
 * new object.
 */
#include "UI/Support/Navigation/SelectionBox.h"

namespace UI::Support {
namespace {

/// The corners of each face, counter-clockwise from outside, as indices into `Box3f::GetCorners`.
const std::array<std::size_t, 4>& GetFaceCorners(SelectionBox::Faces face) {
    // The rows follow the order of Faces, whose value is the index. The corners of a row share one
    // index bit: 2, 6, 7 and 3 all have bit 2 set.
    static constexpr std::array<std::size_t, 4> Corners[] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                                                             {1, 3, 7, 5}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    return Corners[static_cast<std::size_t>(face)];
}

} // namespace

SelectionBox::SelectionBox(const OverlayView& view, const Box3f& extent, bool brackets) {
    const float thinnest = extent.GetSize().MinComponent();
    // A thinnest side of 10 gives 0.3, one of 2 gives the minimum of 0.2. The minimum also gives a
    // flat selection a thickness of 0.4, so its edges have a direction to normalise.
    const float margin = std::max(0.03f * thinnest, 0.2f);
    // At most 30% of the thinnest grown side, so that brackets from two corners do not meet: for a
    // flat selection 0.12 instead of 0.2.
    if (brackets)
        m_bracketSize = std::min(margin, 0.3f * (2 * margin + thinnest));

    Box3f grown = extent;
    grown.Inflate(margin);
    m_corners = grown.GetCorners();
    for (std::size_t index = 0; index < m_corners.size(); ++index) {
        m_pixels[index] = view.Project(m_corners[index]);
        m_isBehindCamera[index] = (Vector4f(m_corners[index], 1) * view.ViewProjection).w <= 0;
    }

    // Gives at most one face per axis, and none while the camera is between the two.
    const auto facing = [&](std::size_t axis, Faces lower, Faces upper) -> std::optional<Faces> {
        if (view.CameraPosition[axis] > extent.Max[axis])
            return upper;
        return view.CameraPosition[axis] < extent.Min[axis] ? std::optional(lower) : std::nullopt;
    };
    m_visibleFaces = {facing(1, Faces::Bottom, Faces::Top), facing(0, Faces::Left, Faces::Right),
                      facing(2, Faces::Back, Faces::Front)};
}

Plane SelectionBox::GetFacePlane(const Box3f& extent, Faces face) {
    // From a unit cube, since the face of a thin selection may be only a line.
    const std::array<Vector3f, 8> unit = Box3f({0, 0, 0}, {1, 1, 1}).GetCorners();
    const auto& corners = GetFaceCorners(face);
    // The unit edges are perpendicular, so the normal has length 1, and the corner order makes it
    // point outwards. The offset uses the selection's own corner, not the grown box.
    const Vector3f normal = Cross(unit[corners[1]] - unit[corners[0]], unit[corners[3]] - unit[corners[0]]);
    return {normal, -Dot(normal, extent.GetCorners()[corners[0]])};
}

std::optional<SelectionBox::Faces> SelectionBox::HitTest(Vector2f pixel) const {
    for (const std::optional<Faces> face : m_visibleFaces) {
        if (!face)
            continue;
        const auto& corners = GetFaceCorners(*face);
        // The pixel of a corner behind the camera says nothing about where the face shows.
        if (std::ranges::any_of(corners, [this](std::size_t corner) { return m_isBehindCamera[corner]; }))
            continue;
        if (PointInQuad(pixel,
                        {m_pixels[corners[0]], m_pixels[corners[1]], m_pixels[corners[2]], m_pixels[corners[3]]}))
            return face;
    }
    return std::nullopt;
}

// Pixel rows count downwards, so the highest corner has the smallest y. Corners behind the camera
// take part too.
Vector2f SelectionBox::GetTop() const {
    return std::ranges::min(m_pixels, {}, &Vector2f::y);
}

Vector2f SelectionBox::GetBottom() const {
    return std::ranges::max(m_pixels, {}, &Vector2f::y);
}

void SelectionBox::Draw(const OverlayView& view, PrimitiveBuffer& buffer, Color color,
                        std::optional<Faces> only) const {
    PrimitiveBuffer::DrawState state = view.InWorld(color);
    state.Color = view.Wash(color);
    // A single face goes into the first slot and the others stay empty, so the same loop serves
    // both cases.
    for (const std::optional<Faces> face : only ? decltype(m_visibleFaces){only} : m_visibleFaces) {
        if (face)
            DrawFace(buffer, state, *face, view.IsLive);
    }
    if (m_bracketSize > 0)
        DrawSelectionBoxEdges(buffer, view.InWorld(color));
}

void SelectionBox::DrawSelectionBoxEdges(PrimitiveBuffer& buffer, const PrimitiveBuffer::DrawState& state) const {
    for (std::size_t index = 0; index < m_corners.size(); ++index) {
        const Vector3f& corner = m_corners[index];
        // Flipping one index bit leads to the neighbour along one axis: from corner 5 to 4, 7 and
        // 1.
        for (const std::size_t axisBit : {1, 2, 4})
            buffer.AddLine(state, corner, corner + (m_corners[index ^ axisBit] - corner).Normalized() * m_bracketSize);
    }
}

void SelectionBox::DrawFace(PrimitiveBuffer& buffer, const PrimitiveBuffer::DrawState& state, Faces face,
                            bool asRing) const {
    // The remainder lets the index run on: after 3 comes 0, and index + 3 is the corner before.
    const auto outer = [&](std::size_t index) { return m_corners[GetFaceCorners(face)[index % 4]]; };
    if (!asRing)
        return buffer.AddTriangleFan(state, std::array{outer(0), outer(1), outer(2), outer(3)});

    const auto inner = [&](std::size_t index) {
        const Vector3f corner = outer(index);
        // One unit along each of the two edges, so the ring is m_bracketSize wide on all sides.
        const Vector3f inwards = (outer(index + 1) - corner).Normalized() + (outer(index + 3) - corner).Normalized();
        return corner + inwards * m_bracketSize;
    };
    // Without a bracket size the ring would have no width, so nothing is drawn.
    for (std::size_t index = 0; index < 4 && m_bracketSize > 0; ++index)
        buffer.AddTriangleFan(state, std::array{outer(index), outer(index + 1), inner(index + 1), inner(index)});
}

} // namespace UI::Support
