#pragma once

#include "Core/Windows/Window.h"

namespace Core::Windows {

/// The base of a control whose peer is one of the desktop's own widgets, which paints it and does what the control
/// leaves to it. Keys go to the shortcuts first. Main thread only.
class SubClassWindow : public Window {
protected:
    /// Makes the control as a child of `parent`, and gives it back, or null on failure.
    template <std::derived_from<SubClassWindow> Type>
    static Type* CreateControl(std::unique_ptr<Type> control, WindowHandle parent, const String& text = {},
                               int x = Default, int y = Default, int width = Default, int height = Default) {
        return Window::Create(std::move(control), parent, text, WindowFlags::Child | WindowFlags::Borderless, x, y,
                              width, height);
    }

    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override = 0;

    /// Every press, repeat and release that was no shortcut. True keeps it from the widget.
    virtual bool OnControlKey(const KeyInput&) { return false; }

private:
    bool OnKeyInput(const KeyInput& input) final {
        const WindowHandle handle = *this;
        return DispatchShortcut(handle, input) || !handle.Exists() || OnControlKey(input);
    }
};

} // namespace Core::Windows
