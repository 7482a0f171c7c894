#pragma once

#include "Primitives/PrimitiveFont.h"
#include "Primitives/RenderingContext.h"

namespace Model::Plots {

class PlotSymbol;

using DrawState = UI::Support::PrimitiveBuffer::DrawState;
using UI::Gx::RenderingContext;

/// What a plot item needs of the renderers, which lie above the model.
class PlotRenderer {
public:
    struct SymbolColors {
        Color Outline;
        Color Fill;
    };

    /// Renders what the primitive buffer holds and empties it, so that what follows lies over it.
    virtual void Flush() = 0;

    /// A symbol without labels, placed by the state's two matrices.
    virtual void DrawSymbol(const RenderingContext& view, const DrawState& state, const PlotSymbol& symbol,
                            const SymbolColors& colors, float lineWidth) = 0;

    /// The project as the description's camera sees it, into the description's viewport. The camera's picture has the
    /// proportions of `size`.
    virtual void DrawScene(RenderingContext description, const Vector2f& size) = 0;

protected:
    ~PlotRenderer() = default;
};

/// What a plot item draws with.
struct PlotDrawingContext {
    const UI::Support::PrimitiveFont& Font;
    UI::Support::PrimitiveBuffer& Buffer;
    PlotRenderer* Renderer = nullptr; ///< Without it there are no symbols and no scenes.
};

} // namespace Model::Plots
