/*
 * Draws and measures a shared body model under one node's own scale. The triangles and lines stay
 * in the model; a query puts the scale in front of the caller's matrix and passes the model's
 * points through the product. Bounds are remembered under that product in a small cache with its
 * own lock, and a change of model empties it.
 */
#include "Model/Base/Bodies/Body.h"

#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Bodies/GeometrySink.h"

namespace Model::Base {

Body::Body(Project* project) : Body(project, Kind) {}

Body::Body(Project* project, NodeKind kind) : ProjectItem(project, kind) {}

const BodyModel* Body::GetModel() const {
    const Ref<StoredBodyModel>& handle = StoredModel.Get();
    return handle ? handle->GetModel().Get() : nullptr;
}

std::unique_ptr<Body> Body::Clone(Project* project) const {
    auto copy = std::make_unique<Body>(project);
    copy->StoredModel.Store(StoredBodyModel::Rebind(StoredModel.Get(), project));
    copy->Scale.Store(Scale.Get());
    return copy;
}

Matrix4f Body::WithScale(const Matrix4f& matrix) const {
    const float scale = Scale.Get();
    // Points are row vectors and stand on the left, so the left factor acts first. With a scale of
    // 2 and a move of 5 along x, a point at x = 1 lands at 7, not at 12.
    return Matrix4f::Scaling(scale, scale, scale) * matrix;
}

Core::Types::Composite::Box3f Body::GetTransformedBounds(const Matrix4f& matrix) const {
    const BodyModel* model = GetModel();
    if (!model)
        return {};
    const Matrix4f scaled = WithScale(matrix);
    const std::lock_guard lock(m_boundsLock);
    if (const auto remembered = m_boundsCache.Find(scaled))
        return *remembered;

    Core::Types::Composite::Box3f bounds;
    for (const Vector3f& position : model->Positions)
        bounds.Add(position * scaled);
    for (const Line& line : model->Lines) {
        bounds.Add(line.Start * scaled);
        bounds.Add(line.End * scaled);
    }
    if (bounds.Valid)
        m_boundsCache.Add(scaled, bounds);
    return bounds;
}

void Body::EnumerateGeometry(const Matrix4f& matrix, GeometrySink& sink) const {
    const BodyModel* model = GetModel();
    if (!model)
        return;
    const Matrix4f scaled = WithScale(matrix);
    for (const Line& line : model->Lines)
        sink.AddLine({line.Start * scaled, line.End * scaled, line.Color});
    for (std::size_t index = 0; index < model->GetTriangleCount(); ++index) {
        BodyModel::Triangle triangle = model->GetTriangle(index);
        triangle.Polygon.Transform(scaled, true);
        sink.AddPolygon(triangle.Polygon, triangle.EdgeBits);
    }
}

Core::Types::Composite::Polygon3f Body::GetTriangle(std::size_t index) const {
    return StoredModel.Get()->GetModel()->GetTriangle(index).Polygon;
}

void Body::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // The cache's key already contains the scale, so a new scale merely misses; a new model would
    // make the old answers false.
    if (id == StoredModelId)
        ClearBoundsCache();
    ProjectItem::NotifyChanged(id, flags);
}

void Body::ClearBoundsCache() {
    const std::lock_guard lock(m_boundsLock);
    m_boundsCache.Clear();
}

} // namespace Model::Base
