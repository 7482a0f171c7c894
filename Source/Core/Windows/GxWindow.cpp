/*
 * Ties a swap chain to the life of a window: made on creation, resized with it and released on
 * destruction. Failures of resizing and presenting go to the adapter.
 */
#include "Core/Windows/GxWindow.h"

#include "Core/Windows/OpenGL/Adapter.h"
#include "Platform/Graphics/SwapChain.h"

namespace Core::Windows {

GxWindow::GxWindow(OpenGL::Adapter& adapter, bool hasDepth) : m_adapter(adapter), m_hasDepth(hasDepth) {}

GxWindow::~GxWindow() = default;

bool GxWindow::HasBackBuffer() const {
    return m_swapChain && m_swapChain->BackBuffer() != 0;
}

bool GxWindow::OnCreate(WindowEvent&) {
    if (m_adapter.IsLost())
        return false;
    m_swapChain = Platform::Graphics::SwapChain::Create(m_adapter.GetContext(), GetNativeWindow(), m_hasDepth);
    return m_swapChain && CreateRenderResources();
}

void GxWindow::OnSize(WindowEvent& event, int width, int height) {
    event.Handled = false;
    // Noted even when the adapter is lost, so that a later `ResizeSwapChain` has the current size.
    m_size = {width, height};
    if (!m_adapter.IsLost())
        ResizeSwapChain();
}

void GxWindow::OnDestroy(WindowEvent&) {
    m_swapChain.reset();
}

bool GxWindow::ResizeSwapChain() {
    // An unusable adapter gets an empty size, which leaves the chain without buffers.
    const Vector2i size = m_adapter.IsUsable() ? m_size : Vector2i();
    return m_swapChain && ReportFailureUnless(m_swapChain->Resize(size.x, size.y));
}

bool GxWindow::Present() {
    return HasBackBuffer() && ReportFailureUnless(m_swapChain->Present());
}

bool GxWindow::ReportFailureUnless(bool succeeded) {
    // Callers must have tested `m_swapChain` first. A failure with error 0 is returned but not
    // passed on.
    if (!succeeded && m_swapChain->LastError() != 0)
        m_adapter.HandleError(m_swapChain->LastError());
    return succeeded;
}

} // namespace Core::Windows
