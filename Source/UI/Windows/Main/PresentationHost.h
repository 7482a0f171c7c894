#pragma once

#include "Core/Vocabulary.h"

namespace Application {
class ApplicationHandler;
}

namespace UI::Gx {
class RenderResources;
}

namespace UI::Windows {

/// What the main window needs of the application object. It is called on the main thread.
class PresentationHost {
public:
    /// Makes the device, the renderer and what all views share. Null when that fails, of which the user has been told.
    virtual Gx::RenderResources* InitializeGx() = 0;
    virtual void ReleaseGx() = 0;

    /// Names who answers the requests to the process; null is nobody.
    virtual void SetHandler(Application::ApplicationHandler* handler) = 0;

    /// Says why the program cannot run, on standard error and, once there is a display, in a message window that the
    /// user closes; then makes it end as a failure.
    virtual void ReportFailure(const String& reason) = 0;

protected:
    ~PresentationHost() = default;
};

} // namespace UI::Windows
