#pragma once

#include "Model/Wizards/PanelMaskTexture.h"

#include <array>
#include <map>

namespace Model::Wizards {

/// Every panel mask that a project has needed, so that equal panels share one picture. It needs the write lock.
class PanelMaskTextureCache final : public Core::ReferenceCounted {
public:
    /// Null when there is no memory for the picture.
    Ref<Image> Get(PanelMaskTexture::Kinds kind, float xFraction, float yFraction);

private:
    /// By the bits of the mask, so that a fraction that is no number finds itself too.
    std::map<std::array<std::uint32_t, 3>, Ref<Image>> m_images;
};

} // namespace Model::Wizards
