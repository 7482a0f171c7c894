/*
 * Records what a plot page shows, from single symbols and texts to whole views of the scene,
 * through the recorder it is given. Shapes and scenes are recorded as they come, while texts wait
 * in one shared buffer until `Flush`, which therefore has to follow the last item. Construction
 * brings the shared scene up to date before anything is drawn from it.
 */
#include "Gx/Plots/PlotPageRenderer.h"

#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Gx/Overlays/PlotSymbolRenderer.h"

namespace UI::Gx {

PlotPageRenderer::PlotPageRenderer(Model::Base::Project& project, RenderResources& resources, CommandRecorder& recorder)
    : m_scene(ProjectRenderer::Of(project)), m_resources(resources), m_recorder(recorder), m_primitives(resources) {
    m_scene.Synchronize(resources);
    m_scene.GetBodyRenderer().UpdateVisibility();
}

Model::Plots::PlotDrawingContext PlotPageRenderer::GetDrawingContext() {
    return {*m_resources.Font(), m_buffer, this};
}

void PlotPageRenderer::Flush() {
    m_primitives.Render(m_recorder, m_buffer);
}

void PlotPageRenderer::DrawSymbol(const RenderingContext& view, const Model::Plots::DrawState& state,
                                  const Model::Plots::PlotSymbol& symbol, const SymbolColors& colors, float lineWidth) {
    CommandRecorder recorder = m_recorder.Branch();
    // The view matrix is the identity, so `state.Transform` alone places the symbol in the space
    // of the page's projection.
    recorder.SetView({}, state.Projection);
    // On the page the order of drawing decides what lies on top, not depth.
    recorder.SetDepthMode(DepthModes::Always, false);
    m_scene.GetPlotSymbolRenderer().DrawSymbol({recorder, view, m_buffer, state}, state.Transform, symbol,
                                               {colors.Outline, colors.Fill, colors.Outline, lineWidth});
}

void PlotPageRenderer::DrawScene(RenderingContext description, const Vector2f& size) {
    // A copy, so that the page's aspect ratio does not reach the camera the description points to.
    // A size of 200 by 100 gives a ratio of 2, and the height must not be 0.
    CameraParameters camera(*description.Camera);
    camera.FixedAspect = true;
    camera.AspectRatio = size.x / size.y;
    ViewportRenderer::ApplyCamera(description, camera);

    CommandRecorder recorder = m_recorder.Branch();
    recorder.SetViewport(description.Viewport);
    recorder.SetScissor(description.Viewport);
    recorder.SetView(description.View, description.Projection);
    m_scene.RenderGrid(recorder, description);
    for (const RenderModes mode : {RenderModes::Forward, RenderModes::ForwardTransparent, RenderModes::Billboards}) {
        // Once set, alpha blending stays on for the billboards.
        if (mode == RenderModes::ForwardTransparent && description.FaceStyle == FaceStyles::Solid)
            recorder.SetBlendState(Blends::Alpha);
        description.Mode = mode;
        m_scene.Render(recorder, description);
    }
}

} // namespace UI::Gx
