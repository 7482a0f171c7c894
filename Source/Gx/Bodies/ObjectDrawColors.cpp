/*
 * Chooses the flat colours of an object in two steps. The layer first gives the base colours, from
 * its paper or its screen settings; then the render mode either fades them or sets one override
 * for a highlight or selection.
 */
#include "Gx/Bodies/ObjectDrawColors.h"

#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Primitives/RenderingContext.h"

#include <cmath>

namespace UI::Gx {

namespace {

/// Keeps `strength` of the ink between the colour and white paper.
Color FadeIntoPaper(Color color, float strength) {
    const auto fade = [&](std::uint8_t channel) {
        // The ink is what the channel lacks to 255. A channel of 55 at strength 0.5 has 200, keeps
        // 100 and becomes 155.
        return static_cast<std::uint8_t>(255 - static_cast<int>((255 - channel) * strength + 0.5f));
    };
    return {fade(color.Red), fade(color.Green), fade(color.Blue)};
}

} // namespace

ObjectDrawColors::ObjectDrawColors(const Model::Base::Object& object, const RenderingContext& context, bool selected,
                                   bool highlighted) {
    const Model::Base::Layer* layer = object.Layer.Get();
    const bool isPaper = context.ModelSpace == ModelSpaces::Plot;
    if (isPaper && layer) {
        Edges = layer->PaperColor.Get().WithAlpha(255);
        Faces = layer->PaperSolidColor.Get().WithAlpha(255);
        Labels = layer->PaperTextColor.Get().WithAlpha(255);
        LineFactor = layer->PaperWeight.Get();
    } else if (isPaper) {
        // Black lines on paper; the faces stay white and the line factor keeps its default.
        Edges = Labels = {0, 0, 0};
    } else if (layer) {
        Edges = Faces = Labels = layer->ScreenColor.Get().WithAlpha(255);
    }

    if (context.Mode == RenderModes::PlotGhost) {
        // `fmax` returns the other operand for a NaN, so a strength that is not a number counts as
        // 0.
        for (Color* color : {&Edges, &Faces, &Labels})
            *color = FadeIntoPaper(*color, std::fmin(std::fmax(context.PlotShadowStrength, 0.0f), 1.0f));
    } else if (highlighted) {
        // A highlight wins over a selection, and a ghost takes neither.
        Override = context.HighlightColor.WithAlpha(255);
    } else if (selected) {
        Override = context.SelectionColor.WithAlpha(255);
    }
}

} // namespace UI::Gx
