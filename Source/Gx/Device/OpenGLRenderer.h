#pragma once

#include "Gx/Device/Renderer.h"

#include <map>
#include <string>

namespace UI::Gx {

class OpenGLExecutor;

/// The renderer on OpenGL 4.5. Depth runs from 0 to 1, row 0 is the top of every texture, and no face is culled.
class OpenGLRenderer final : public Renderer {
public:
    explicit OpenGLRenderer(std::unique_ptr<Core::Windows::OpenGL::Adapter> adapter);
    ~OpenGLRenderer() override;

    /// Makes the objects and the fixed state that every pass relies on. It takes the render lock itself.
    bool Setup();

    Core::Windows::OpenGL::Adapter& GetAdapter() const override { return *m_adapter; }
    const Limits& GetLimits() const override { return m_limits; }

    /// Lets no buffer hold more than `bytes`, which may lie below what the device takes, so that a test can meet the
    /// limit with little data. `Setup` sets the device's own.
    void LimitBufferSize(std::size_t bytes) { m_limits.BufferSize = bytes; }

    Ref<Texture> CreateTexture(const TextureDescription& description, Bytes texels, std::string_view name) override;
    void UpdateTexture(const Texture& texture, Bytes texels) override;
    void CopyTexture(const Texture& source, const Texture& destination) override;
    bool ReadTexture(const Texture& texture, std::span<std::byte> destination, const PixelRectangle& area,
                     int slice = 0, int mipLevel = 0) override;
    bool ReadTextureAsFloats(const Texture& texture, std::span<float> destination, const PixelRectangle& area,
                             int slice = 0, int mipLevel = 0) override;
    void UpdateBuffer(const DeviceBuffer& buffer, Bytes data, std::size_t offset = 0) override;
    bool Prepare(const Program& program) override;
    void Finish() override;

private:
    friend class OpenGLExecutor;

    /// An area of one slice and level, and how its texels shall lie in memory.
    struct ReadRequest {
        PixelRectangle Area;
        int Slice;
        int MipLevel;
        unsigned Channels;
        unsigned Type;
        std::size_t BytesPerPixel;
    };

    DeviceHandle CreateDeviceBuffer(std::size_t size, BufferUsages usage, Bytes data, std::string_view name) override;
    DeviceHandle GetLayout(const VertexLayout& layout) override;
    void Execute(const CommandBuffer::Contents& contents) override;
    void Delete(ReleaseQueue::Kinds kind, DeviceHandle handle) override;

    bool Fits(const TextureDescription& description) const;
    bool Read(const Texture& texture, std::span<std::byte> destination, const ReadRequest& request);
    DeviceHandle Compile(unsigned type, const Program::Stage& stage);
    DeviceHandle Link(const Program& program);

    std::unique_ptr<Core::Windows::OpenGL::Adapter> m_adapter;
    std::unique_ptr<OpenGLExecutor> m_executor;
    Limits m_limits;
    std::map<VertexLayout, DeviceHandle> m_layouts;
    std::map<std::string, DeviceHandle> m_shaders; ///< By source; 0 for one that does not compile.
    std::map<std::pair<DeviceHandle, DeviceHandle>, DeviceHandle> m_programs; ///< By their shaders.
};

} // namespace UI::Gx
