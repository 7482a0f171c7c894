#pragma once

#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/OpenGLRenderer.h"
#include "Gx/Device/RenderResources.h"

#include <cstdlib>
#include <iostream>

namespace Tests {

/// A device that can draw into windows, which that of `Graphics` cannot. It needs a display, and outlives its windows.
struct DesktopDevice {
    DesktopDevice() {
        if (auto adapter = Core::Windows::OpenGL::Adapter::Create())
            Renderer = std::make_unique<UI::Gx::OpenGLRenderer>(std::move(adapter));
        if (Renderer && Renderer->Setup())
            Resources = UI::Gx::RenderResources::Create(*Renderer);
        if (!Resources) {
            std::cerr << "This needs a display, OpenGL 4.5 through EGL, and a font.\n";
            std::abort();
        }
    }

    std::unique_ptr<UI::Gx::OpenGLRenderer> Renderer;
    std::unique_ptr<UI::Gx::RenderResources> Resources;
};

} // namespace Tests
