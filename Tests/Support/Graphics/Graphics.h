#pragma once

#include "Gx/Device/RenderResources.h"
#include "Tests/Support/Graphics/Picture.h"

namespace Tests {

/// The device for one test: `Tests::Graphics graphics;`. It holds the render lock while it lives, and fails the test
/// at any error of the driver and at any shader, resource or pass that the renderer reports as failed.
///
/// The tests of a program share one renderer, so that each shader is compiled once.
class Graphics {
public:
    enum class Locking {
        Held,
        Free, ///< For tests whose own threads take the render lock.
    };

    explicit Graphics(Locking locking = Locking::Held);
    ~Graphics();

    UI::Gx::Renderer& Renderer() const { return m_resources.GetRenderer(); }
    UI::Gx::RenderResources& Resources() const { return m_resources; }

    Ref<UI::Gx::Texture> CreateTarget(int width, int height,
                                      UI::Gx::TextureFormats format = UI::Gx::TextureFormats::Bgra8Srgb) const;

    /// Reads any colour or depth texture. Depth and unsigned values arrive in x.
    Picture Read(const UI::Gx::Texture& texture, int slice = 0, int mipLevel = 0) const;

    /// For a test that provokes failures: how many the renderer must have reported by its end.
    void ExpectFailures(int count) { m_expectedFailures += count; }

    /// Lets no buffer hold more than `bytes` until the test ends, so that a few vertices are over the limit.
    void LimitBufferSize(std::size_t bytes);

private:
    UI::Gx::RenderResources& m_resources;
    std::unique_lock<UI::Gx::RenderLock> m_lock;
    std::uint64_t m_expectedFailures;
    std::size_t m_bufferSize;
};

} // namespace Tests
