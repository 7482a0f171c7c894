#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Model/Base/Lighting/Optics/ApertureTypes.h"
#include "UI/Gx/Device/Texture.h"
#include "UI/Gx/Lights/Shadows/ShadowScene.h"

namespace UI::Gx {

class CommandBuffer;
class RenderResources;
struct BeamGeometry;

/// Draws variance shadow maps: each texel holds the distance from the light to the nearest caster, and its square.
/// Needs the render lock.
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

    void RenderBeamShadow(CommandBuffer& buffer, const BeamGeometry& beam, int blurRadius, const Target& target);
    void RenderSphereShadow(CommandBuffer& buffer, const ShadowScene::Bounds& influence, const Target& target);

private:
    bool Fit(Ref<Texture>& texture, TextureFormats format, const Target& target, const char* name);
    void RenderView(CommandBuffer& buffer, const Target& target, const Matrix4f& view, const Matrix4f& projection,
                    float far);

    RenderResources& m_resources;
    ShadowScene& m_scene;
    Ref<Texture> m_unblurred;
    Ref<Texture> m_halfBlurred;
    Ref<Texture> m_depth;
};

} // namespace UI::Gx
