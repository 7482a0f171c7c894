/*
 * Holds the part of the device that does not depend on how commands reach the driver. The creating
 * methods get a raw handle from a virtual function, stop at 0, and otherwise wrap the handle with
 * an ownership that names the shared release queue. Released handles wait in that queue until no
 * command buffer is open, which is checked when the first one is acquired and when the last one is
 * recycled. Only then are they deleted and their bytes taken off the counters.
 */
#include "Gx/Device/Renderer.h"

#include "Core/Log.h"
#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/RenderMaterial.h"
#include "Platform/Graphics/SwapChain.h"
#include "Platform/System/FreedMemory.h"

#include <algorithm>
#include <cassert>

namespace UI::Gx {
namespace {

/// The block of "Common/Material.glsl".
struct MaterialConstants {
    Vector3f BaseColor;
    float Opacity;
    float Roughness;
    float Metallic;
    float Luminance;
    std::uint32_t MapsByPosition;
    std::uint32_t HasPicture;
    float Tint;
    float Frost;
    // Fills the twelfth four-byte place, so that the matrix starts at byte 48, a multiple of 16 as
    // uniform block rules ask. With its 64 bytes the block comes to the 112 asserted below. A new
    // member must keep both this alignment and the order in the shader.
    float Padding;
    Matrix4f TextureMatrix;
};
static_assert(sizeof(MaterialConstants) == 112);

} // namespace

bool Renderer::IsUsable() const {
    return GetAdapter().IsUsable();
}

RenderLock& Renderer::Lock() const {
    return GetAdapter().GetContext();
}

bool Renderer::EnsureTexture(Ref<Texture>& texture, const TextureDescription& description, std::string_view name) {
    // The request is resolved before the comparison because `FullMipChain` is 0, while a texture
    // has a real number of levels: 256 x 256 resolves to 9. Compared as it stands, such a request
    // would never fit and the texture would be made anew at every call. When creation fails, the
    // previous texture is gone too, since the null result replaces it.
    if (!texture || texture->Description() != description.WithMipLevelsResolved())
        texture = CreateTexture(description, {}, name);
    return static_cast<bool>(texture);
}

WindowTargets Renderer::WrapWindow(const Platform::Graphics::SwapChain& window) {
    const auto wrap = [&window](DeviceHandle handle, TextureFormats format) -> Ref<Texture> {
        if (!handle)
            return nullptr;
        // The ownership gets the handle alone, without the queue and byte count that `Own` adds,
        // because the buffers belong to the swap chain. They do not appear in the counters either.
        return MakeRef<Texture>(
            DeviceResource::Ownership{handle},
            TextureDescription{.Format = format, .Width = window.Width(), .Height = window.Height()});
    };
    return {wrap(window.BackBuffer(), TextureFormats::Bgra8Srgb), wrap(window.DepthBuffer(), TextureFormats::Depth32F)};
}

Ref<VertexBuffer> Renderer::CreateVertexBuffer(std::size_t size, const VertexLayout& layout, BufferUsages usage,
                                               Bytes data, std::string_view name) {
    // A vertex buffer carries its stride along for the draws, so a layout without attributes is a
    // mistake of the caller.
    assert(layout.Stride() > 0);
    const DeviceHandle handle = CreateDeviceBuffer(size, usage, data, name);
    if (!handle)
        return nullptr;
    return MakeRef<VertexBuffer>(Own(ReleaseQueue::Kinds::Buffer, handle, size), size, GetLayout(layout),
                                 layout.Stride());
}

Ref<VertexBuffer> Renderer::CreateVertexBuffer(const VertexLayout& layout, Bytes vertices, std::string_view name) {
    return CreateVertexBuffer(vertices.size(), layout, BufferUsages::Static, vertices, name);
}

Ref<IndexBuffer> Renderer::CreateIndexBuffer(std::span<const std::uint32_t> indices, std::string_view name) {
    const DeviceHandle handle = CreateDeviceBuffer(indices.size_bytes(), BufferUsages::Static, indices, name);
    if (!handle)
        return nullptr;
    return MakeRef<IndexBuffer>(Own(ReleaseQueue::Kinds::Buffer, handle, indices.size_bytes()), indices.size_bytes());
}

Ref<DeviceBuffer> Renderer::CreateBuffer(std::size_t size, BufferUsages usage, Bytes data, std::string_view name) {
    const DeviceHandle handle = CreateDeviceBuffer(size, usage, data, name);
    if (!handle)
        return nullptr;
    return MakeRef<DeviceBuffer>(Own(ReleaseQueue::Kinds::Buffer, handle, size), size);
}

Ref<RenderMaterial> Renderer::CreateMaterial(const MaterialDescription& description, std::string_view name) {
    // Two values are turned round for the shader: a transparency of 0.25 becomes an opacity of
    // 0.75, and a smoothness of 1 a roughness of 0. `HasPicture` is fixed here in a static buffer,
    // which is why `SetPicture` suits only a material that was made with a picture.
    const MaterialConstants constants{.BaseColor = description.BaseColor,
                                      .Opacity = 1 - description.Transparency,
                                      .Roughness = 1 - description.Smoothness,
                                      .Metallic = description.Metallic,
                                      .Luminance = description.Luminance,
                                      .MapsByPosition = description.MapsByPosition,
                                      .HasPicture = static_cast<bool>(description.Picture),
                                      .Tint = description.Tint,
                                      .Frost = description.Frost,
                                      .TextureMatrix = description.TextureMatrix};
    Ref<DeviceBuffer> buffer = CreateBuffer(sizeof(constants), BufferUsages::Static, constants, name);
    if (!buffer)
        return nullptr;
    return MakeRef<RenderMaterial>(std::move(buffer), description.Picture,
                                   description.IsGenerated ? Samplers::Cells : Samplers::Anisotropic);
}

CommandBuffer Renderer::AcquireCommandBuffer() {
    assert(Lock().IsHeldByThisThread());
    // Released objects are deleted only when no other command buffer is open, since commands that
    // are recorded but not yet executed may still name them. A second buffer acquired meanwhile
    // raises the count from 1 to 2 and skips this.
    if (m_openCommandBuffers++ == 0)
        DeleteReleasedResources();
    if (m_commandPool.empty())
        return {*this, std::make_unique<CommandBuffer::Contents>()};

    std::unique_ptr<CommandBuffer::Contents> contents = std::move(m_commandPool.back());
    m_commandPool.pop_back();
    return {*this, std::move(contents)};
}

void Renderer::Recycle(std::unique_ptr<CommandBuffer::Contents> contents) {
    assert(Lock().IsHeldByThisThread());
    // Cleared before the deletion below, so that whatever references the contents drop can reach
    // the release queue in time for it. It also gives the next user an empty buffer that keeps its
    // storage.
    contents->Clear();
    m_commandPool.push_back(std::move(contents));
    if (--m_openCommandBuffers == 0)
        DeleteReleasedResources();
}

void Renderer::Present(Platform::Graphics::SwapChain& window) {
    if (!window.Present())
        GetAdapter().HandleError(window.LastError());
}

// Call it once for each handle, and only for one that was really made. The bytes added here travel
// with the ownership and come back in the queue's entry, so the same amount is subtracted at
// deletion.
DeviceResource::Ownership Renderer::Own(ReleaseQueue::Kinds kind, DeviceHandle handle, std::size_t bytes) {
    ++m_counters.ObjectsCreated;
    m_counters.DeviceBytes += bytes;
    m_counters.PeakDeviceBytes = std::max(m_counters.PeakDeviceBytes, m_counters.DeviceBytes);
    return {handle, kind, m_releaseQueue, bytes};
}

// Needs the render lock, as `Delete` reaches the device. The freed bytes add up over calls: 40 MiB
// in one and 30 MiB in the next pass the limit of 64 MiB together, and the count then starts again
// from zero.
void Renderer::DeleteReleasedResources() {
    for (const ReleaseQueue::Entry& entry : m_releaseQueue->Take()) {
        Delete(entry.Kind, entry.Handle);
        ++m_counters.ObjectsReleased;
        m_counters.DeviceBytes -= entry.Bytes;
        m_bytesFreedSinceReturn += entry.Bytes;
    }

    // A software renderer holds its objects on the heap, whose allocator keeps what they leave for the next ones, so
    // that after a large still the program would keep hundreds of megabytes that nothing uses. Once the device has let
    // go of them, they go back to the system.
    constexpr std::uint64_t FreedBytesToReturn = std::uint64_t{64} << 20;
    if (m_bytesFreedSinceReturn >= FreedBytesToReturn) {
        m_bytesFreedSinceReturn = 0;
        Finish();
        Platform::ReturnFreedMemory();
    }
}

void Renderer::ReportFailure(std::string_view what, std::string_view name, std::string_view reason) {
    ++m_counters.Failures;
    m_lastFailure =
        Format("The {0} \"{1}\" failed: {2}", String::FromUtf8(what), String::FromUtf8(name), String::FromUtf8(reason));
    // The finished line is passed as an argument, not as the format, so that braces in a name or a
    // driver's message are not taken for placeholders.
    Log::Error("{0}", m_lastFailure);
}

} // namespace UI::Gx
