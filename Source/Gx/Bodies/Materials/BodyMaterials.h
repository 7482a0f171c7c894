#pragma once

#include "Core/Types/Color.h"
#include "Gx/Bodies/SharedByKey.h"
#include "Gx/Device/RenderMaterial.h"

namespace Model::Base {
class MaterialProperty;
}

namespace UI::Gx {

class Renderer;
class TextureCache;

/// A material on the device, with what decides the passes that it is drawn in.
struct BodyMaterial {
    Ref<RenderMaterial> Surface; ///< Null when it could not be made.
    Ref<Image> Picture;          ///< Null for a plain colour.
    bool IsEmissive = false;
    bool IsTransparent = false;
    bool IsFrosted = false;
    float Transparency = 0;
};

/// The materials of a project's bodies, of which equal ones are made once. Needs the render lock.
class BodyMaterials {
public:
    using Handle = std::shared_ptr<BodyMaterial>;

    BodyMaterials(Renderer& renderer, TextureCache& textures);

    const Handle& GetDefault() const { return m_default; }
    const Handle& GetWater() const { return m_water; }

    Handle AcquireColorMaterial(Color color, float smoothness, float metallic);

    /// The property must have a material.
    Handle AcquireModelMaterial(const Model::Base::MaterialProperty& property);

    /// Brings the picture of a material from `AcquireModelMaterial` up to date, and keeps it in the cache. False when
    /// the property now shows another picture, and so needs another material.
    bool RefreshPicture(BodyMaterial& material, const Model::Base::MaterialProperty& property);

    /// Without the two that are built in.
    std::size_t GetCount() const { return m_materials.GetCount(); }

private:
    Ref<Image> GetPicture(const Model::Base::MaterialProperty& property) const;
    MaterialDescription Describe(const Model::Base::MaterialProperty& property) const;

    Renderer& m_renderer;
    TextureCache& m_textures;
    Ref<Image> m_white; ///< Stands in for a stream that has no picture.
    Handle m_default;
    Handle m_water;
    SharedByKey<BodyMaterial> m_materials;
};

} // namespace UI::Gx
