#include "Model/Base/Lighting/FixtureAnnotation.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

namespace {

constexpr float FixtureLabelHeight = 1.5f;

struct LabelBox {
    String Plots::SymbolInformation::*Text;
    DocumentProperty<bool> Plots::PlotStyle::*Switch;
    Vector2f (*Measure)(const TextMetrics&, const String&, float);
};

constexpr LabelBox LabelBoxes[] = {
    {&Plots::SymbolInformation::CircuitText, &Plots::PlotStyle::LightingFixtureCircuit,
     Annotation::MeasureRoundedLabel},
    {&Plots::SymbolInformation::PatchText, &Plots::PlotStyle::LightingFixturePatch,
     Annotation::MeasureRectangularLabel},
    {&Plots::SymbolInformation::ChannelText, &Plots::PlotStyle::LightingFixtureChannel,
     Annotation::MeasureCircularLabel},
};

} // namespace

FixtureAnnotation::FixtureAnnotation(Fixture& host) : Annotation(host, FixtureLabelHeight, true) {}

const Fixture& FixtureAnnotation::GetFixture() const {
    return static_cast<const Fixture&>(GetHost());
}

Matrix4f FixtureAnnotation::GetLabelOrientation(PlotDirections) const {
    return {};
}

Matrix4f FixtureAnnotation::GetOrientation(PlotDirections direction) const {
    return GetFixture().GetSymbolRotation(direction);
}

Box3f FixtureAnnotation::LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const {
    const Fixture& fixture = GetFixture();
    const Plots::PlotStyle* style = query.Style;
    const Plots::SymbolInformation information = fixture.GetSymbolInformation(query.Direction);
    const float textHeight = style ? style->TextSize.Get() : Plots::PlotStyle::DefaultTextSize;
    const float scale = (style ? style->SymbolScale.Get() : 1) * fixture.PlotSymbolScale.Get();

    Vector3f foot = fixture.GetTailAnchor(query.Direction, placement) * scale;
    if (const auto& symbol = fixture.PlotSymbol.Get(); symbol && information.VerticalOffset != 0)
        foot.y += symbol->Bounds.Min.y - information.VerticalOffset;

    Box3f bounds;
    for (const LabelBox& box : LabelBoxes) {
        const String& text = information.*box.Text;
        if (text.IsEmpty() || (style && !(style->*box.Switch).Get()))
            continue;
        const Vector2f size = box.Measure(*query.Metrics, text, textHeight);
        bounds.Merge(
            Box3f(foot - Vector3f(size.x / 2, 0, 0), foot + Vector3f(size.x / 2, size.y, 0)).Transformed(placement));
        foot.y += size.y + BoxSpacing * textHeight;
    }
    return bounds;
}

} // namespace Model::Base
