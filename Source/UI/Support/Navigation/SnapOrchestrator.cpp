/*
 * Looks for the best thing that the dragged bounds, fixtures or truss ends can snap to, and turns
 * it into one world matrix. Snap builds a Search, whose constructor does all the work: lines, then
 * crossings with the line found, then tubes, then connections, each passing through Accept with
 * one shared level and best distance. The geometry must have been collected with the view matrix
 * that Snap gets, because distances are measured between its view points. Snap keeps the level,
 * the point and the guide ends, from which DrawGuides draws.
 */
#include "UI/Support/Navigation/SnapOrchestrator.h"

#include "Core/Types/Angles.h"

#include <limits>

namespace UI::Support {
namespace {

using Core::Types::HalfPi;
using Core::Types::Pi;
using ViewLine = SnapGeometry::ViewLine;
using WorldLine = SnapGeometry::WorldLine;
using WorldVector = SnapGeometry::WorldVector;

/// A later line must be so much nearer to win.
constexpr float LineTieMargin = 0.00001f;

/// Of tubes that look equally near, this weight of the way to them prefers the lower, the right and the front one.
constexpr Vector3f TubePreference{-0.0001f, 0.0001f, -0.0001f};

/// Within this angle of a tube's line, a fixture counts as lined up with it.
constexpr float LinedUpTolerance = Core::Types::ToRadians(0.9f);

Vector3f OnViewPlane(Vector2f point) {
    return {point.x, point.y, 0};
}

/// By the right-hand rule.
Matrix4f TurnAbout(const Vector3f& axis, float angle) {
    return Matrix4f::RotationAxisAngle(axis.Normalized(), -angle);
}

/// Turns about `from`, and then moves it to `to`.
Matrix4f TurnAndMove(const Matrix4f& turn, const Vector3f& from, const Vector3f& to) {
    return Matrix4f::Translation(-from) * turn * Matrix4f::Translation(to);
}

/// Brings a fixture's direction square to a tube, and its second direction to the nearest quarter turn from it.
Matrix4f GetHangingTurn(const WorldVector& hanging, const Vector3f& tube) {
    // A hanging point without a direction, or a tube without a length, gives the identity: the
    // fixture is then moved and not turned.
    if (hanging.Direction == Vector3f() || tube == Vector3f())
        return {};

    const float angle = tube.AngleTo(hanging.Direction);
    const bool alongTube = angle < 0.005f || angle > Pi - LinedUpTolerance;
    // A direction 60 degrees from the tube is turned by 30 more, to 90. One that runs along the
    // tube leaves no usable cross product with it, so the second direction gives the axis.
    const Matrix4f tilt =
        TurnAbout(Cross(alongTube ? hanging.SecondDirection : tube, hanging.Direction), HalfPi - angle);

    const Vector3f second = tilt.TransformDirection(hanging.SecondDirection);
    const float twist = tube.AngleTo(second);
    if (twist <= LinedUpTolerance || twist >= Pi - LinedUpTolerance)
        return tilt;
    // A twist of 70 degrees rounds to 90 and turns by 20, one of 30 rounds to 0 and turns back by
    // 30. The axis runs along the tilted direction, which therefore stays square to the tube.
    return tilt * TurnAbout(Cross(tube, second), std::round(twist / HalfPi) * HalfPi - twist);
}

/// Turns one direction until it points against another.
Matrix4f GetJoiningTurn(const Vector3f& dragged, const Vector3f& fixed) {
    const Vector3f from = dragged.Normalized();
    const Vector3f to = -fixed.Normalized();
    const Vector3f axis = Cross(from, to);
    // The length is the sine and the dot product the cosine of the angle, so the arc tangent
    // covers 0 to Pi. Close to parallel, the axis is too short to be normalized with any accuracy.
    if (axis.Length() > 1e-5f)
        return TurnAbout(axis, std::atan2(axis.Length(), Dot(from, to)));
    if (Dot(from, to) >= 0)
        return {};

    // Any axis that is square to them serves. The most upright one keeps a truss the right way up.
    const Vector3f wish = std::abs(from.y) < 0.9f ? Vector3f(0, 1, 0) : Vector3f(1, 0, 0);
    return TurnAbout(wish - from * Dot(wish, from), Pi);
}

/// Where the view points of some vectors lie, and a margin around them.
class Reach {
public:
    explicit Reach(std::span<const WorldVector> vectors) {
        for (const WorldVector& vector : vectors) {
            m_view.Add(OnViewPlane(vector.View));
            World.Add(vector.Point);
        }
    }

