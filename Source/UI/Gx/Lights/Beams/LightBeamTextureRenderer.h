#pragma once

#include "UI/Gx/Device/CommandRecorder.h"
#include "UI/Gx/Lights/Beams/BeamOptics.h"

#include <map>

namespace UI::Gx {

class LightBeamInstance;
class RenderResources;
class TextureCache;

/// Draws a beam's two images with their mip levels: what its optics project, and how its light falls off.
/// Needs the render lock.
class LightBeamTextureRenderer {
public:
    LightBeamTextureRenderer(RenderResources& resources, TextureCache& textures);

    void RenderIntensityImage(CommandBuffer& buffer, const LightBeamInstance& beam, const Texture& array);
    void RenderApertureImage(CommandBuffer& buffer, const LightBeamInstance& beam, const Texture& target, int layer);

    /// The mean colour of the apertures, under the filters of the slots.
    void RenderMergedImage(CommandBuffer& buffer, const LightBeamInstance& beam, const Texture& array);

private:
    void DrawImage(CommandBuffer& buffer, const LightBeamInstance& beam, const Texture& target, int layer);
    void DrawApertureShapes(CommandRecorder& recorder, const LightBeamInstance& beam) const;
    void DrawVideoImage(CommandRecorder& recorder, const LightBeamInstance& beam);
    void DrawLaserImage(CommandRecorder& recorder, const LightBeamInstance& beam) const;
    void DrawEffects(CommandRecorder& recorder, const BeamParameters& parameters);
    void DrawFrame(CommandRecorder& recorder, const SlotFrame& frame, float shift, float degrees);
    void DrawGoboImage(CommandRecorder& recorder, const Matrix4f& matrix, const SlotFrame& gobo, float degrees);
    void DrawColourFilter(CommandRecorder& recorder, const Matrix4f& matrix, const Vector3f& color) const;

    Renderer& m_renderer;
    TextureCache& m_textures;
    const Program* m_shape;
    const Program* m_color;
    const Program* m_gobo;
    const Program* m_intensity;
    const Program* m_effect;
    const Program* m_video;
    const Program* m_laser;
    std::map<int, std::array<Ref<Texture>, 2>> m_processingPairs; ///< By resolution.
};

} // namespace UI::Gx
