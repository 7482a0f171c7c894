/*
 * Collects the primitives of all billboards through one painter, then renders the world's buffer
 * and the screen's buffer, each under its own view.
 */
#include "Gx/Overlays/BillboardRenderer.h"

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Overlays/BillboardPainter.h"
#include "Primitives/RenderingContext.h"

namespace UI::Gx {

void BillboardRenderer::Render(CommandRecorder& recorder, const RenderingContext& context) {
    BillboardPainter painter(m_resources, context, m_world, m_screen);
    for (const BillboardRenderInstance& instance : m_instances)
        painter.Draw(instance);
    painter.DrawMotionTexts();

    const PrimitiveRenderer::Options options = PrimitiveRenderer::OptionsFor(context);
    m_primitives.Render(recorder, m_world, options);
    // The branch takes the view for pixels, so the caller's recorder keeps the one it came with.
    CommandRecorder inPixels = recorder.Branch();
    inPixels.SetView({}, {});
    m_primitives.Render(inPixels, m_screen, options);
}

} // namespace UI::Gx
