/*
 * Places and sizes the text of a measure. GetLabelOrientation shifts a distance's label to the
 * middle between the two handles, and LayoutLabel gives the box that the text fills under a
 * placement, or a default box when the style hides it or the text is empty.
 */
#include "Model/Base/Scene/Markers/MeasureAnnotation.h"

#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

MeasureAnnotation::MeasureAnnotation(Measure& measure) : Annotation(measure, 0, false), m_measure(measure) {}

Matrix4f MeasureAnnotation::GetLabelOrientation(PlotDirections direction) const {
    const Matrix4f orientation = Annotation::GetLabelOrientation(direction);
    if (m_measure.GetType() != Measure::Types::Distance)
        return orientation;
    const Vector3f middle = (m_measure.StartHandle->GetPosition() + m_measure.EndHandle->GetPosition()) / 2;
    // The shift comes after the orientation, so the label's turn does not turn the shift as well.
    return orientation * Matrix4f::Translation(middle - m_measure.GetPosition());
}

Box3f MeasureAnnotation::LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const {
    if (query.Style && !query.Style->MeasurementAnnotations.Get())
        return {};
    const String text = m_measure.GetText();
    if (text.IsEmpty())
        return {};

    const float height = query.Style ? query.Style->MeasurementTextSize.Get() : Plots::PlotStyle::DefaultTextSize;
    // The metrics give the width at height 1. A width of 6 at height 0.5 makes 3, so a centred box
    // runs from -1.5 to 1.5.
    const float width = query.Metrics->GetTextWidth(text) * height;
    const float left = m_measure.GetType() == Measure::Types::Angle ? 0 : -width / 2;
    return Box3f({left, 0, 0}, {left + width, height, 0}).Transformed(placement);
}

} // namespace Model::Base