    // A quick test on upright boxes: it may let a slanted line through that passes wide, but drops
    // none within the margin. With no vectors it is false.
    bool Touches(const ViewLine& line, float margin) const {
        const Vector2f low = Min(line.From, line.To);
        const Vector2f high = Max(line.From, line.To);
        return m_view.Valid && low.x <= m_view.Max.x + margin && high.x >= m_view.Min.x - margin &&
               low.y <= m_view.Max.y + margin && high.y >= m_view.Min.y - margin;
    }

    Model::Base::Box3f World;

private:
    Model::Base::Box3f m_view;
};

} // namespace

/// One search of the geometry, which keeps the best candidate so far.
class SnapOrchestrator::Search {
public:
    Search(const SnapGeometry& geometry, Vector2f viewSize, float threshold)
        : m_geometry(geometry), m_halfSize(viewSize / 2), m_threshold(threshold) {
        if (const Model::Base::Box3f& bounds = geometry.DraggedBounds; bounds.Valid) {
            m_probes = {{{bounds.GetCenter().x, bounds.GetCenter().y},
                         {bounds.Min.x, bounds.Max.y},
                         {bounds.Max.x, bounds.Max.y},
                         {bounds.Min.x, bounds.Min.y},
                         {bounds.Max.x, bounds.Min.y}}};
            TryVisibleLines(&Search::TryLine);
        }
        if (Level == Levels::Line)
            TryVisibleLines(&Search::TryCrossing);
        // Connections come last, so that a tube already found gives way only to a nearer one. The
        // other way round, the tube's higher level would beat a nearer connection.
        TryTubes();
        TryConnections();
    }

    Levels Level = Levels::None;

    // For a line or a crossing.
    Vector2f Offset;
    ViewLine Line;
    ViewLine CrossingLine;

    // For a connection or a tube.
    Vector3f Point;
    Matrix4f Correction;

private:
    // A higher level wins at any distance below the threshold, a lower or equal one only by being
    // nearer. With a threshold of 0.1 and a line at 0.02, a tube at 0.08 is taken, and then a
    // connection at 0.05 replaces it.
    bool Accept(Levels level, float distance, float tieMargin = 0) {
        if (!(distance < m_threshold && (distance + tieMargin < m_best || Level < level)))
            return false;
        Level = level;
        m_best = distance;
        return true;
    }

    void TryVisibleLines(void (Search::*attempt)(const ViewLine&)) {
        // Centre lines go first, so that they win a tie with an edge.
        for (const auto* lines : {&m_geometry.CenterLines, &m_geometry.EdgeLines}) {
            for (const ViewLine& line : *lines) {
                const Vector2f low = Min(line.From, line.To);
                const Vector2f high = Max(line.From, line.To);
                if (low.x <= m_halfSize.x && high.x >= -m_halfSize.x && low.y <= m_halfSize.y &&
                    high.y >= -m_halfSize.y)
                    (this->*attempt)(line);
            }
        }
    }

    void TryLine(const ViewLine& line) {
        const Vector2f direction = (line.To - line.From).Normalized();
        for (const Vector2f probe : m_probes) {
            const Vector2f toStart = line.From - probe;
            // Only the part square to the line is left, as if the line had no ends. For a level
            // line at y = 2 and a probe at (5, 1.9) it is (0, 0.1).
            const Vector2f offset = toStart - direction * Dot(toStart, direction);
            if (Accept(Levels::Line, offset.Length(), LineTieMargin)) {
                Offset = offset;
                Line = line;
            }
        }
    }

    void TryCrossing(const ViewLine& line) {
        const Vector2f first = Line.To - Line.From;
        const Vector2f second = line.To - line.From;
        if (Cross(first, second) == 0)
            return;
        // For a line from (0, 0) to (4, 0) and another from (3, -1) to (3, 1) the factor is 6 / 8,
        // which gives (3, 0).
        const Vector2f crossing = Line.From + first * (Cross(line.From - Line.From, second) / Cross(first, second));
        for (const Vector2f probe : m_probes) {
            if (Accept(Levels::Crossing, Distance(crossing, probe), LineTieMargin)) {
                Offset = crossing - probe;
                CrossingLine = line;
            }
        }
    }

    void TryTubes() {
        const Reach reach(m_geometry.HangingPoints);
        for (const WorldLine& tube : m_geometry.Tubes) {
            Model::Base::Box3f both = reach.World;
            both.Add(tube.From);
            both.Add(tube.To);
            // The preference can lower a distance by at most its weights times the size of this
            // box, which holds the tube and the hanging points. The margin grows by as much, so
            // that no tube is skipped that TryTube would accept.
            if (!reach.Touches(tube.View, m_threshold + Dot(both.GetSize(), Abs(TubePreference))))
                continue;
            for (const WorldVector& hanging : m_geometry.HangingPoints)
                TryTube(tube, hanging);
        }
    }

