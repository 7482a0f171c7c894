#pragma once

#include "Core/Windows/Layout/BoxLayout.h"
#include "Core/Windows/Window.h"
#include "Model/Base/Document/DocumentTrigger.h"
#include "UI/Support/Coordination/ProjectCoordinatorHandler.h"
#include "UI/Windows/Universes/ToolPaneContext.h"

namespace Model::Base {
class Universe;
}

namespace UI::Windows {

/// A top-level window with the view of one universe. It follows the universe's name, closes when that leaves the
/// project, and keeps its placement there. It lives on the main thread.
class UniverseWindow final : public Core::Windows::Window,
                             private Support::ProjectCoordinatorHandler,
                             private Model::Base::DocumentTriggerHandler {
public:
    /// Raises the universe's window, or opens one that the main window owns.
    static void Open(const ToolPaneContext& context, Model::Base::Universe& universe);

    UniverseWindow(const ToolPaneContext& context, Model::Base::Universe& universe);

private:
    void Register();
    void UpdateTitle();

    bool OnCreate(Core::Windows::WindowEvent& event) override;
    void OnFocusChanged(Core::Windows::WindowEvent& event) override;
    void OnSize(Core::Windows::WindowEvent& event, int width, int height) override;
    void OnDestroy(Core::Windows::WindowEvent& event) override;

    void StoreUISettings() override;
    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;

    const ToolPaneContext m_context;
    const Uuid m_identifier;
    Model::Base::Universe& m_universe; ///< It may be gone once `m_isDetached` is set.
    std::atomic<bool> m_isDetached = false;
    Core::Windows::BoxLayout m_layout{Core::Windows::Orientation::Vertical};
    WindowHandle m_view;
    Ref<Model::Base::DocumentTrigger> m_nameTrigger;
    Ref<Model::Base::DocumentTrigger> m_attachmentTrigger;
};

} // namespace UI::Windows
