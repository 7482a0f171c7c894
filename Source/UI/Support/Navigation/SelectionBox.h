#pragma once

#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Quad.h"
#include "UI/Support/Navigation/OverlayView.h"

namespace UI::Support {

using Core::Types::Composite::Box3f;
using Core::Types::Composite::Plane;

/// The box around the selection in a view that is not a standard one, as one frame shows it.
class SelectionBox final {
public:
    enum class Faces { Top, Bottom, Left, Right, Front, Back };

    /// The box is a little larger than `extent`.
    SelectionBox(const OverlayView& view, const Box3f& extent, bool brackets);

    static Plane GetFacePlane(const Box3f& extent, Faces face);

    /// The face at a pixel, of those that look towards the camera.
    std::optional<Faces> HitTest(Vector2f pixel) const;

    /// The pixels of the highest and the lowest corner.
    Vector2f GetTop() const;
    Vector2f GetBottom() const;

    /// With `only`, it fills that face alone.
    void Draw(const OverlayView& view, PrimitiveBuffer& buffer, Color color, std::optional<Faces> only) const;

private:
    void DrawSelectionBoxEdges(PrimitiveBuffer& buffer, const PrimitiveBuffer::DrawState& state) const;
    void DrawFace(PrimitiveBuffer& buffer, const PrimitiveBuffer::DrawState& state, Faces face, bool asRing) const;

    std::array<Vector3f, 8> m_corners;
    std::array<Vector2f, 8> m_pixels;
    std::array<bool, 8> m_isBehindCamera{};
    std::array<std::optional<Faces>, 3> m_visibleFaces;
    float m_bracketSize = 0;
};

} // namespace UI::Support
