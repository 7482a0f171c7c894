#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {

/// Where a renderer gets a body's texture from. The caller holds the document lock.
class BodyShadingTextureStore {
public:
    /// The picture to shade with now, or null.
    virtual Ref<Image> GetTexture() const = 0;

    /// Whether that picture is a texture generator's grid of cells.
    virtual bool IsGeneratedTexture() const = 0;

protected:
    ~BodyShadingTextureStore() = default;
};

} // namespace Model::Base