    void TryTube(const WorldLine& tube, const WorldVector& hanging) {
        const Vector3f seen = OnViewPlane(hanging.View);
        // The gap is the one seen in the view, while the target is the nearest point in the world,
        // so depth hardly counts in the choice but is part of the move.
        const float gap =
            Distance(seen, seen.ClosestPointOnSegment(OnViewPlane(tube.View.From), OnViewPlane(tube.View.To)));
        const Vector3f nearest = hanging.Point.ClosestPointOnSegment(tube.From, tube.To);
        if (Accept(Levels::Tube, gap + Dot(nearest - hanging.Point, TubePreference))) {
            Point = nearest;
            Correction =
                TurnAndMove(GetHangingTurn(hanging, (tube.To - tube.From).Normalized()), hanging.Point, nearest);
        }
    }

    void TryConnections() {
        const Reach reach(m_geometry.DraggedConnections);
        for (const WorldVector& fixed : m_geometry.FixedConnections) {
            if (!reach.Touches({fixed.View, fixed.View}, m_threshold))
                continue;
            for (const WorldVector& dragged : m_geometry.DraggedConnections) {
                if (Accept(Levels::Connection, Distance(fixed.View, dragged.View))) {
                    Point = fixed.Point;
                    Correction = TurnAndMove(GetJoiningTurn(dragged.Direction, fixed.Direction), dragged.Point, Point);
                }
            }
        }
    }

    const SnapGeometry& m_geometry;
    const Vector2f m_halfSize;
    const float m_threshold;
    std::array<Vector2f, 5> m_probes;
    float m_best = std::numeric_limits<float>::max();
};

void SnapOrchestrator::ClearGeometry() {
    m_geometry.Clear();
    m_level = Levels::None;
    m_result = {};
}

void SnapOrchestrator::SetDraggedPoint(const Matrix4f& view, const Vector3f& point) {
    // Both corners are the same, so all five probes fall on the point. Collect empties these
    // bounds, hence the order.
    m_geometry.DraggedBounds = {point * view, point * view};
}

bool SnapOrchestrator::Snap(const Matrix4f& view, Vector2f viewSize, float threshold) {
    // Reset before the inversion, so that a matrix without an inverse leaves no earlier snap
    // behind.
    m_level = Levels::None;
    m_result = {};
    m_guideEnds.clear();
    m_viewToWorld = view;
    if (!m_viewToWorld.Invert())
        return false;

    const auto addGuide = [&](const ViewLine& line) {
        const Vector2f extension = (line.To - line.From).Normalized() * std::max(viewSize.x, viewSize.y);
        m_guideEnds.push_back(OnViewPlane(line.From - extension) * m_viewToWorld);
        m_guideEnds.push_back(OnViewPlane(line.To + extension) * m_viewToWorld);
    };

    const Search search(m_geometry, viewSize, threshold);
    m_level = search.Level;
    if (m_level >= Levels::Connection) {
        m_result = search.Correction;
        m_point = search.Point;
    } else if (m_level != Levels::None) {
        m_result = Matrix4f::Translation(m_viewToWorld.TransformDirection(OnViewPlane(search.Offset)));
        addGuide(search.Line);
        if (m_level == Levels::Crossing)
            addGuide(search.CrossingLine);
    }
    return m_level != Levels::None;
}

void SnapOrchestrator::DrawGuides(PrimitiveBuffer& buffer, const Matrix4f& viewProjection, Color color) const {
    constexpr float DiscRadius = 0.1f;
    constexpr std::size_t DiscSegments = 20;
    if (m_level == Levels::None)
        return;

    PrimitiveBuffer::DrawState state;
    state.Projection = viewProjection;
    state.Color = color.WithAlpha(255);
    if (m_level < Levels::Connection) {
        // The lines lie in the plane of the camera, where the near plane could cut them away.
        for (std::size_t row = 0; row < 4; ++row)
            state.Projection.m[row][2] = state.Projection.m[row][3] / 2;
        return buffer.AddLines(state, m_guideEnds);
    }

    std::array<Vector3f, DiscSegments + 2> disc;
    for (std::size_t index = 0; index <= DiscSegments; ++index) {
        const float angle = Core::Types::TwoPi * index / DiscSegments;
        disc[index + 1] = Vector3f(std::cos(angle), std::sin(angle), 0) * DiscRadius;
    }
    // The axes of the view turn the disc towards the camera, and only the position is that of the
    // snap.
    state.Transform = m_viewToWorld;
    state.Transform.SetTranslation(m_point);
    buffer.AddTriangleFan(state, disc);
}

} // namespace UI::Support
