#pragma once

#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {

class Measure;

/// One of a measure's two points, which the user can select and move. Selections treat it as they do a label.
class MeasureHandle final : public Object {
public:
    static constexpr NodeKind Kind = 0x3A0000;

    MeasureHandle(Project* project, Measure& measure)
        : Object(ObjectKinds::Annotation, PlotAdjustable::No, project, Kind), m_measure(measure) {}

    Measure& GetMeasure() const { return m_measure; }

    /// It can be moved in the model, and nowhere else.
    void GetOperationFlags(OperationsMask& mask) const override;

    /// The cube around its arrowhead or, with a label option, the point alone.
    Box3f GetExtent(const ExtentQuery& query) const override;

    // The transformation is all that is stored.

    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;
    void ReadTransformation(StreamingContext& context, const BlockTree& element, const String& prefix);
    void WriteTransformation(StreamingContext& context, BlockTree& element, const String& prefix) const;

private:
    /// From the point to the middle of its arrowhead, in halves of the arrow's size.
    Vector3f GetArrowOffset() const;

    Measure& m_measure;
};

} // namespace Model::Base
