/*
 * Lays out the text boxes of a fixture's plot label and measures the room they take. `LayoutBoxes`
 * does the work from the fixture's symbol information, the style and the text metrics;
 * `LayoutLabel` runs it again and merges the boxes into bounds, so both follow the same switches
 * and sizes.
 */
#include "Model/Base/Lighting/FixtureAnnotation.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

namespace {

constexpr float FixtureLabelDistance = 1.5f;

// Ties a shape to its text, the style's switch for it and the function that measures it, so that
// one loop can handle them all.
struct LabelBox {
    FixtureAnnotation::Shapes Shape;
    String Plots::SymbolInformation::*Text;
    DocumentProperty<bool> Plots::PlotStyle::*Switch;
    Vector2f (*Measure)(const TextMetrics&, const String&, float);
};

// The order is that of the stack: the first entry lies nearest to the symbol.
constexpr LabelBox LabelBoxes[] = {
    {FixtureAnnotation::Shapes::Hexagon, &Plots::SymbolInformation::CircuitText,
     &Plots::PlotStyle::LightingFixtureCircuit, Annotation::MeasureRoundedLabel},
    {FixtureAnnotation::Shapes::Rectangle, &Plots::SymbolInformation::PatchText,
     &Plots::PlotStyle::LightingFixturePatch, Annotation::MeasureRectangularLabel},
    {FixtureAnnotation::Shapes::Circle, &Plots::SymbolInformation::ChannelText,
     &Plots::PlotStyle::LightingFixtureChannel, Annotation::MeasureCircularLabel},
};

} // namespace

FixtureAnnotation::FixtureAnnotation(Fixture& host) : Annotation(host, FixtureLabelDistance, true) {}

const Fixture& FixtureAnnotation::GetFixture() const {
    // The cast holds because the constructor accepts only a `Fixture` as host.
    return static_cast<const Fixture&>(GetHost());
}

Matrix4f FixtureAnnotation::GetLabelOrientation(PlotDirections) const {
    return {};
}

Matrix4f FixtureAnnotation::GetOrientation(PlotDirections direction) const {
    return GetFixture().GetSymbolRotation(direction);
}

FixtureAnnotation::Layout FixtureAnnotation::LayoutBoxes(PlotDirections direction, const Plots::PlotStyle* style,
                                                         const TextMetrics& metrics) const {
    const Fixture& fixture = GetFixture();
    const Plots::SymbolInformation information = fixture.GetSymbolInformation(direction);
    // Without a style the default text size and a style scale of 1 apply, and no text is switched
    // off.
    const float textHeight = style ? style->TextSize.Get() : Plots::PlotStyle::DefaultTextSize;
    const float scale = (style ? style->SymbolScale.Get() : 1) * fixture.PlotSymbolScale.Get();

    Layout layout;
    // A lower bound of -0.3 and an offset of 0.2 give a shift of -0.5. It is added to the anchor
    // after scaling, so the scale does not affect it.
    if (const auto& symbol = fixture.PlotSymbol.Get(); symbol && information.VerticalOffset != 0)
        layout.SymbolShift = symbol->Bounds.Min.y - information.VerticalOffset;
    Vector3f foot = fixture.GetTailAnchor(direction, {}) * scale + Vector3f(0, layout.SymbolShift, 0);
    for (const LabelBox& box : LabelBoxes) {
        const String& text = information.*box.Text;
        // A skipped text leaves no gap, since the foot moves only after a box has been added.
        if (text.IsEmpty() || (style && !(style->*box.Switch).Get()))
            continue;
        const Vector2f size = box.Measure(metrics, text, textHeight);
        layout.Boxes.push_back({box.Shape, text, foot, size});
        // With a text height of 0.1, a box 0.2 high moves the next foot up by 0.2 + 0.045 = 0.245.
        foot.y += size.y + BoxSpacing * textHeight;
    }
    return layout;
}

Box3f FixtureAnnotation::LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const {
    Box3f bounds;
    for (const TextBox& box : LayoutBoxes(query.Direction, query.Style, *query.Metrics).Boxes) {
        // The foot is the middle of the lower edge, so a box reaches half its width to either side
        // and its full height upwards. The metrics must not be null here, though the style may be.
        const Vector3f side(box.Size.x / 2, 0, 0);
        bounds.Merge(Box3f(box.Foot - side, box.Foot + side + Vector3f(0, box.Size.y, 0)).Transformed(placement));
    }
    return bounds;
}

} // namespace Model::Base
