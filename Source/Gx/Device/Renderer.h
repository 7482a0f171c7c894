#pragma once

#include "Gx/Device/CommandBuffer.h"
#include "Gx/Device/Program.h"
#include "Gx/Device/VertexLayout.h"
#include "Platform/Graphics/Context.h"

#include <chrono>
#include <string_view>

namespace Core::Windows::OpenGL {
class Adapter;
}

namespace UI::Gx {

class RenderMaterial;
struct MaterialDescription;

/// The render lock. The device serves only the thread that holds it: `const std::scoped_lock lock(resources.Lock())`.
using RenderLock = Platform::Graphics::Context;

/// What the device has done since it was set up. Compare two copies to measure a frame.
struct RenderCounters {
    std::uint64_t DrawCalls = 0;
    std::uint64_t ObjectsCreated = 0; ///< Textures, buffers, layouts and programs.
    std::uint64_t ObjectsReleased = 0;
    std::uint64_t ShadersCompiled = 0;
    std::uint64_t TextureUploads = 0;
    std::uint64_t ReadBacks = 0;
    std::uint64_t Failures = 0;               ///< Programs, resources and passes that were reported as failed.
    std::chrono::nanoseconds ExecutionTime{}; ///< Spent in handing command buffers to the driver.
    std::uint64_t DeviceBytes = 0;            ///< Held now by the textures and buffers that the renderer made.
    std::uint64_t PeakDeviceBytes = 0;        ///< The most that they held at once since `ResetPeakDeviceBytes`.
};

/// A window's buffers as targets, valid until the window is resized. Null for one that the window does not have.
struct WindowTargets {
    Ref<Texture> BackBuffer;
    Ref<Texture> Depth;
};

/// The device: it makes resources and executes command buffers.
///
/// All but `GetAdapter`, `IsUsable` and `Lock` needs the render lock. A resource that cannot be made is logged by its
/// name and is null. A resource is released by dropping its last reference.
class Renderer {
public:
    struct Limits {
        int TextureSize = 0;
        int VolumeSize = 0;
        int TextureSlices = 0;
        std::size_t DataAlignment = 0;
        std::size_t BufferSize = 0; ///< In bytes. Whatever holds more must be spread over several buffers.
    };

    virtual ~Renderer() = default;

    virtual Core::Windows::OpenGL::Adapter& GetAdapter() const = 0;
    bool IsUsable() const;
    RenderLock& Lock() const;

    virtual const Limits& GetLimits() const = 0;
    const RenderCounters& Counters() const { return m_counters; }

    /// Lets the peak of the device's memory start again from what it holds now.
    void ResetPeakDeviceBytes() { m_counters.PeakDeviceBytes = m_counters.DeviceBytes; }

    /// The line that was logged for the latest of `RenderCounters::Failures`.
    const String& LastFailure() const { return m_lastFailure; }

    /// `texels` is level 0 with tight rows, from which the other levels are made. Without any the texture holds zeros.
    virtual Ref<Texture> CreateTexture(const TextureDescription& description, Bytes texels, std::string_view name) = 0;

    /// Keeps `texture` when it fits the description, and replaces it otherwise. False when there is none afterwards.
    bool EnsureTexture(Ref<Texture>& texture, const TextureDescription& description, std::string_view name);

    /// Replaces the texels at once, and so ahead of any commands that are not submitted yet.
    virtual void UpdateTexture(const Texture& texture, Bytes texels) = 0;

    /// Copies level 0 at once into a texture of the same format and size.
    virtual void CopyTexture(const Texture& source, const Texture& destination) = 0;

    /// Waits for all submitted work and reads an area in the texture's own format, with tight rows from the top.
    virtual bool ReadTexture(const Texture& texture, std::span<std::byte> destination, const PixelRectangle& area,
                             int slice = 0, int mipLevel = 0) = 0;

    /// The same for colours of any format that is not an integer one, as four floats a texel. sRGB is not decoded.
    virtual bool ReadTextureAsFloats(const Texture& texture, std::span<float> destination, const PixelRectangle& area,
                                     int slice = 0, int mipLevel = 0) = 0;

    static WindowTargets WrapWindow(const Platform::Graphics::SwapChain& window);

    /// `data` fills the start of a buffer, and the rest holds zeros. Only a dynamic buffer can be changed later.
    Ref<VertexBuffer> CreateVertexBuffer(std::size_t size, const VertexLayout& layout, BufferUsages usage, Bytes data,
                                         std::string_view name);
    Ref<VertexBuffer> CreateVertexBuffer(const VertexLayout& layout, Bytes vertices, std::string_view name);
    Ref<IndexBuffer> CreateIndexBuffer(std::span<const std::uint32_t> indices, std::string_view name);
    Ref<DeviceBuffer> CreateBuffer(std::size_t size, BufferUsages usage, Bytes data, std::string_view name);

    /// Changes a dynamic buffer at once. `CommandRecorder::SetBufferData` does so in the order of the draws.
    virtual void UpdateBuffer(const DeviceBuffer& buffer, Bytes data, std::size_t offset = 0) = 0;

    Ref<RenderMaterial> CreateMaterial(const MaterialDescription& description, std::string_view name);

    /// Builds a program now, rather than at its first draw. False when it does not build.
    virtual bool Prepare(const Program& program) = 0;

    /// An empty command buffer whose storage comes from the pool.
    CommandBuffer AcquireCommandBuffer();

    /// Waits until the device has done all submitted work.
    virtual void Finish() = 0;

protected:
    /// 0 when the buffer cannot be made.
    virtual DeviceHandle CreateDeviceBuffer(std::size_t size, BufferUsages usage, Bytes data,
                                            std::string_view name) = 0;
    virtual DeviceHandle GetLayout(const VertexLayout& layout) = 0;
    virtual void Execute(const CommandBuffer::Contents& contents) = 0;
    virtual void Delete(ReleaseQueue::Kinds kind, DeviceHandle handle) = 0;

    /// Counts `bytes` as held until the object is deleted.
    DeviceResource::Ownership Own(ReleaseQueue::Kinds kind, DeviceHandle handle, std::size_t bytes);
    void DeleteReleasedResources();
    void ReportFailure(std::string_view what, std::string_view name, std::string_view reason);

    RenderCounters m_counters;

private:
    friend class CommandBuffer;
    friend class CommandRecorder;

    void Present(Platform::Graphics::SwapChain& window);
    void Recycle(std::unique_ptr<CommandBuffer::Contents> contents);

    std::shared_ptr<ReleaseQueue> m_releaseQueue = std::make_shared<ReleaseQueue>();
    std::vector<std::unique_ptr<CommandBuffer::Contents>> m_commandPool;
    int m_openCommandBuffers = 0;
    std::uint64_t m_bytesFreedSinceReturn = 0; ///< Of the device's objects, since the allocator last gave memory back.
    String m_lastFailure;
};

} // namespace UI::Gx
