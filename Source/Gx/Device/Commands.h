#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Gx/Device/PipelineState.h"

#include <variant>

// What a `CommandRecorder` writes and a renderer executes.
namespace UI::Gx {

struct Program;

/// The textures that a pass draws into.
struct PassTargets {
    static constexpr int MaxColors = 4;

    struct Attachment {
        DeviceHandle Texture = 0;
        int Slice = -1; ///< -1 for a single 2D texture.
        bool IsInteger = false;

        bool operator==(const Attachment&) const = default;
    };

    std::array<Attachment, MaxColors> Colors;
    Attachment Depth;
    int Width = 0;
    int Height = 0;

    bool operator==(const PassTargets&) const = default;
};

struct VertexSource {
    BufferRange Data;
    DeviceHandle Layout = 0;
    std::uint32_t Stride = 0;

    auto operator<=>(const VertexSource&) const = default;
};

/// What makes two draws alike. The members stand in the order in which a change costs most.
struct DrawKey {
    std::uint32_t State = 0; ///< An index into the command buffer's states.
    const Program* Shaders = nullptr;
    DeviceHandle MaterialPicture = 0;
    Samplers MaterialSampler = Samplers::Anisotropic;
    DeviceHandle MaterialConstants = 0;
    VertexSource Vertices;
    DeviceHandle Indices = 0;
    Topologies Topology = Topologies::TriangleList;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;

    auto operator<=>(const DrawKey&) const = default;
};

/// One draw call. Each instance has an object matrix.
struct DrawCommand {
    DrawKey Key;
    std::uint32_t FirstInstance = 0;
    std::uint32_t InstanceCount = 0;
};

struct DrawListCommand {
    PassTargets Targets;
    std::uint32_t FirstDraw = 0;
    std::uint32_t DrawCount = 0;
    bool SortByState = false;
};

struct ClearCommand {
    PassTargets Targets;
    std::optional<std::array<float, 4>> Color;
    std::optional<float> Depth;
    std::optional<PixelRectangle> Area; ///< All of the targets when not given.
};

struct BufferUploadCommand {
    BufferRange Destination;
    std::uint32_t DataOffset = 0;
};

struct MipmapCommand {
    DeviceHandle Texture = 0;
    TextureDescription Description;
    int Slice = 0;
    std::optional<PixelRectangle> Area; ///< Of level 0, halved for each level; all of it when not given.
};

/// Copies texels of one mip level between two textures of one format.
struct CopyCommand {
    DeviceHandle Source = 0;
    TextureKinds SourceKind = TextureKinds::Single;
    PixelRectangle Area; ///< In texels of the level.
    DeviceHandle Destination = 0;
    TextureKinds DestinationKind = TextureKinds::Single;
    int Slice = 0; ///< Of the destination.
    int Level = 0;
    Vector2i At; ///< Where the area starts in the destination.
};

/// Copies level 0 of a texture, its layers one after another, into a device buffer as its texels lie in memory.
struct TexelCopyCommand {
    DeviceHandle Source = 0;
    TextureFormats Format = TextureFormats::Rgba32F;
    BufferRange Destination;
};

using Command =
    std::variant<DrawListCommand, ClearCommand, BufferUploadCommand, MipmapCommand, CopyCommand, TexelCopyCommand>;

} // namespace UI::Gx
