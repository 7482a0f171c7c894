#pragma once

#include "Core/Windows/Window.h"

namespace UI::Windows {

/// A note at the mouse pointer, just large enough for its text. A click into it or the loss of the focus ends it.
class InformationWindow final : public Core::Windows::Window {
public:
    /// Any thread may ask. The window is the main thread's, and comes after the changes that the caller has already
    /// asked of windows, so that a focus which they move does not close it at once.
    static void Show(WindowHandle parent, const String& text);

    explicit InformationWindow(const String& text) : m_text(text) {}

    const String& GetText() const { return m_text; }

    void OnFocusChanged(Core::Windows::WindowEvent& event) override;
    void OnMouse(Core::Windows::WindowEvent& event, Core::Windows::MouseKind kind, Vector2i position, Vector2f wheel,
                 Core::Windows::Modifiers modifiers) override;
    void OnPaint(Core::Windows::WindowEvent& event, Core::Windows::PaintContext& context) override;

private:
    static constexpr int WrapWidth = 300; ///< In pixels.
    static constexpr int Margin = 3;      ///< In 96-dpi units.

    String m_text;
};

} // namespace UI::Windows
