/*
 * Gives tests a window whose behaviour is a set of replaceable functions, and a locked list of
 * lines in which such functions can note what happened. The window's overrides mostly pass their
 * arguments to the matching function through one helper, which also marks the event as handled or
 * not. A test makes the window first and fills in the functions afterwards, so whatever arrives
 * before that finds them empty.
 */
#pragma once

#include "Core/Windows/PaintContext.h"
#include "Core/Windows/UserAction.h"
#include "Core/Windows/Window.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tests {

/// Lines that windows on any thread write and the test reads.
class WindowLog {
public:
    void Add(const String& line) {
        const std::scoped_lock lock(m_lock);
        m_lines.push_back(line.ToUtf8());
    }

    /// Those that hold `part`, in order.
    std::vector<std::string> Lines(std::string_view part = {}) const {
        // The matches are copied out under the lock, so the test can go through them while other
        // threads keep adding. An empty part is found in every line and gives the whole log.
        const std::scoped_lock lock(m_lock);
        std::vector<std::string> lines;
        std::ranges::copy_if(m_lines, std::back_inserter(lines),
                             [&](const auto& line) { return line.find(part) != line.npos; });
        return lines;
    }

    // Lines takes the lock itself. The mutex is not recursive, so it must not be held here as
    // well.
    bool Has(std::string_view part) const { return !Lines(part).empty(); }

    void Clear() {
        const std::scoped_lock lock(m_lock);
        m_lines.clear();
    }

private:
    // Mutable, so that the const readers can lock it.
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

/// A window whose operations a test fills in. One that is left empty is unhandled.
class ProbeWindow : public Core::Windows::Window {
public:
    using Event = Core::Windows::WindowEvent;
    using UserAction = Core::Windows::UserAction;
    using Flags = Core::Windows::WindowFlags;

    // An empty function lets creation go on, and one that returns false is passed on as the result
    // of OnCreate. TopLevel and Child return only after Create, so a test that needs this must
    // construct the window itself.
    std::function<bool()> Created;
    std::function<void()> Destroyed;
    std::function<void()> FocusChanged;
    std::function<void()> Frame;
    std::function<void(int id)> Timer;
    std::function<void(int command)> Command;
    std::function<void(Vector2i size)> Sized;
    std::function<void(Core::Windows::PaintContext&)> Paint;
    std::function<void(Core::Windows::MouseKind, Vector2i position, Vector2f wheel, Core::Windows::Modifiers)> Mouse;
    std::function<void(Vector2i position)> ContextMenu;
    std::function<void(Core::Windows::KeyCode, bool pressed)> Key; ///< The key stays unhandled.
    std::function<void()> UpdateActions;
    // The result tells whether the action was handled; an empty function counts as false.
    std::function<bool(UserAction&)> Action;

    /// A hidden top-level window, and a borderless child.
    static ProbeWindow& TopLevel(Core::Windows::Rect2i bounds, Flags flags = Flags::None, WindowHandle owner = {}) {
        // Ownership moves into Create, so the reference that comes back does not keep the window
        // alive.
        return *Create(std::make_unique<ProbeWindow>(), owner, "Probe", flags, bounds.Left, bounds.Top,
                       bounds.GetWidth(), bounds.GetHeight());
    }
    static ProbeWindow& Child(WindowHandle parent, Core::Windows::Rect2i bounds = {}) {
        // The parent goes in the owner's place, and the Child flag is passed along with it.
        return TopLevel(bounds, Flags::Child | Flags::Borderless, parent);
    }

    // clang-format off
    bool OnCreate(Event&) override { return !Created || Created(); }
    void OnDestroy(Event& event) override { Call(event, Destroyed); }
    void OnFocusChanged(Event& event) override { Call(event, FocusChanged); }
    // There is no event to mark here, and the function runs in place and not as a copy, so it must
    // not destroy the window.
    void OnFrame() override { if (Frame) Frame(); }
    void OnTimer(Event& event, int id) override { Call(event, Timer, id); }
    void OnCommand(Event& event, WindowHandle, int, int command) override { Call(event, Command, command); }
    void OnSize(Event& event, int width, int height) override { Call(event, Sized, Vector2i(width, height)); }
    void OnPaint(Event& event, Core::Windows::PaintContext& context) override { Call(event, Paint, context); }
    void OnContextMenu(Event& event, Vector2i position) override { Call(event, ContextMenu, position); }
    bool HandleUserAction(UserAction& action) override { return Action && Action(action); }
    // clang-format on

    void OnMouse(Event& event, Core::Windows::MouseKind kind, Vector2i position, Vector2f wheel,
                 Core::Windows::Modifiers modifiers) override {
        Call(event, Mouse, kind, position, wheel, modifiers);
    }

    void OnKey(Event& event, Core::Windows::KeyCode key, bool pressed, Core::Windows::Modifiers) override {
        Call(event, Key, key, pressed);
        // Undoes the mark that Call has set, so Key can watch keys without keeping them from
        // whatever handles them next.
        event.Handled = false;
    }

    void UpdateUserActions(Event& event, WindowHandle host) override {
        Call(event, UpdateActions);
        // The base class runs second and on this same window, so UpdateActions must leave the
        // window alive. It also gets the event with the mark already set by Call.
        Window::UpdateUserActions(event, host);
    }

private:
    /// The function is a copy, as it may destroy the window.
    static void Call(Event& event, auto function, auto&&... arguments) {
        // Set before the call, because the function may end the window; nothing after it touches a
        // member. The functions never see the event, so having one at all is what counts as
        // handling.
        event.Handled = static_cast<bool>(function);
        if (function)
            function(arguments...);
    }
};

} // namespace Tests
