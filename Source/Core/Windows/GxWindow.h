#pragma once

#include "Core/Windows/Window.h"

namespace Platform::Graphics {
class SwapChain;
}

namespace Core::Windows::OpenGL {
class Adapter;
}

namespace Core::Windows {

/// A window that the graphics device draws: a subclass renders into the swap chain's back buffer in `OnPaint`, and then
/// presents it. One that overrides `OnCreate`, `OnSize` or `OnDestroy` calls the version here too.
class GxWindow : public Window {
public:
    ~GxWindow() override;

    OpenGL::Adapter& GetAdapter() const { return m_adapter; }

    /// There from `OnCreate` to `OnDestroy`. It has no buffers while the window is empty or the adapter is unusable.
    Platform::Graphics::SwapChain* GetSwapChain() const { return m_swapChain.get(); }
    bool HasBackBuffer() const;

    /// Gives the buffers the size of the last `OnSize`. False when there are none afterwards.
    bool ResizeSwapChain();

    /// Shows the back buffer, and tells the adapter of a failure.
    bool Present();

    bool OnCreate(WindowEvent& event) override;
    void OnSize(WindowEvent& event, int width, int height) override;
    void OnDestroy(WindowEvent& event) override;

protected:
    /// The adapter outlives the window.
    GxWindow(OpenGL::Adapter& adapter, bool hasDepth);

    /// Called once there is a swap chain. False fails the window's creation.
    virtual bool CreateRenderResources() { return true; }

private:
    bool HasNativeSurface() const final { return true; }
    bool ReportFailureUnless(bool succeeded);

    OpenGL::Adapter& m_adapter;
    bool m_hasDepth;
    Vector2i m_size;
    std::unique_ptr<Platform::Graphics::SwapChain> m_swapChain;
};

} // namespace Core::Windows
