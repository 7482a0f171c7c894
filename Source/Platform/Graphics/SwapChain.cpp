/*
 * Lets a window be drawn into textures and copies the finished picture to the window's surface.
 * `Resize` has to succeed before there is anything to draw into, and `Present` then turns the
 * picture over, swaps, and leaves the context without a surface again. Each public operation here
 * that touches OpenGL holds the render lock, which also makes the context current.
 */
#include "Platform/Graphics/SwapChain.h"

#include "Platform/Graphics/Context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace Platform::Graphics {
namespace {

// Storage made this way cannot change its size, which is why `Resize` creates new textures.
GLuint CreateWindowBuffer(GLenum format, int width, int height) {
    GLuint texture = 0;
    glCreateTextures(GL_TEXTURE_2D, 1, &texture);
    glTextureStorage2D(texture, 1, format, width, height);
    return texture;
}

} // namespace

std::unique_ptr<SwapChain> SwapChain::Create(Context& context, std::uintptr_t nativeWindow, bool hasDepth) {
    if (!context.m_hasWindows)
        return nullptr;

    const std::scoped_lock lock(context);
    // EGL's X11 platform expects the address of a window id and not the id itself.
    unsigned long window = nativeWindow;
    const EGLSurface surface = eglCreatePlatformWindowSurfaceEXT(context.m_display, context.m_config, &window, nullptr);
    if (!surface)
        return nullptr;

    // The surface is not bound until it is first presented: a driver may keep the size that it finds until a swap.
    return std::unique_ptr<SwapChain>(new SwapChain(context, surface, hasDepth));
}

SwapChain::SwapChain(Context& context, void* surface, bool hasDepth)
    : m_context(context), m_surface(surface), m_hasDepth(hasDepth) {}

SwapChain::~SwapChain() {
    // Deleting the textures needs the context to be current, which the lock provides.
    const std::scoped_lock lock(m_context);
    ReleaseBuffers();
    eglDestroySurface(m_context.m_display, m_surface);
}

bool SwapChain::Resize(int width, int height) {
    const std::scoped_lock lock(m_context);
    ReleaseBuffers();
    // An empty size returns with this 0, which tells it apart from a failed allocation.
    m_lastError = 0;
    if (width <= 0 || height <= 0)
        return false;

    // Takes away an error left by earlier calls, so that the check below speaks of these
    // allocations.
    glGetError();
    m_backBuffer = CreateWindowBuffer(GL_SRGB8_ALPHA8, width, height);
    if (m_hasDepth)
        m_depthBuffer = CreateWindowBuffer(GL_DEPTH_COMPONENT32F, width, height);
    m_lastError = glGetError();
    if (m_lastError != GL_NO_ERROR) {
        ReleaseBuffers();
        return false;
    }

    glCreateFramebuffers(1, &m_framebuffer);
    glNamedFramebufferTexture(m_framebuffer, GL_COLOR_ATTACHMENT0, m_backBuffer, 0);
    // New storage has undefined content; null data fills it with zeros.
    glClearTexImage(m_backBuffer, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_width = width;
    m_height = height;
    return true;
}

bool SwapChain::Present() {
    const std::scoped_lock lock(m_context);
    // With no buffers there is nothing to show, and that counts as success.
    if (!m_backBuffer)
        return true;

    bool presented = m_context.Bind(m_surface);
    if (presented) {
        // The interval applies to the surface that is bound at the moment, so it has to follow
        // `Bind`.
        eglSwapInterval(m_context.m_display, 0);

        // The bytes are sRGB already. This is the one place where the picture is turned for OpenGL's upward y.
        glDisable(GL_FRAMEBUFFER_SRGB);
        // The scissor box would clip the copy. Neither setting is put back afterwards.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK); // A context that was first made current without a surface starts with none.
        // The target's y runs from the height down to 0, which mirrors the picture: at a height of
        // 600, row 0 lands in OpenGL's row 599, the top of the window.
        glBlitFramebuffer(0, 0, m_width, m_height, 0, m_height, m_width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        presented = eglSwapBuffers(m_context.m_display, m_surface);
    }
    // The next EGL call replaces the error code, so it is read before the surface is unbound.
    if (!presented)
        m_lastError = eglGetError();
    m_context.Bind(EGL_NO_SURFACE);
    return presented;
}

// The caller holds the lock. OpenGL ignores names of 0, so this also works when some or all of the
// buffers are absent.
void SwapChain::ReleaseBuffers() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_backBuffer);
    glDeleteTextures(1, &m_depthBuffer);
    m_framebuffer = m_backBuffer = m_depthBuffer = 0;
    m_width = m_height = 0;
}

} // namespace Platform::Graphics
