#pragma once

#include "Core/Vocabulary.h"

namespace Application {

/// Answers what is asked of the process as a whole. It is called on the main thread.
class ApplicationHandler {
public:
    /// Brings the program to the front.
    virtual void ActivateApplication() = 0;
    virtual void OpenApplicationFile(const String& /*path*/) {}
    virtual void CloseApplication() = 0;

protected:
    ~ApplicationHandler() = default;
};

} // namespace Application
