#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

/// Brings a finished picture to the output's size, and smooths its edges. A picture that is upsampled is smoothed at
/// its own size first, where each of its texels is smoothed once, and the steps that smoothing looks for are its own.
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
    bool m_smoothsFirst = false;       ///< Into `m_smoothed`, before it upsamples that.
    Ref<Texture> m_canvas;
    Ref<Texture> m_smoothed;
};

} // namespace UI::Gx
