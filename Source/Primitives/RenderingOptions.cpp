/*
 * Overwrites a context's colours, plot shadow strength and locked-layer rule with the user's
 * options, and leaves its other fields as they were.
 */
#include "Primitives/RenderingOptions.h"

#include "Primitives/RenderingContext.h"
#include "Services/Configuration.h"

namespace UI::Gx {

void ApplyOptions(const Application::Configuration& options, RenderingContext& context) {
    // The colour options default to an alpha of 0, such as (28, 47, 0, 0) for the grid, so the
    // alpha is replaced here rather than copied.
    const auto opaque = [](const Core::Types::ColorProperty& option) { return option.GetValue().WithAlpha(255); };
    context.GridColor = opaque(options.GridColor);
    context.GridHighlightColor = opaque(options.GridHighlightColor);
    context.GridPaperColor = opaque(options.GridPaperColor);
    context.GridPaperHighlightColor = opaque(options.GridPaperHighlightColor);
    context.SelectionColor = opaque(options.SelectionColor);
    context.HighlightColor = opaque(options.HighlightColor);
    context.LabelColor = opaque(options.LabelColor);
    context.PlotShadowStrength = options.PlotTransformationShadowStrength.GetValue();
    context.LockedLayersUnselectable = options.LockedLayersUnselectable.IsYes();
}

} // namespace UI::Gx
