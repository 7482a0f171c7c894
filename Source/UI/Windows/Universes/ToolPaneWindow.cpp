/*
 * Opens a floating window for a tool pane and keeps the pane fitted to it. The slot carries state
 * from one opening to the next: opening stores the window's handle there, and OnDestroy clears it
 * and saves the placement. While the handle is set, a request to open merely raises the window.
 */
#include "UI/Windows/Universes/ToolPaneWindow.h"

#include "Services/Translator.h"
#include "UI/Windows/Universes/UniversesToolPane.h"

#include <algorithm>

namespace UI::Windows {

using Core::Windows::WindowEvent;

void ToolPaneWindow::OpenUniversesPane(Slots& slots, const ToolPaneContext& context) {
    Slot& slot = slots.Universes;
    if (!slot.Window.IsNull()) {
        slot.Window.BringToTop();
        return;
    }

    ToolPaneWindow* const window =
        Create(std::make_unique<ToolPaneWindow>(slot), context.MainWindow, Translate("UniverseTab", "Title"),
               Core::Windows::WindowFlags::Tool, Default, Default, 600, 400);
    if (!window)
        return;
    slot.Window = *window;
    if (const UniversesToolPane* pane = UniversesToolPane::Create(*window, context, "FloatingUniversesToolPane"))
        window->AttachPane(*pane);
    window->SetPlacement(slot.Placement);
    window->Show();
}

void ToolPaneWindow::CloseAll(Slots& slots) {
    slots.Universes.Window.Destroy();
}

void ToolPaneWindow::AttachPane(WindowHandle pane) {
    m_pane = pane;
    ArrangePane();
}

void ToolPaneWindow::ArrangePane() {
    constexpr int Margin = 12;
    const Vector2i size = GetClientSize();
    // A client width of 600 leaves 576 for the pane. A window smaller than its margins gives 0
    // instead of a negative size.
    m_pane.Move(Margin, Margin, std::max(size.x - 2 * Margin, 0), std::max(size.y - 2 * Margin, 0));
}

bool ToolPaneWindow::OnCreate(WindowEvent&) {
    SetProgramIcon();
    return true;
}

void ToolPaneWindow::OnSize(WindowEvent&, int, int) {
    ArrangePane();
}

void ToolPaneWindow::OnDestroy(WindowEvent&) {
    // The placement is read here, while there is still a window to ask.
    m_slot = {.Window = {}, .Placement = GetPlacement()};
}

} // namespace UI::Windows
