/*
 * Makes a mask's picture on first demand and hands out the same one afterwards.
 */
#include "Model/Wizards/PanelMaskTextureCache.h"

#include "Core/Imaging/Image.h"

#include <bit>

namespace Model::Wizards {

Ref<Image> PanelMaskTextureCache::Get(PanelMaskTexture::Kinds kind, float xFraction, float yFraction) {
    const PanelMaskTexture mask{kind, xFraction, yFraction};
    // A new key starts as null, and stays so if creation fails, so the next call tries again.
    Ref<Image>& image = m_images[std::bit_cast<std::array<std::uint32_t, 3>>(mask)];
    if (!image)
        image = mask.CreateImage();
    return image;
}

} // namespace Model::Wizards
