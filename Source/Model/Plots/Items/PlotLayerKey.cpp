/*
 * Draws a key of the project's layers: a frame, an optional title, one row for each layer that
 * fits, and a closing text. Paint carries a height y down the page, and each part starts where the
 * one before it left off. The layers are gathered afresh at each drawing, so the key follows the
 * project without storing rows.
 */
#include "Model/Plots/Items/PlotLayerKey.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Plots/Items/PlotPainter.h"

#include <algorithm>

namespace Model::Plots {

// Repeated from the base so that overload resolution picks the visitor's function for this class.
void PlotLayerKey::Accept(Base::ProjectVisitor& visitor) {
    visitor.Visit(*this);
}

void PlotLayerKey::ListFields(Base::StoredFields& fields) {
    fields.Add("Title", Title);
    fields.Add("TitleSize", TitleSize);
    fields.AddReference("LayerSet", LayerSet, GetProject()->FilterSets);
    fields.AddWideFlag("ShowSolidColor", ShowSolidColor);
    fields.Add("Text", Text);
    fields.Add("TextSize", TextSize);
}

std::vector<const Base::Layer*> PlotLayerKey::GetSortedLayers() const {
    std::vector<const Base::Layer*> layers;
    for (const Base::Layer& layer : GetProject()->Layers) {
        if (!LayerSet || LayerSet->ContainsLayer(layer))
            layers.push_back(&layer);
    }
    // Layers of the same name keep the project's order, so the rows don't change places between
    // drawings.
    std::ranges::stable_sort(layers, {}, [](const Base::Layer* layer) { return layer->Name.Get().View(); });
    return layers;
}

void PlotLayerKey::Paint(Painter& painter) const {
    constexpr float SwatchGap = 6 * MetresPerPoint;
    const float margin = MarginOf(TextSize.Get());
    const float line = LineHeightOf(TextSize.Get());
    painter.DrawFrame();

    float y = margin;
    if (!Title.Get().IsEmpty() && TitleSize.Get() > 0) {
        painter.DrawText(Title.Get(), {margin, margin}, LineHeightOf(TitleSize.Get()), Size.Get().x - 2 * margin);
        y += LineHeightOf(TitleSize.Get()) + line / 2;
    }

    const auto layers = GetSortedLayers();
    float widestName = 0;
    // Measured over all layers, even those that won't fit, so that the swatches stand in one
    // column.
    for (const Base::Layer* layer : layers)
        widestName = std::max(widestName, painter.MeasureText(layer->Name.Get(), line).x);
    // A row is drawn only if its whole line ends above the bottom edge. With 8 point text a line
    // is 0.00367 and the margin 0.00141, so an untitled key 0.02 high holds five rows.
    for (auto layer = layers.begin(); layer != layers.end() && Size.Get().y > y + line; ++layer, y += line) {
        painter.DrawText((*layer)->Name.Get(), {margin, y}, line);
        DrawSwatch(painter, **layer, {margin + widestName + SwatchGap, y});
    }
    painter.FillWithText(Text.Get(), y + line / 2, line, margin);
}

void PlotLayerKey::DrawSwatch(Painter& painter, const Base::Layer& layer, const Vector2f& position) const {
    // In units of the text's nominal height.
    static constexpr Vector3f UpperLeft[] = {{0.1f, 0.1f, 0}, {1.2f, 0.1f, 0}, {0.1f, 1.2f, 0}};
    static constexpr Vector3f LowerRight[] = {{1.2f, 0.1f, 0}, {1.2f, 1.2f, 0}, {0.1f, 1.2f, 0}};
    const float unit = TextSize.Get() * MetresPerPoint;

    DrawState state = painter.State;
    state.Transform =
        Matrix4f::Scaling(unit, unit, 1) * Matrix4f::Translation(position.x, position.y, 0) * state.Transform;
    state.Color = layer.PaperColor.Get().WithAlpha(255);
    painter.Context.Buffer.AddTriangles(state, UpperLeft);
    // Without the flag both triangles keep the paper colour and form a plain square.
    if (ShowSolidColor.Get())
        state.Color = layer.PaperSolidColor.Get().WithAlpha(255);
    painter.Context.Buffer.AddTriangles(state, LowerRight);
}

} // namespace Model::Plots
