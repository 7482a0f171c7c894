/*
 * Picks a way to the output in `GetCanvas` and follows it in `Record`, which relies on the choice
 * and the textures that the last `GetCanvas` left in the members.
 */
#include "Gx/Frame/Passes/OutputPass.h"

namespace UI::Gx {

OutputPass::OutputPass(RenderResources& resources)
    : m_renderer(resources.GetRenderer()),
      m_copy(GetScreenProgram(resources, "FxaaFS")),
      m_smooth(GetScreenProgram(resources, "FxaaFS", {"SMOOTH_EDGES"})) {}

const Texture* OutputPass::GetCanvas(const Texture& output, const Vector2i& size, bool smoothsEdges) {
    const bool isScaled = size != Vector2i(output.Width(), output.Height());
    m_smoothsFirst = smoothsEdges && isScaled;
    // At the output's size, smoothing goes from the canvas straight to the output, and without
    // smoothing no canvas is needed. At another size `m_copy` does the scaling, after a smoothing
    // draw if one is asked for.
    m_chosen = smoothsEdges && !isScaled ? m_smooth : isScaled ? m_copy : nullptr;
    if (!m_chosen)
        return &output;
    // After a null the choice stays set though its textures may be missing, so `Record` must not
    // follow.
    if (!m_renderer.EnsureTexture(m_canvas, {.Width = size.x, .Height = size.y}, "Canvas") ||
        (m_smoothsFirst && !m_renderer.EnsureTexture(m_smoothed, {.Width = size.x, .Height = size.y}, "Smoothed")))
        return nullptr;
    return m_canvas.Get();
}

void OutputPass::Record(CommandBuffer& commands, const Texture& output) const {
    if (!m_chosen)
        return;
    if (m_smoothsFirst) {
        CommandRecorder smoothing(commands, {.Colors = {m_smoothed.Get()}});
        smoothing.SetProgram(m_smooth);
        smoothing.SetTexture(0, m_canvas.Get());
        smoothing.DrawFullScreen();
    }
    CommandRecorder recorder(commands, {.Colors = {&output}});
    recorder.SetProgram(m_chosen);
    recorder.SetTexture(0, m_smoothsFirst ? m_smoothed.Get() : m_canvas.Get());
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
