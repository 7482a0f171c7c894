/*
 * Gathers from a project what a snap can aim at, and what the dragged objects bring to it. Collect
 * walks the objects once under the read lock: dragged ones go straight into the public lists,
 * while the rest are first listed with their placements. That list is compared with the one of the
 * last call, and a difference in it or in the settings has the fixed geometry built again. View
 * points serve for measuring distances, and world points for the correction that follows.
 */
#include "UI/Support/Navigation/SnapGeometry.h"

#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Trusses/Truss.h"

namespace UI::Support {
namespace {

using Model::Base::LightingFixture;
using Model::Base::ObjectKinds;

/// Metres from the top of a fixture to the middle of the tube that it hangs from.
constexpr float ClampHeight = 0.05f;

const Model::Base::BodyModel* FindTrussModel(const Model::Base::Object& object) {
    if (object.GetObjectKind() != ObjectKinds::Truss)
        return nullptr;
    return static_cast<const Model::Base::Truss&>(object).Body->GetModel();
}

const LightingFixture* AsLightingFixture(const Model::Base::Object& object) {
    if (object.GetObjectKind() != ObjectKinds::Fixture ||
        static_cast<const Model::Base::Fixture&>(object).GetFixtureKind() != Model::Base::FixtureKinds::LightingFixture)
        return nullptr;
    return static_cast<const LightingFixture*>(&object);
}

/// It has no view point yet.
SnapGeometry::WorldVector GetHangingPoint(const LightingFixture& fixture) {
    const Matrix4f& placement = fixture.Transformation.Get();
    const Model::Base::Box3f bounds = fixture.GetBodyBounds({});
    // A fixture whose bounds reach up to 0.3 hangs from a point 0.35 above its origin.
    const Vector3f above(0, bounds.Max.y + ClampHeight, 0);
    switch (fixture.Type) {
    case LightingFixture::Types::MovingMirror:
        // The centre adds only its x and z, so the point sits over the middle of the body. Without
        // a direction the fixture is later moved but not turned.
        return {{}, (above + bounds.GetCenter() * Vector3f(1, 0, 1)) * placement};
    case LightingFixture::Types::MovingHead:
        return {{}, above * placement, -placement.GetAxis(1), placement.GetAxis(2)};
    // The height is added after the placement, so it points up in the world however the fixture is
    // turned.
    default: return {{}, placement.GetTranslation() + above};
    }
}

} // namespace

/// Adds the dragged objects, and lists the others.
class SnapGeometry::ObjectsVisitor final : public Model::Base::ProjectVisitor {
public:
    explicit ObjectsVisitor(SnapGeometry& geometry) : m_geometry(geometry), m_settings(geometry.m_settings) {}

    using ProjectVisitor::Visit;
    void Visit(Model::Base::Object& object) override {
        if (!IsEligible(object))
            return;
        // The dragged ones are measured anew on each walk. The others only leave their address and
        // placement, which Collect compares with those of the last walk.
        if (IsDragged(object))
            m_geometry.AddDragged(object);
        else
            m_geometry.m_found.push_back({&object, object.GetExtentTransformation(m_geometry.GetQuery())});
    }

private:
    bool IsEligible(const Model::Base::Object& object) const {
        return (!object.Hidden.Get() || m_settings.HiddenObjects) &&
               (!m_settings.Filter || object.IsIncludedBy(*m_settings.Filter)) &&
               (object.GetObjectKind() != ObjectKinds::Smoke || object.Selected.Get());
    }

    // With Nothing both tests fail, and every eligible object stays fixed.
    bool IsDragged(const Model::Base::Object& object) const {
        return (m_settings.Dragged == DraggedSets::Selected && object.Selected.Get()) ||
               (m_settings.Dragged == DraggedSets::Marked && object.Marked.Get());
    }

