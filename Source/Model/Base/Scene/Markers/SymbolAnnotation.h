#pragma once

#include "Model/Base/Scene/Objects/Annotation.h"

namespace Model::Base {

class Symbol;

/// The label below a symbol. It does not turn with it.
class SymbolAnnotation final : public Annotation {
public:
    explicit SymbolAnnotation(Symbol& symbol);

    Symbol& GetSymbol() const { return m_symbol; }

    /// As in "A12, Hook 3 X@1.3m Y@-0.4m Z@0m". It leaves out a unit that the plot symbol draws itself.
    String GetText() const;

    Vector3f GetLabelOffset(const Plots::PlotStyle* style) const override;
    Matrix4f GetLabelOrientation(PlotDirections) const override { return {}; }
    Box3f LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const override;

private:
    String GetCoordinateText() const;

    Symbol& m_symbol;
};

} // namespace Model::Base
