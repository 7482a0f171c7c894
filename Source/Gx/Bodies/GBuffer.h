#pragma once

#include "Gx/Device/Texture.h"

/// The colour targets of `RenderModes::Geometry`, in their order. "Bodies/GBuffer.glsl" says what they hold.
namespace UI::Gx::GBuffer {

inline constexpr TextureFormats AlbedoFormat = TextureFormats::Rgba8Srgb;
inline constexpr TextureFormats NormalFormat = TextureFormats::Rgba16F;

} // namespace UI::Gx::GBuffer