    SnapGeometry& m_geometry;
    const Settings& m_settings;
};

void SnapGeometry::Collect(const Model::Base::Project& project, const Settings& settings) {
    const Model::Base::ReadGuard guard(project);
    // Compared before the copy below, which would make the two equal. The visitor and GetQuery
    // read m_settings, so the copy has to come before the walk.
    const bool hasSameSettings = settings == m_settings;
    m_settings = settings;
    m_found.clear();
    ClearDragged();

    ObjectsVisitor visitor(*this);
    project.Accept(visitor, /*objectsOnly=*/true);
    // The order counts too, since the lists are compared entry by entry.
    if (hasSameSettings && m_found == m_fixed)
        return;

    ClearFixed();
    // The swap leaves the emptied old list in m_found, so its storage serves again at the next
    // step. The read lock is still held, as AddFixed follows the object pointers.
    m_fixed.swap(m_found);
    for (const Placement& placement : m_fixed)
        AddFixed(*placement.Object);
}

void SnapGeometry::Clear() {
    ClearFixed();
    ClearDragged();
}

void SnapGeometry::ClearFixed() {
    CenterLines.clear();
    EdgeLines.clear();
    Tubes.clear();
    FixedConnections.clear();
    // If this list were kept, an unchanged project would match it at the next Collect, and the
    // lines cleared above would stay missing.
    m_fixed.clear();
}

void SnapGeometry::ClearDragged() {
    DraggedBounds = {};
    HangingPoints.clear();
    DraggedConnections.clear();
}

Model::Base::ExtentQuery SnapGeometry::GetQuery() const {
    return {
        .Matrix = m_settings.View, .Space = m_settings.Space, .Style = m_settings.Style, .Metrics = m_settings.Metrics};
}

Vector2f SnapGeometry::ToView(const Vector3f& point) const {
    const Vector3f seen = point * m_settings.View;
    return {seen.x, seen.y};
}

void SnapGeometry::AddFixed(const Model::Base::Object& object) {
    if (const Model::Base::Box3f extent = object.GetExtent(GetQuery()); extent.Valid)
        AddOutline(extent);
    AddConnections(object, FixedConnections);

    if (const Model::Base::BodyModel* model = FindTrussModel(object)) {
        for (const auto& [start, end] : model->AssemblyLines) {
            const Vector3f from = start * object.Transformation.Get();
            const Vector3f to = end * object.Transformation.Get();
            Tubes.push_back({{ToView(from), ToView(to)}, from, to});
        }
    }
}

void SnapGeometry::AddDragged(const Model::Base::Object& object) {
    DraggedBounds.Merge(object.GetExtent(GetQuery()));
    AddConnections(object, DraggedConnections);

    if (const LightingFixture* fixture = AsLightingFixture(object)) {
        WorldVector& hanging = HangingPoints.emplace_back(GetHangingPoint(*fixture));
        hanging.View = ToView(hanging.Point);
    }
}

void SnapGeometry::AddOutline(const Model::Base::Box3f& extent) {
    const Vector3f& low = extent.Min;
    const Vector3f& high = extent.Max;
    const Vector3f center = extent.GetCenter();

    // A line needs a length to have a direction.
    if (low.x == high.x) {
        // At x = 3 this runs from 2 to 4. The top and bottom edges would have no length and are
        // left out.
        CenterLines.push_back({{center.x - 1, center.y}, {center.x + 1, center.y}});
    } else {
        CenterLines.push_back({{low.x, center.y}, {high.x, center.y}});
        for (const float y : {high.y, low.y})
            EdgeLines.push_back({{low.x, y}, {high.x, y}});
    }

    if (low.y == high.y) {
        CenterLines.push_back({{center.x, center.y - 1}, {center.x, center.y + 1}});
    } else {
        CenterLines.push_back({{center.x, low.y}, {center.x, high.y}});
        for (const float x : {low.x, high.x})
            EdgeLines.push_back({{x, low.y}, {x, high.y}});
    }
}

void SnapGeometry::AddConnections(const Model::Base::Object& object, std::vector<WorldVector>& connections) const {
    const Model::Base::BodyModel* model = FindTrussModel(object);
    if (!model)
        return;
    const Matrix4f& placement = object.Transformation.Get();
    // The position takes the whole placement, but the direction leaves out its translation, since
    // moving a truss does not change where its end points.
    for (const auto& [position, direction] : model->AssemblyPoints)
        connections.push_back(
            {ToView(position * placement), position * placement, placement.TransformDirection(direction)});
}

} // namespace UI::Support
