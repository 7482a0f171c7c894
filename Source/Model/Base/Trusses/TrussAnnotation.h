#pragma once

#include "Model/Base/Scene/Objects/Annotation.h"

namespace Model::Base {

class Truss;

/// The label of a truss, anchored at the middle of the piece.
class TrussAnnotation final : public Annotation {
public:
    explicit TrussAnnotation(Truss& truss);

    /// The truss's unit and annotation, then as its switches ask its type, its size and the height of its underside.
    String GetText() const;

    Vector3f GetLabelOffset(const Plots::PlotStyle* style) const override;
    Box3f LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const override;

private:
    const Truss& m_truss;
};

} // namespace Model::Base
