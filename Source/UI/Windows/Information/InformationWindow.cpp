/*
 * Shows a short text in a borderless window sized to fit it. `Show` posts the measuring and
 * creation to the main thread, then gives the window the focus, whose later loss destroys it.
 */
#include "UI/Windows/Information/InformationWindow.h"

#include "Core/Windows/Desktop.h"
#include "Core/Windows/PaintContext.h"

namespace UI::Windows {

using namespace Core::Windows;

void InformationWindow::Show(WindowHandle parent, const String& text) {
    constexpr WindowFlags Flags =
        WindowFlags::Borderless | WindowFlags::Tool | WindowFlags::CenterOnCursor | WindowFlags::SizeInPixels;

    // Posted, as the changes of other threads' windows are, so that it comes after them.
    Desktop::RunOnMainThread([parent, text] {
        // The parent may have been destroyed between the posting and this call.
        if (!parent.Exists())
            return;
        const Vector2i size = MeasureWrappedText(text, parent.GetFont(), WrapWidth);
        // At scale 2 a margin of 3 units is 6 pixels, so both sides together add 12.
        const int margins = 2 * parent.ToPixels(Margin);
        if (const Window* window = Create(std::make_unique<InformationWindow>(text), parent, "", Flags, Default,
                                          Default, size.x + margins, size.y + margins)) {
            const WindowHandle handle = *window;
            handle.Show();
            // Without the focus there would be none to lose, and only a click would close the
            // note.
            handle.SetFocus();
        }
    });
}

void InformationWindow::OnFocusChanged(WindowEvent&) {
    if (!HasFocus())
        Destroy();
}

void InformationWindow::OnMouse(WindowEvent&, MouseKind kind, Vector2i, Vector2f, Modifiers) {
    if (kind == MouseKind::LeftDown)
        Destroy();
}

void InformationWindow::OnPaint(WindowEvent&, PaintContext& context) {
    context.Fill(GetClientArea(), SystemColor::Window);
    context.Frame(GetClientArea(), SystemColor::GrayText);

    const Vector2i margin = ToPixels({Margin, Margin});
    context.SetFont(GetFont());
    context.SetTextColor(SystemColor::WindowText);
    // Taking off the margins that `Show` added leaves the measured size, so the words wrap as
    // measured.
    context.DrawText(m_text, Rect2i::FromSize(margin, GetClientSize() - margin - margin), HorizontalAlignment::Left,
                     VerticalAlignment::Center, TextWrap::Words);
}

} // namespace UI::Windows
