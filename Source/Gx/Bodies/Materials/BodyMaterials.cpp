/*
 * Turns material properties and plain colours into shared device materials. A look is first
 * described, then hashed into a key, and a material is created when the cache has none for that
 * key. Bodies with the same look thus get the same handle and can be drawn together.
 */
#include "Gx/Bodies/Materials/BodyMaterials.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/Hash.h"
#include "Gx/Device/Renderer.h"
#include "Gx/Device/TextureCache.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Materials/MaterialProperty.h"

#include <algorithm>

namespace UI::Gx {

namespace {

// The values are folded in from left to right, so the same values in another order give another
// key.
template <typename... Values>
std::uint32_t HashMaterialValues(const Values&... values) {
    std::uint32_t hash = 0x5E81C8ED;
    (Core::Types::SuperFastHashAccumulate(hash, values), ...);
    return hash;
}

MaterialDescription DescribeColor(Color color, float smoothness, float metallic) {
    MaterialDescription description;
    description.BaseColor = Model::Base::MaterialColor::FromColor(color).ToACEScg();
    description.Smoothness = smoothness;
    description.Metallic = metallic;
    return description;
}

BodyMaterials::Handle CreateBuiltInMaterial(Renderer& renderer, std::string_view name) {
    auto material = std::make_shared<BodyMaterial>();
    material->Surface = renderer.CreateMaterial(DescribeColor({200, 200, 200}, 0.2f, 0), name);
    return material;
}

} // namespace

BodyMaterials::BodyMaterials(Renderer& renderer, TextureCache& textures)
    : m_renderer(renderer),
      m_textures(textures),
      m_white(Image::Create(1, 1, false)),
      m_default(CreateBuiltInMaterial(renderer, "Default Material")),
      m_water(CreateBuiltInMaterial(renderer, "Water Material")) {
    // One opaque white pixel, for materials whose picture is not available.
    std::ranges::fill(m_white->Pixels(), 255);
    m_water->IsTransparent = true;
}

BodyMaterials::Handle BodyMaterials::AcquireColorMaterial(Color color, float smoothness, float metallic) {
    return m_materials.Get(HashMaterialValues(color, smoothness, metallic), [&] {
        MaterialDescription description = DescribeColor(color, smoothness, metallic);
        description.Tint = 0;
        return BodyMaterial{.Surface = m_renderer.CreateMaterial(description, "Color material"), .Picture = nullptr};
    });
}

BodyMaterials::Handle BodyMaterials::AcquireModelMaterial(const Model::Base::MaterialProperty& property) {
    const Ref<Image> picture = GetPicture(property);
    MaterialDescription look = Describe(property);
    // Every value that shapes the look must enter the key, or bodies that differ would share a
    // material. The name does not, so a shared material bears the name of the property that first
    // created it.
    std::uint32_t key = HashMaterialValues(look.BaseColor, look.Smoothness, look.Metallic, look.Luminance,
                                           look.Transparency, look.Tint, look.Frost);
    // Without a picture the mapping shows nowhere, and must not keep bodies from being drawn together.
    if (picture) {
        key = HashMaterialValues(key, look.IsGenerated, look.MapsByPosition, look.TextureMatrix);
        Core::Types::HashUuid(key, picture->Id());
    }

    // The texture is fetched inside the callback, so a look that is already cached costs no
    // texture lookup.
    return m_materials.Get(key, [&] {
        if (picture)
            look.Picture = m_textures.GetImageTexture(*picture);
        return BodyMaterial{.Surface = m_renderer.CreateMaterial(look, property.Material->Name.Get().ToUtf8()),
                            .Picture = picture,
                            .IsEmissive = look.Luminance > 0,
                            .IsTransparent = look.Transparency > 0,
                            .IsFrosted = look.Frost > 0,
                            .Transparency = look.Transparency};
    });
}

// Swaps in the current texture when the property still has the same picture. False means that the
// picture is gone or is another one, so this material no longer fits and the property needs a new
// one.
bool BodyMaterials::RefreshPicture(BodyMaterial& material, const Model::Base::MaterialProperty& property) {
    const Ref<Image> picture = GetPicture(property);
    if (!picture || picture->Id() != material.Picture->Id())
        return false;
    // A picture that was too large for the device is not tried again.
    if (material.Surface && material.Surface->Picture())
        material.Surface->SetPicture(m_textures.GetImageTexture(*picture));
    return true;
}

Ref<Image> BodyMaterials::GetPicture(const Model::Base::MaterialProperty& property) const {
    if (!property.Material || !property.Material->HasTexture())
        return nullptr;
    const Ref<Image> picture = property.Material->GetTexture();
    // A material that should have a picture but cannot supply one gets the white pixel, and so
    // still counts as textured.
    return picture ? picture : m_white;
}

MaterialDescription BodyMaterials::Describe(const Model::Base::MaterialProperty& property) const {
    const Model::Base::Material& material = *property.Material;
    MaterialDescription description;
    description.BaseColor = material.BaseColor.Get().ToACEScg();
    description.Smoothness = material.Smoothness.Get();
    description.Metallic = material.Metallic.Get();
    description.Luminance = material.Luminance.Get();
    description.Transparency = material.Transparency.Get();
    description.Tint = material.Tint.Get();
    description.Frost = material.Frost.Get();
    description.IsGenerated = material.IsGeneratedTexture();

    // Scales metres to picture widths and heights: with a width of 2, a position of 2 lands on 1.
    // A size of zero keeps the default matrix instead of dividing by zero.
    if (material.Width.Get() != 0 && material.Height.Get() != 0)
        description.TextureMatrix = Matrix4f::Scaling(1 / material.Width.Get(), -1 / material.Height.Get(), 1);
    description.MapsByPosition = property.Style.Get() == Model::Base::MaterialProperty::MappingStyle::Manual;
    // The mapping places the picture on the body, so its inverse leads from a position back to the
    // picture, ahead of the scaling. If it has no inverse, the scaling alone remains.
    if (Matrix4f mapping = property.MappingTransformation.Get(); description.MapsByPosition && mapping.Invert())
        description.TextureMatrix.PreMultiply(mapping);
    return description;
}

} // namespace UI::Gx
