#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "UI/Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

/// Brings a finished picture to the output's size, and smooths its edges.
class OutputPass {
public:
    explicit OutputPass(RenderResources& resources);

    /// Where to draw a picture of this size: the output itself if nothing is left to do. Null when there is no room.
    const Texture* GetCanvas(const Texture& output, const Vector2i& size, bool smoothsEdges);

    /// Finishes what was drawn on the canvas.
    void Record(CommandBuffer& commands, const Texture& output) const;

private:
    Renderer& m_renderer;
    const Program* m_copy;
    const Program* m_smooth;
    const Program* m_chosen = nullptr; ///< Null while the canvas is the output.
    Ref<Texture> m_canvas;
};

} // namespace UI::Gx
