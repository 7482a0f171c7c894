/*
 * Lends each test the program's single OpenGL renderer, and turns driver messages and unexpected
 * failure counts into test failures. The first `Graphics` builds the device. Each one notes the
 * failure count and the buffer limit when it is made, and its destructor compares the first and
 * restores the second. Targets are made and read back under the render lock, and the format of a
 * texture decides how its pixels are read.
 */
#include "Tests/Support/Graphics/Graphics.h"

#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/OpenGLRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace Tests {
namespace {

using UI::Gx::TextureFormats;

struct SharedDevice {
    SharedDevice() {
        // A benchmark has no current test, and should not pay for the driver's checks.
        const bool isTest = testing::UnitTest::GetInstance()->current_test_info() != nullptr;
        // The first `Graphics` decides this value for the whole program, because the device is
        // built only once.
        auto adapter = Core::Windows::OpenGL::Adapter::Create({Platform::Graphics::Context::Displays::None, isTest});
        if (adapter) {
            adapter->GetContext().SetErrorHandler(
                [](unsigned, std::string_view message) { ADD_FAILURE() << "OpenGL: " << message; });
            Renderer = std::make_unique<UI::Gx::OpenGLRenderer>(std::move(adapter));
        }
        if (Renderer && Renderer->Setup())
            Resources = UI::Gx::RenderResources::Create(*Renderer);
        // Catches a missing adapter, a failed setup and failed resources alike. `SharedResources`
        // returns a reference, so there is nothing to give a test when this pointer is null.
        if (!Resources) {
            std::cerr << "These tests need OpenGL 4.5 through EGL, and a font.\n";
            std::abort();
        }
    }

    std::unique_ptr<UI::Gx::OpenGLRenderer> Renderer;
    // Declared after the renderer that it is created from, so that it is destroyed first.
    std::unique_ptr<UI::Gx::RenderResources> Resources;
};

UI::Gx::RenderResources& SharedResources() {
    // Built at the first call, and once only even if several threads arrive together.
    static const SharedDevice device;
    return *device.Resources;
}

/// For the formats that the device does not turn into colours.
template <typename Value>
bool ReadScalars(UI::Gx::Renderer& renderer, const UI::Gx::Texture& texture, int slice, int level, Picture& picture) {
    // The device writes plain `Value`s, which are then widened to vectors. An unsigned value above
    // 2^24 may be rounded by the float: 16777217 arrives as 16777216.
    std::vector<Value> values(picture.Pixels.size());
    const bool isRead = renderer.ReadTexture(texture, std::as_writable_bytes(std::span(values)),
                                             {0, 0, picture.Width, picture.Height}, slice, level);
    std::ranges::transform(values, picture.Pixels.begin(), [](Value value) {
        return Vector4f{static_cast<float>(value), 0, 0, 1};
    });
    return isRead;
}

bool ReadPixels(UI::Gx::Renderer& renderer, const UI::Gx::Texture& texture, int slice, int level, Picture& picture) {
    switch (texture.Description().Format) {
    case TextureFormats::Depth32F: return ReadScalars<float>(renderer, texture, slice, level, picture);
    case TextureFormats::R32Unsigned: return ReadScalars<std::uint32_t>(renderer, texture, slice, level, picture);
    case TextureFormats::R8Unsigned: return ReadScalars<std::uint8_t>(renderer, texture, slice, level, picture);
    default:
        // Views the vectors as one run of floats, so a picture of 2 by 2 pixels takes 16. It needs
        // at least one pixel for `front`, which the clamped size in `Read` provides.
        return renderer.ReadTextureAsFloats(texture, {&picture.Pixels.front().x, 4 * picture.Pixels.size()},
                                            {0, 0, picture.Width, picture.Height}, slice, level);
    }
}

} // namespace

// The members are initialised in the order of their declaration, so the failure count and buffer
// limit are read while the lock is held, even when `Free` gives it up straight afterwards.
Graphics::Graphics(Locking locking)
    : m_resources(SharedResources()),
      m_lock(m_resources.Lock()),
      m_expectedFailures(Renderer().Counters().Failures),
      m_bufferSize(Renderer().GetLimits().BufferSize) {
    if (locking == Locking::Free)
        m_lock.unlock();
}

Graphics::~Graphics() {
    // With `Held`, this thread already has the lock through `m_lock`, so the lock must allow the
    // same thread to take it again. `CreateTarget` and `Read` rely on that too.
    const std::scoped_lock lock(m_resources.Lock());
    LimitBufferSize(m_bufferSize);
    // Too few failures are as wrong as too many: after a start at 3 and `ExpectFailures(2)`, the
    // count must be exactly 5.
    EXPECT_EQ(Renderer().Counters().Failures, m_expectedFailures) << "The last one: " << Renderer().LastFailure();
}

void Graphics::LimitBufferSize(std::size_t bytes) {
    // The shared device is always this one.
    static_cast<UI::Gx::OpenGLRenderer&>(Renderer()).LimitBufferSize(bytes);
}

Ref<UI::Gx::Texture> Graphics::CreateTarget(int width, int height, TextureFormats format) const {
    const std::scoped_lock lock(m_resources.Lock());
    return Renderer().CreateTexture({.Format = format, .Width = width, .Height = height}, {}, "Test Target");
}

Picture Graphics::Read(const UI::Gx::Texture& texture, int slice, int mipLevel) const {
    const std::scoped_lock lock(m_resources.Lock());
    // Each level halves the size, rounding down, but never below one pixel: a width of 100 is 12
    // at level 3 and 1 at level 7.
    Picture picture(std::max(texture.Width() >> mipLevel, 1), std::max(texture.Height() >> mipLevel, 1));
    EXPECT_TRUE(ReadPixels(Renderer(), texture, slice, mipLevel, picture));
    const TextureFormats format = texture.Description().Format;
    picture.IsSrgb = format == TextureFormats::Bgra8Srgb || format == TextureFormats::Rgba8Srgb;
    return picture;
}

} // namespace Tests
