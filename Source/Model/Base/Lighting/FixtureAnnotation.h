#pragma once

#include "Model/Base/Scene/Objects/Annotation.h"

namespace Model::Base {

class Fixture;

/// A fixture's label on a plot: its circuit, patch and channel, stacked from the tail of its symbol.
class FixtureAnnotation final : public Annotation {
public:
    /// The room between two boxes, as a share of the text height.
    static constexpr float BoxSpacing = 0.45f;

    enum class Shapes { Hexagon, Rectangle, Circle };

    struct TextBox {
        Shapes Shape;
        String Text;
        Vector3f Foot; ///< The middle of its side that is nearest to the symbol, in label space.
        Vector2f Size;
    };

    struct Layout {
        std::vector<TextBox> Boxes; ///< Of the texts that are there and switched on.
        float SymbolShift = 0;      ///< Along y, where the symbol is not drawn at the fixture's position.
    };

    explicit FixtureAnnotation(Fixture& host);

    /// `style` may be null.
    Layout LayoutBoxes(PlotDirections direction, const Plots::PlotStyle* style, const TextMetrics& metrics) const;

    Matrix4f GetLabelOrientation(PlotDirections direction) const override;

    /// That of the host's symbol, snapping included.
    Matrix4f GetOrientation(PlotDirections direction) const override;

    Box3f LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const override;

private:
    const Fixture& GetFixture() const;
};

} // namespace Model::Base
