/*
 * Lets a measure's end point be moved, finds the room its arrowhead takes, and stores its
 * transformation. The handle knows its partner only through the measure, which also supplies the
 * type and, for an angle, the vertex.
 */
#include "Model/Base/Scene/Markers/MeasureHandle.h"

#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

void MeasureHandle::GetOperationFlags(OperationsMask& mask) const {
    // The base class fills a copy, and the merge names Move alone, so its other answers stay out
    // of the caller's mask.
    OperationsMask asObject = mask;
    Object::GetOperationFlags(asObject);
    mask.Merge(asObject, EditOperations::Move);
    if (mask.View == TransformViews::Model)
        mask.Support(EditOperations::Move);
    mask.Support(EditOperations::Properties);
}

Vector3f MeasureHandle::GetArrowOffset() const {
    const Vector3f point = GetPosition();
    const Vector3f other =
        (this == m_measure.StartHandle.Get() ? m_measure.EndHandle : m_measure.StartHandle)->GetPosition();
    if (m_measure.GetType() == Measure::Types::Distance)
        return (other - point).Normalized();

    const Vector3f vertex = m_measure.GetPosition();
    const Vector3f normal = Cross(point - vertex, other - vertex).Normalized();
    // The first term runs across the arm towards the other point, the second back to the vertex.
    // With the vertex at the origin, this point at (1, 0, 0) and the other at (0, 1, 0), the sum
    // is (-1, 1, 0).
    return Cross(normal, point - vertex).Normalized() + (vertex - point).Normalized();
}

Box3f MeasureHandle::GetExtent(const ExtentQuery& query) const {
    if (m_measure.GetType() != Measure::Types::Distance && m_measure.GetType() != Measure::Types::Angle)
        return {};
    const float arrowSize = query.Style ? query.Style->MeasurementArrowSize.Get() : Plots::PlotStyle::DefaultTextSize;
    // A reach of 0 cancels the arrow offset as well as the inflation, which leaves the bare point.
    const float reach = query.LabelOption == 0 ? arrowSize / 2 : 0;
    const Vector3f center = (GetPosition() + reach * GetArrowOffset()) * query.Matrix;
    Box3f bounds(center, center);
    // Inflating after the transformation keeps the matrix from scaling the cube: an arrow size of
    // 0.2 always gives sides of 0.2.
    bounds.Inflate(reach);
    return bounds;
}

void MeasureHandle::WriteStream(ProjectSerializationContext& /*context*/, StreamWriter& writer) const {
    Transformation.Save(writer);
}

void MeasureHandle::ReadTransformation(StreamingContext& context, const BlockTree& element, const String& prefix) {
    Transformation.Load(context, element, prefix + "Transformation");
}

void MeasureHandle::WriteTransformation(StreamingContext& context, BlockTree& element, const String& prefix) const {
    Transformation.Save(context, element, prefix + "Transformation");
}

} // namespace Model::Base
