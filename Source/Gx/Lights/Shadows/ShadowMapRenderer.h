#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Gx/Device/Texture.h"
#include "Gx/Lights/Shadows/ShadowScene.h"
#include "Model/Base/Lighting/Optics/ApertureTypes.h"

#include <vector>

namespace UI::Gx {

class CommandBuffer;
class RenderResources;
struct BeamGeometry;
struct OutputDescription;

/// Draws variance shadow maps: each texel holds the distance from the light to the nearest caster, and its square.
/// The maps that are blurred wait, to be drawn side by side in one large texture and blurred there together, which
/// keeps the device busy better than many small passes; they are then copied into their layers. Needs the render lock.
class ShadowMapRenderer {
public:
    struct Target {
        const Texture& Array;
        int Layer;                           ///< Of a sphere: its cube.
        const Model::Base::Object* Excluded; ///< The light's own object, which casts no shadow.
    };

    ShadowMapRenderer(RenderResources& resources, ShadowScene& scene) : m_resources(resources), m_scene(scene) {}

    /// In texels of a map of that resolution; 0 for none. `frost` runs from 0 to 1 and `angle` is in degrees.
    static int GetBlurRadius(Model::Base::ApertureTypes type, float frost, float angle, int resolution);

    /// A blurred map is drawn by the next `Flush` at the latest. The target must last until then.
    void RenderBeamShadow(CommandBuffer& buffer, const BeamGeometry& beam, int blurRadius, const Target& target);
    void RenderSphereShadow(CommandBuffer& buffer, const ShadowScene::Bounds& influence, const Target& target);

    /// Records the maps that wait. Before the buffer is submitted.
    void Flush(CommandBuffer& buffer);

private:
    /// A blurred beam shadow that waits.
    struct Waiting {
        Matrix4f View;
        Matrix4f Projection;
        float Far = 0;
        int BlurRadius = 0;
        const Texture* Array = nullptr;
        int Layer = 0;
        const Model::Base::Object* Excluded = nullptr;
    };

    /// Side by side in the shared texture.
    static int GetColumns(int resolution);
    bool Fit(Ref<Texture>& texture, TextureFormats format, int size, const char* name);
    void RenderView(CommandBuffer& buffer, const OutputDescription& output, const Matrix4f& view,
                    const Matrix4f& projection, const Model::Base::Object* excluded);

    RenderResources& m_resources;
    ShadowScene& m_scene;
    std::vector<Waiting> m_waiting;
    Ref<Texture> m_shared;
    Ref<Texture> m_sharedBlurred;
    Ref<Texture> m_sharedDepth;
    Ref<Texture> m_depth;
};

} // namespace UI::Gx
