#pragma once

#include "Gx/Device/Texture.h"
#include "Primitives/PixelRectangle.h"

#include <array>
#include <optional>

namespace UI::Gx {

using Support::PixelRectangle;

enum class Topologies : std::uint8_t { TriangleList = 1, TriangleStrip = 2, LineList = 3 };

enum class DepthModes : std::uint8_t { Always = 0, Less = 2, LessOrEqual = 3 };

enum class BlendFactors : std::uint8_t {
    Zero,
    One,
    SourceColor,
    InverseSourceColor,
    SourceAlpha,
    InverseSourceAlpha,
    DestinationAlpha,
    InverseDestinationAlpha,
    DestinationColor,
    InverseDestinationColor,
    SaturatedSourceAlpha,
};

/// result = source × its factor + destination × its factor, on every colour target.
struct BlendState {
    BlendFactors SourceColor = BlendFactors::One;
    BlendFactors SourceAlpha = BlendFactors::One;
    BlendFactors DestinationColor = BlendFactors::Zero;
    BlendFactors DestinationAlpha = BlendFactors::Zero;

    bool operator==(const BlendState&) const = default;
};

namespace Blends {
using enum BlendFactors;
inline constexpr BlendState Opaque{};
inline constexpr BlendState Alpha{SourceAlpha, SourceAlpha, InverseSourceAlpha, InverseSourceAlpha};
inline constexpr BlendState Over{SourceAlpha, One, InverseSourceAlpha, InverseSourceAlpha}; ///< Keeps a target opaque.
inline constexpr BlendState Additive{One, One, One, One};
inline constexpr BlendState AlphaAdditive{SourceAlpha, SourceAlpha, One, One};
inline constexpr BlendState Multiply{DestinationColor, DestinationAlpha, Zero, Zero};
} // namespace Blends

/// All but `Nearest` blend between mip levels. Integer textures are always read as `Nearest`.
enum class Samplers : std::uint8_t {
    Linear, ///< Clamps to the edge.
    LinearRepeat,
    LinearBorder, ///< Transparent black outside.
    Nearest,      ///< Clamps to the edge.
    Anisotropic,  ///< Repeats; for the pictures on surfaces.
    Cells,        ///< Repeats, and shows a texel that is larger than a pixel as a square of one colour.
};

/// The `binding` of a shader's uniform block. "Common/Bindings.glsl" has the same names.
enum class ConstantSlots : std::uint8_t {
    View,     ///< Filled by `CommandRecorder::SetView`.
    Vertex,   ///< What a vertex shader needs for one draw.
    Fragment, ///< What a fragment shader needs for one draw.
    SecondFragment,
    Pass, ///< What all draws of a pass share.
    Lights,
    Atmosphere,
    FillColors, ///< One colour for each cluster of fill light, which the device writes.
    Material,   ///< Filled by `CommandRecorder::SetMaterial`.
};

/// Part of a device buffer. With no `Buffer` but a size, it lies in the data of its own command buffer.
struct BufferRange {
    DeviceHandle Buffer = 0;
    std::uint32_t Offset = 0;
    std::uint32_t Size = 0;

    auto operator<=>(const BufferRange&) const = default;
};

/// The state that runs of draws share. What changes from one body to the next is in `DrawCommand`.
struct PipelineState {
    static constexpr int TextureSlotCount = 15; ///< The material's picture follows these.
    static constexpr int StorageSlotCount = 8;
    static constexpr int ConstantSlotCount = static_cast<int>(ConstantSlots::Material);

    struct TextureSlot {
        DeviceHandle Texture = 0;
        Samplers Sampler = Samplers::Linear;

        bool operator==(const TextureSlot&) const = default;
    };

    struct DepthState {
        DepthModes Mode = DepthModes::Always;
        bool Write = false;
        float Bias = 0;
        float SlopeBias = 0;

        bool operator==(const DepthState&) const = default;
    };

    struct ImageSlot {
        DeviceHandle Texture = 0;
        TextureFormats Format = TextureFormats::R32Unsigned;

        bool operator==(const ImageSlot&) const = default;
    };

    PixelRectangle Viewport;
    std::optional<PixelRectangle> Scissor;
    DepthState Depth;
    BlendState Blend;
    std::array<BufferRange, ConstantSlotCount> Constants;
    std::array<BufferRange, StorageSlotCount> Storage;
    std::array<TextureSlot, TextureSlotCount> Textures;
    ImageSlot Image;
};

} // namespace UI::Gx
