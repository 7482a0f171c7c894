#pragma once

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Frame/ViewportRenderer.h"

namespace UI::Gx {

/// Draws ids or depths in place of colours, and reads them back. It is given a context with the camera's matrices and
/// a scene that is up to date, under the render lock and the document read lock.
class Picker {
public:
    using PickSet = ViewportRenderer::PickSet;

    Picker(Renderer& renderer, ProjectRenderer& scene) : m_renderer(renderer), m_scene(scene) {}

    void PickPoint(const RenderingContext& context, const Vector2i& pixel, PickSet& picks);
    void PickRectangle(const RenderingContext& context, const PixelRectangle& area, PickSet& picks);
    std::optional<Vector3f> GetWorldPoint(const RenderingContext& context, const Vector2i& pixel);

private:
    /// Draws what reaches into an area of the viewport. False when the area is empty or a target cannot be made.
    bool Draw(RenderingContext context, RenderModes mode, const PixelRectangle& area, PickList* list);

    Renderer& m_renderer;
    ProjectRenderer& m_scene;
    Ref<Texture> m_ids;
    Ref<Texture> m_depth;
    Ref<Texture> m_marks; ///< A texel for each id.
};

} // namespace UI::Gx
