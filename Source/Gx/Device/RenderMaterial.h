#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Gx/Device/DeviceBuffer.h"
#include "Gx/Device/PipelineState.h"
#include "Gx/Device/Texture.h"

namespace UI::Gx {

struct MaterialDescription {
    Vector3f BaseColor{1, 1, 1}; ///< Linear ACEScg.
    float Smoothness = 0;
    float Metallic = 0;
    float Luminance = 0; ///< cd/m².
    float Transparency = 0;
    float Tint = 1;
    float Frost = 0;
    Ref<Texture> Picture;        ///< Null for a plain colour.
    bool IsGenerated = false;    ///< The picture holds a texture generator's cells, which stay squares close up.
    bool MapsByPosition = false; ///< The texture matrix takes object positions, not the mesh's coordinates.
    Matrix4f TextureMatrix;
};

/// A surface as shaders see it through "Common/Material.glsl", made by `Renderer::CreateMaterial`.
class RenderMaterial final : public Core::ReferenceCounted {
public:
    RenderMaterial(Ref<DeviceBuffer> constants, Ref<Texture> picture, Samplers pictureSampler = Samplers::Anisotropic)
        : m_constants(std::move(constants)), m_picture(std::move(picture)), m_pictureSampler(pictureSampler) {}

    const DeviceBuffer& Constants() const { return *m_constants; }
    const Ref<Texture>& Picture() const { return m_picture; }
    Samplers PictureSampler() const { return m_pictureSampler; }

    /// Swaps the picture of a material that was made with one, as a video does. Needs the render lock.
    void SetPicture(Ref<Texture> picture) { m_picture = std::move(picture); }

private:
    Ref<DeviceBuffer> m_constants;
    Ref<Texture> m_picture;
    Samplers m_pictureSampler;
};

} // namespace UI::Gx
