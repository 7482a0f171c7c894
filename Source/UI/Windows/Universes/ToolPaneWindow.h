#pragma once

#include "Core/Windows/Window.h"
#include "UI/Windows/Universes/ToolPaneContext.h"

namespace UI::Windows {

/// A floating window that holds one tool pane and stays above the others. It lives on the main thread.
class ToolPaneWindow final : public Core::Windows::Window {
public:
    /// What the main window remembers of one pane while it runs.
    struct Slot {
        WindowHandle Window; ///< Null while the pane is closed.
        Core::Windows::WindowPlacement Placement;
    };

    struct Slots {
        Slot Universes;
    };

    /// Raises the pane's window, or opens it where it last stood. The slots outlive it.
    static void OpenUniversesPane(Slots& slots, const ToolPaneContext& context);
    static void CloseAll(Slots& slots);

    explicit ToolPaneWindow(Slot& slot) : m_slot(slot) {}

    WindowHandle GetPane() const { return m_pane; }

private:
    void AttachPane(WindowHandle pane);
    void ArrangePane();

    bool OnCreate(Core::Windows::WindowEvent& event) override;
    void OnSize(Core::Windows::WindowEvent& event, int width, int height) override;
    void OnDestroy(Core::Windows::WindowEvent& event) override;

    Slot& m_slot;
    WindowHandle m_pane;
};

} // namespace UI::Windows
