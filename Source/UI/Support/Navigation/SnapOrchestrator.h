#pragma once

#include "Primitives/PrimitiveBuffer.h"
#include "UI/Support/Navigation/SnapGeometry.h"

namespace UI::Support {

/// Finds where the dragged objects, or a dragged point, should snap to. It belongs to its view's thread.
///
///     orchestrator.ClearGeometry();                     // When the drag starts.
///     orchestrator.Collect(project, {.View = view});    // At every step.
///     if (orchestrator.Snap(view, size, size.y / 40))
///         preview = orchestrator.GetResult();
class SnapOrchestrator final {
public:
    /// Any snap within reach beats one of a lower level, and a connection also beats a tube that is farther away.
    enum class Levels : std::int32_t {
        None = 0,
        Line = 1,       ///< The dragged rectangle's centre or a corner, onto an edge or a centre line.
        Crossing = 2,   ///< The same, onto where two such lines cross.
        Connection = 3, ///< The end of a truss onto that of another.
        Tube = 4,       ///< A fixture under the tube of a truss.
    };

    /// Forgets the geometry and the last snap.
    void ClearGeometry();

    void Collect(const Model::Base::Project& project, const SnapGeometry::Settings& settings) {
        m_geometry.Collect(project, settings);
    }

    SnapGeometry& GetGeometry() { return m_geometry; }

    /// After `Collect`: makes a point of the world, as the pivot, the thing that is dragged.
    void SetDraggedPoint(const Matrix4f& view, const Vector3f& point);

    /// `viewSize` is that of the focal plane, in metres like `threshold`. True when it has found a snap.
    bool Snap(const Matrix4f& view, Vector2f viewSize, float threshold);

    Levels GetLevel() const { return m_level; }

    /// The correction, in the world. It is the identity without a snap.
    const Matrix4f& GetResult() const { return m_result; }

    /// Draws the lines or the point of the last snap. The primitives bring their projection.
    void DrawGuides(PrimitiveBuffer& buffer, const Matrix4f& viewProjection, Color color) const;

private:
    class Search;

    SnapGeometry m_geometry;
    Levels m_level = Levels::None;
    Matrix4f m_result;
    Matrix4f m_viewToWorld;
    Vector3f m_point;
    std::vector<Vector3f> m_guideEnds;
};

} // namespace UI::Support
