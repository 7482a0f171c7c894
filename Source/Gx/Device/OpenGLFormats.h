/*
 * Translates the renderer's own texture formats and kinds into the OpenGL constants that creating,
 * uploading, clearing and reading a texture need, so that those steps agree on how texels lie in
 * memory.
 */
#pragma once

#include "Gx/Device/Texture.h"

#include <epoxy/gl.h>

#include <array>

namespace UI::Gx {

struct OpenGLFormat {
    GLenum Internal;
    GLenum Channels; ///< With `Type`, how the texels lie in memory.
    GLenum Type;
    std::size_t BytesPerPixel;
};

inline const OpenGLFormat& GetOpenGLFormat(TextureFormats format) {
    static constexpr std::array<OpenGLFormat, 13> Formats{{
        {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16},
        {GL_RG32F, GL_RG, GL_FLOAT, 8},
        {GL_R32F, GL_RED, GL_FLOAT, 4},
        {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, 4},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8},
        {GL_R16F, GL_RED, GL_HALF_FLOAT, 2},
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4},
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4},
        {GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, 4},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1},
        {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE, 1},
    }};
    // The rows stand in the order of `TextureFormats`, counted from `Depth32F`: the value three
    // after it picks the R32F row. A new format needs its row at the same place, and a value
    // outside the table makes `at` throw.
    return Formats.at(static_cast<std::size_t>(format) - static_cast<std::size_t>(TextureFormats::Depth32F));
}

constexpr GLenum GetOpenGLTarget(TextureKinds kind) {
    switch (kind) {
    case TextureKinds::Array: return GL_TEXTURE_2D_ARRAY;
    case TextureKinds::Volume: return GL_TEXTURE_3D;
    case TextureKinds::CubeArray: return GL_TEXTURE_CUBE_MAP_ARRAY;
    default: return GL_TEXTURE_2D;
    }
}

} // namespace UI::Gx
