/*
 * Copies the user's colours, shadow strength and layer selection option from the configuration
 * into a rendering context, which then carries them as plain values.
 */
#include "UI/Support/Primitives/RenderingOptions.h"

#include "Application/Services/Configuration.h"
#include "UI/Support/Primitives/RenderingContext.h"

#include <algorithm>

namespace UI::Gx {

void ApplyOptions(const Application::Configuration& options, RenderingContext& context) {
    // The stored alpha is replaced, so a colour saved half transparent still comes out solid.
    const auto opaque = [](const Core::Types::ColorProperty& option) { return option.GetValue().WithAlpha(255); };
    context.GridColor = opaque(options.GridColor);
    context.GridHighlightColor = opaque(options.GridHighlightColor);
    context.GridPaperColor = opaque(options.GridPaperColor);
    context.GridPaperHighlightColor = opaque(options.GridPaperHighlightColor);
    context.SelectionColor = opaque(options.SelectionColor);
    context.HighlightColor = opaque(options.HighlightColor);
    context.LabelColor = opaque(options.LabelColor);
    // A stored strength outside 0 to 1 moves to the nearer end: 1.4 becomes 1.
    context.PlotShadowStrength = std::clamp(options.PlotTransformationShadowStrength.GetValue(), 0.0f, 1.0f);
    context.LockedLayersUnselectable = options.LockedLayersUnselectable.IsYes();
}

} // namespace UI::Gx
