#pragma once

#include "Communication/Base/Manager.h"
#include "Core/Windows/Controls/ListEditButtons.h"
#include "Core/Windows/Controls/PropertyTable.h"
#include "Model/Base/Document/DocumentTrigger.h"
#include "UI/Support/Coordination/ProjectCoordinatorHandler.h"
#include "UI/Windows/Universes/ToolPaneContext.h"

namespace UI::Windows {

class UniverseRow;
class UniverseView;

/// A table of the project's universes, which edits them in place, beside a live preview of the selected one. It lives
/// on the main thread.
class UniversesToolPane final : public Core::Windows::Window,
                                private Core::Windows::Controls::PropertyTableHandler,
                                private Support::ProjectCoordinatorHandler,
                                private Model::Base::DocumentTriggerHandler,
                                private Communication::Base::Manager::Handler {
public:
    using PropertyTable = Core::Windows::Controls::PropertyTable;
    using UserAction = Core::Windows::UserAction;

    /// Opens the selected universe in a window of its own.
    static constexpr int EditCommand = 101;

    /// `name` tells this pane's stored table state from that of others.
    static UniversesToolPane* Create(WindowHandle parent, const ToolPaneContext& context, const String& name);

    UniversesToolPane(const ToolPaneContext& context, const String& name);

    // A presentation does not change its list of universes, so the first two, like the Edit button, stay disabled.
    UserAction AddAction;
    UserAction DeleteAction;
    UserAction ResetExternalUniverseAction;
    UserAction ResetLevelsAction;
    UserAction ConnectivityOptionsAction;
    UserAction ConfigureMANetAction;

    PropertyTable& GetTable() const { return *m_table; }
    UniverseView& GetPreview() const { return *m_preview; }

    /// Rebuilds the rows.
    void Refresh();

    bool HandleUserAction(UserAction& action) override;

private:
    using WindowEvent = Core::Windows::WindowEvent;

    Core::Windows::BoxLayout& AddColumn(const String& heading, WindowHandle content);
    void RestoreColumns();
    std::vector<UniverseRow*> GetSelectedRows() const;

    void AddUniverse();
    void DeleteUniverses();
    void ResetExternalUniverses();
    void ResetLevels();
    void ScheduleExternalRefresh();

    bool OnCreate(WindowEvent& event) override;
    void OnFocusChanged(WindowEvent& event) override;
    void OnTimer(WindowEvent& event, int timerId) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;
    void OnSize(WindowEvent& event, int width, int height) override;
    void OnDestroy(WindowEvent& event) override;

    using Window::OnContextMenu;
    void OnSelectionChanged(PropertyTable& table) override;
    void OnContextMenu(PropertyTable& table, Vector2i position) override;

    void StoreUISettings() override;
    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;
    void HandleUniversesChanged() override;

    const ToolPaneContext m_context;
    const String m_tableStateKey;
    Communication::Base::Manager* const m_manager; ///< May be null.
    Ref<Model::Base::DocumentTrigger> m_universeListTrigger;
    std::atomic<bool> m_isAdding = false; ///< The pane adds the row itself, so that it can open the name for editing.
    bool m_isExternalRefreshPending = false;

    Core::Windows::BoxLayout m_layout{Core::Windows::Orientation::Horizontal, 0};
    PropertyTable* m_table = nullptr;
    Core::Windows::Controls::ListEditButtons* m_buttons = nullptr;
    UniverseView* m_preview = nullptr;
};

} // namespace UI::Windows
