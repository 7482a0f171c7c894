#pragma once

#include <cstdint>
#include <memory>

namespace Platform::Graphics {

class Context;

/// What a window is drawn through: an sRGB back buffer whose row 0 is the top, an optional depth buffer, and the
/// surface that shows the picture. Every operation takes the render lock. Destroy it before its native window.
class SwapChain {
public:
    /// A chain without buffers for an X11 window, which the server must know by now. Null when the context cannot
    /// draw to that window.
    static std::unique_ptr<SwapChain> Create(Context& context, std::uintptr_t nativeWindow, bool hasDepth);
    ~SwapChain();

    /// Replaces the buffers. There are none, and the result is false, for an empty size or when memory runs out.
    bool Resize(int width, int height);

    /// Shows the back buffer without waiting for the display's refresh.
    bool Present();

    /// The driver's code for the last failure of `Resize` or `Present`; 0 when the size was merely empty.
    unsigned LastError() const { return m_lastError; }

    /// The size of the buffers in pixels, and their OpenGL texture names. All are 0 while there is no such buffer.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t BackBuffer() const { return m_backBuffer; }
    std::uint32_t DepthBuffer() const { return m_depthBuffer; }

private:
    SwapChain(Context& context, void* surface, bool hasDepth);
    void ReleaseBuffers();

    Context& m_context;
    void* m_surface;
    bool m_hasDepth;
    int m_width = 0;
    int m_height = 0;
    std::uint32_t m_backBuffer = 0;
    std::uint32_t m_depthBuffer = 0;
    std::uint32_t m_framebuffer = 0;
    unsigned m_lastError = 0;
};

} // namespace Platform::Graphics
