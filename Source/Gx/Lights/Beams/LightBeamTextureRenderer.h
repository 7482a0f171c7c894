#pragma once

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Lights/Beams/BeamOptics.h"

#include <map>
#include <tuple>

namespace UI::Gx {

class LightBeamInstance;
class RenderResources;
class TextureCache;

/// Draws a beam's two images with their mip levels: what its optics project, and how its light falls off.
/// The images wait, to be drawn side by side into one sheet of their size and format and shrunk to their mip levels
/// there together, and are then copied into their layers: one pass over many images keeps the device busy better than
/// a few small passes for each. An image that waits alone is drawn straight into its layer. Needs the render lock.
class LightBeamTextureRenderer {
public:
    LightBeamTextureRenderer(RenderResources& resources, TextureCache& textures);

    // Each is drawn by the next `Flush` at the latest. The beam and the target must last until then, unchanged.
    void RenderIntensityImage(CommandBuffer& buffer, const LightBeamInstance& beam, const Texture& array);
    void RenderApertureImage(CommandBuffer& buffer, const LightBeamInstance& beam, const Texture& target, int layer);

    /// The mean colour of the apertures, under the filters of the slots.
    void RenderMergedImage(CommandBuffer& buffer, const LightBeamInstance& beam, const Texture& array);

    /// Records the images that wait. Before the buffer is submitted.
    void Flush(CommandBuffer& buffer);

private:
    enum class Images { Aperture, Merged, Intensity };

    /// An image that waits for its sheet.
    struct Waiting {
        Images Image;
        const LightBeamInstance* Beam;
        const Texture* Target;
        int Layer;
    };

    /// Images of one format, side and number of mip levels, and the texture that they are drawn into side by side.
    using SheetKey = std::tuple<TextureFormats, int, int>;
    struct Sheet {
        Ref<Texture> Canvas;
        std::vector<Waiting> Queued;
    };

    void Queue(CommandBuffer& buffer, Images image, const LightBeamInstance& beam, const Texture& target, int layer);
    void FlushSheet(CommandBuffer& buffer, const SheetKey& key, Sheet& sheet);

    /// Draws the image into the recorder's viewport, which has been cleared to black.
    void Draw(CommandRecorder& recorder, const Waiting& image);
    void DrawIntensityImage(CommandRecorder& recorder, const LightBeamInstance& beam);
    void DrawMergedImage(CommandRecorder& recorder, const LightBeamInstance& beam) const;

    /// The frost and the prism of an aperture image, through the processing pair of its side. The last pass draws
    /// into the output, which has been cleared to black. False when the image has none, or the pair cannot be made.
    bool ApplyEffects(CommandBuffer& buffer, const LightBeamInstance& beam, const OutputDescription& output);

    void DrawImage(CommandRecorder& recorder, const LightBeamInstance& beam);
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
    std::map<SheetKey, Sheet> m_sheets;
};

} // namespace UI::Gx
