/*
 * Decides where a picture is drawn and, if that is a canvas of its own, copies it to the output.
 * `GetCanvas` must come before `Record`, which relies on the program chosen there.
 */
#include "UI/Gx/Frame/Passes/OutputPass.h"

namespace UI::Gx {

OutputPass::OutputPass(RenderResources& resources)
    : m_renderer(resources.GetRenderer()),
      m_copy(GetScreenProgram(resources, "FxaaFS")),
      m_smooth(GetScreenProgram(resources, "FxaaFS", {"SMOOTH_EDGES"})) {}

const Texture* OutputPass::GetCanvas(const Texture& output, const Vector2i& size, bool smoothsEdges) {
    const bool isScaled = size != Vector2i(output.Width(), output.Height());
    // Smoothing wins over plain copying, and its program also serves a scaled picture.
    m_chosen = smoothsEdges ? m_smooth : isScaled ? m_copy : nullptr;
    if (!m_chosen)
        return &output;
    m_renderer.EnsureTexture(m_canvas, {.Width = size.x, .Height = size.y}, "Canvas");
    return m_canvas.Get();
}

void OutputPass::Record(CommandBuffer& commands, const Texture& output) const {
    if (!m_chosen)
        return;
    CommandRecorder recorder(commands, {.Colors = {&output}});
    recorder.SetProgram(m_chosen);
    recorder.SetTexture(0, m_canvas.Get());
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
