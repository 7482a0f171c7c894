#pragma once

#include "Model/Base/Scene/Objects/Annotation.h"

namespace Model::Base {

class Measure;

/// The label that shows a measure's value: centred on a distance, and starting at the vertex of an angle.
class MeasureAnnotation final : public Annotation {
public:
    explicit MeasureAnnotation(Measure& measure);

    Measure& GetMeasure() const { return m_measure; }

    Matrix4f GetLabelOrientation(PlotDirections direction) const override;
    Box3f LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const override;

private:
    Measure& m_measure;
};

} // namespace Model::Base
