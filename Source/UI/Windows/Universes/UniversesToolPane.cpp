/*
 * Shows the project's universes in a table and keeps the rows in step with the model, with a
 * preview of the universe when exactly one row is selected. Creation builds the controls, fills
 * the table and only then registers for notifications, which destruction takes back. A change to
 * the list reaches the pane through Fire, which posts a full rebuild of the rows. News of live
 * universes takes a gentler path: HandleUniversesChanged posts to the main thread, a timer gathers
 * the burst, and one pass refreshes a single value in each row. Edits to the model are made under
 * the project's write guard.
 */
#include "UI/Windows/Universes/UniversesToolPane.h"

#include "Communication/Base/Provider.h"
#include "Core/Windows/Controls/PushButton.h"
#include "Core/Windows/Controls/Static.h"
#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"
#include "Model/Base/Project/Project.h"
#include "Model/Services.h"
#include "Services/Translator.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Windows/Settings/OptionsWindow.h"
#include "UI/Windows/Universes/PropertyTableState.h"
#include "UI/Windows/Universes/UniverseRow.h"
#include "UI/Windows/Universes/UniverseView.h"
#include "UI/Windows/Universes/UniverseWindow.h"

#include <algorithm>

namespace UI::Windows {

namespace Controls = Core::Windows::Controls;
using Core::Windows::BoxLayout;
using Core::Windows::Orientation;
using Core::Windows::WindowFlags;
using Model::Base::Universe;

namespace {

/// Live universes are announced in bursts, one for each that a provider discovers.
constexpr int ExternalRefreshTimer = 101;
constexpr std::chrono::milliseconds ExternalRefreshDelay{250};

/// Keeps a damaged stored width from overflowing the table's arithmetic.
constexpr std::uint32_t WidestColumn = 10000;

// Null stands for a missing manager as well as a missing provider. The pane keeps no pointer to
// the provider but asks anew each time, so each caller has to test the result.
Communication::Base::Provider* FindMANetProvider(const Communication::Base::Manager* manager) {
    return manager ? manager->FindProvider("MA-Net") : nullptr;
}

} // namespace

UniversesToolPane* UniversesToolPane::Create(WindowHandle parent, const ToolPaneContext& context, const String& name) {
    return Window::Create(std::make_unique<UniversesToolPane>(context, name), parent,
                          Translate("UniversesToolPane", "Title"), WindowFlags::Child | WindowFlags::Borderless);
}

// The trigger watches only the project's list of universes, and nothing is attached to it until
// OnCreate adds the project as its node. A pane named "Main" keeps its table state under
// "MainTableState".
UniversesToolPane::UniversesToolPane(const ToolPaneContext& context, const String& name)
    : AddAction(Translate("Common", "Add")),
      DeleteAction(Translate("Common", "Delete")),
      ResetExternalUniverseAction(Translate("UniversesToolPane", "ResetExternalUniverse")),
      ResetLevelsAction(Translate("UniversesToolPane", "ResetLevels")),
      ConnectivityOptionsAction(Translate("UniversesToolPane", "ConnectivityOptions"), /*enabled=*/true),
      ConfigureMANetAction(Translate("UniversesToolPane", "ConfigureMANet")),
      m_context(context),
      m_tableStateKey(Format("{0}TableState", name)),
      m_manager(Model::GetServices().CommunicationManager),
      m_universeListTrigger(MakeRef<Model::Base::DocumentNodePropertiesTrigger>(
          static_cast<DocumentTriggerHandler&>(*this), std::vector{Model::Base::Project::UniversesId})) {}

bool UniversesToolPane::OnCreate(WindowEvent&) {
    m_table = PropertyTable::Create(*this, this);
    m_buttons = Controls::ListEditButtons::Create(
        *this, AddAction, DeleteAction, Translate("Common", "More"),
        {&ResetExternalUniverseAction, &ResetLevelsAction, nullptr, &ConnectivityOptionsAction, &ConfigureMANetAction});
    auto* const frame = Controls::ScrollWindow::Create(*this, /*horizontal=*/false);
    auto* const editButton = Controls::PushButton::Create(*this, Translate("Common", "Edit"), EditCommand);
    // The preview is made last and only if the other controls exist, so a non-null m_preview means
    // that creation has succeeded. OnDestroy relies on that.
    if (m_table && m_buttons && frame && editButton)
        m_preview = UniverseView::Create(*frame, m_context.Resources, m_context.Project);
    if (!m_preview)
        return false;
    editButton->SetEnabled(false);

    m_layout.SetSpacing(0);
    AddColumn(Translate("UniversesToolPane", "Title"), *m_table)
        .AddWindow(*m_buttons, {0, m_buttons->GetPreferredSize().y}, {1, 0});
    m_layout.AddSpacer({6, 0});
    BoxLayout& previewButtons = AddColumn(Translate("Common", "Preview"), *frame);
    previewButtons.AddWindow(*editButton, editButton->GetPreferredSize());
    previewButtons.AddSpacer({}, {1, 0});

    RestoreColumns();
    Refresh();

    // Registration comes after everything that can fail and after the first fill, so a
    // notification finds the table and the preview in place, and a failed creation leaves no
    // handler behind.
    m_universeListTrigger->AddNode(m_context.Project);
    m_context.Coordinator.Handlers.Add(this);
    if (m_manager)
        m_manager->AddHandler(this);
    return true;
}

/// Gives the column's row of buttons.
BoxLayout& UniversesToolPane::AddColumn(const String& heading, WindowHandle content) {
    BoxLayout& column = m_layout.AddBoxLayout(Orientation::Vertical);
    column.SetSpacing(0);
    column.SetStretch({1, 0});
    if (const auto* label = Controls::Static::Create(*this, heading))
        column.AddWindow(*label, label->GetPreferredSize());
    column.AddSpacer({0, 2});
    // The content is the one part of the column that stretches vertically, so it takes the spare
    // height while the heading, the gaps and the buttons keep theirs.
    column.AddWindow(content, {}, {1, 1});
    column.AddSpacer({0, 7});

    BoxLayout& buttons = column.AddBoxLayout(Orientation::Horizontal);
    buttons.SetStretch({});
    return buttons;
}

// Without a preview, OnCreate gave up before it registered anything, and the table itself may be
// null, so there is nothing to store or remove. Otherwise the settings are stored first, while the
// table can still be read.
void UniversesToolPane::OnDestroy(WindowEvent&) {
    if (!m_preview)
        return;
    StoreUISettings();
    m_context.Coordinator.Handlers.Remove(this);
    m_universeListTrigger->RemoveAllNodes();
    if (m_manager)
        m_manager->RemoveHandler(this);
}

void UniversesToolPane::RestoreColumns() {
    // The defaults give one width for each column, since the loop below reads ColumnWidths for
    // every index up to ColumnCount.
    auto state = PropertyTableState::FromDefaults({70, 80, 80, 120, 80}, UniverseRow::NameColumn);
    state.Load(m_context.Project.UISettings, m_tableStateKey);

    std::vector<Controls::PropertyTableColumn> columns;
    for (int column = 0; column < UniverseRow::ColumnCount; ++column) {
        // A stored width of 4000000000 becomes 10000 here, which also lets the cast to int keep
        // its value.
        const std::uint32_t width = std::min(state.ColumnWidths[column], WidestColumn);
        columns.push_back({UniverseRow::GetTitle(column), static_cast<int>(width)});
    }
    m_table->SetColumns(columns, /*sortable=*/true);
    m_table->SortByColumn(state.GetSortColumn().value_or(PropertyTable::NoColumn));
    m_table->SetCurrentColumn(UniverseRow::NameColumn);
    m_table->ScrollToCurrentColumn();
}

void UniversesToolPane::StoreUISettings() {
    // This reads the live table, so it must run while m_table exists. The key is the one that
    // RestoreColumns loads from.
    PropertyTableState::FromTable(*m_table).Store(m_context.Project.UISettings, m_tableStateKey);
}

// Replaces every row, so pointers from an earlier GetSelectedRows must not be used afterwards. The
// inner block ends the read guard and the deferred updates before the selection is handled. That
// last call is made explicitly so that the preview and the actions follow the new rows and not the
// discarded ones.
void UniversesToolPane::Refresh() {
    {
        const PropertyTable::DeferredUpdates deferred(*m_table);
        m_table->Clear();
        const Model::Base::ReadGuard guard(m_context.Project);
        for (Universe& universe : m_context.Project.Universes)
            m_table->AddRow(std::make_unique<UniverseRow>(universe));
    }
    OnSelectionChanged(*m_table);
}

std::vector<UniverseRow*> UniversesToolPane::GetSelectedRows() const {
    std::vector<UniverseRow*> rows;
    // The cast rests on the table holding nothing but UniverseRow objects, which is what Refresh
    // and AddUniverse put in.
    for (Controls::PropertyTableRow* row : m_table->GetSelectedRows())
        rows.push_back(static_cast<UniverseRow*>(row));
    return rows;
}

void UniversesToolPane::OnSelectionChanged(PropertyTable&) {
    const std::vector<UniverseRow*> rows = GetSelectedRows();
    ResetExternalUniverseAction.SetEnabled(true, !rows.empty());
    ResetLevelsAction.SetEnabled(true, !rows.empty());
    ConfigureMANetAction.SetEnabled(true, FindMANetProvider(m_manager) != nullptr);
    // Two selected rows clear the preview just as none do, because it can show only one universe.
    m_preview->SetUniverse(rows.size() == 1 ? &rows.front()->Universe : nullptr);
}

void UniversesToolPane::OnContextMenu(PropertyTable& table, Vector2i) {
    if (table.GetSelectedCount() > 0)
        m_buttons->ShowMoreMenu(table);
}

// Actions are told apart by address, not by their text. False means that the action is none of
// this pane's.
bool UniversesToolPane::HandleUserAction(UserAction& action) {
    if (&action == &AddAction) {
        AddUniverse();
    } else if (&action == &DeleteAction) {
        DeleteUniverses();
    } else if (&action == &ResetExternalUniverseAction) {
        ResetExternalUniverses();
    } else if (&action == &ResetLevelsAction) {
        ResetLevels();
    } else if (&action == &ConnectivityOptionsAction) {
        OptionsWindow::Show(*this, OptionsWindow::Tabs::Connectivity);
    } else if (&action == &ConfigureMANetAction) {
        // The provider is looked up again because it may have gone since the action was enabled.
        if (Communication::Base::Provider* provider = FindMANetProvider(m_manager))
            provider->GetSettingsWindow(*this);
    } else {
        return false;
    }
    return true;
}

void UniversesToolPane::AddUniverse() {
    Model::Base::Project& project = m_context.Project;
    auto created = std::make_unique<Universe>(&project);
    // The reference is taken before the pointer is moved into the project, and stays good because
    // the project then owns the universe.
    Universe& universe = *created;
    universe.Name.Store(Translate("UniversesToolPane", "NewUniverseName"));

    // While this is set, Fire posts no Refresh, which would replace the row added below and end
    // the edit of its name. It is cleared only after the write guard has gone.
    m_isAdding = true;
    {
        const Model::Base::WriteGuard guard(project);
        // The count is taken before the universe joins the list, so with three universes the new
        // one gets 4.
        universe.PatchBase.Set(static_cast<std::int32_t>(project.Universes.GetCount()) + 1, Model::Base::WithoutUndo);
        project.Universes.Add(std::move(created));
    }
    m_isAdding = false;

    UniverseRow& row = m_table->AddRow(std::make_unique<UniverseRow>(universe));
    m_table->SelectRow(row);
    m_table->SetCurrentColumn(UniverseRow::NameColumn);
    m_table->ScrollToCurrentColumn();
    m_table->SetFocus();
    m_table->BeginEditFocused();
    // This concerns the edit that is open, so it has to follow BeginEditFocused.
    row.Name.SkipUndoOfOpenEdit();
}

void UniversesToolPane::DeleteUniverses() {
    m_table->SetFocus();
    Model::Base::Project& project = m_context.Project;
    const Model::Base::WriteGuard guard(project);
    // Fire only posts its Refresh, so the rows stay alive throughout the loop. For the same reason
    // a row can outlast its universe's place in the list, and Contains passes over such a row.
    for (const UniverseRow* row : GetSelectedRows()) {
        if (project.Universes.Contains(row->Universe))
            project.Universes.Remove(row->Universe);
    }
}

void UniversesToolPane::ResetExternalUniverses() {
    const Model::Base::WriteGuard guard(m_context.Project);
    for (UniverseRow* row : GetSelectedRows())
        row->ExternalUniverse.Reset();
}

void UniversesToolPane::ResetLevels() {
    // Patched devices react to the new output, which on this thread needs the lock.
    const Model::Base::WriteGuard guard(m_context.Project);
    for (const UniverseRow* row : GetSelectedRows()) {
        row->Universe.SetLiveLevels(0, Universe::Levels{});
        row->Universe.UpdateLevels();
    }
}

void UniversesToolPane::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    // With several rows selected, only the first one's universe is opened.
    if (const std::vector<UniverseRow*> rows = GetSelectedRows(); command == EditCommand && !rows.empty())
        UniverseWindow::Open(m_context, rows.front()->Universe);
}

void UniversesToolPane::OnFocusChanged(WindowEvent&) {
    // The focus is handed on only when the pane itself holds it, so losing the focus does not pull
    // it back.
    if (GetFocus() == GetWindowHandle())
        m_table->SetFocus();
}

void UniversesToolPane::OnSize(WindowEvent&, int width, int height) {
    m_layout.Arrange(*this, 0, 0, width, height);
}

void UniversesToolPane::Fire(const Model::Base::DocumentTrigger&, bool) {
    // Refresh clears the rows and takes a read guard, so it is posted instead of run in the middle
    // of the change that fired the trigger.
    if (!m_isAdding)
        PostInvoke([this] { Refresh(); });
}

void UniversesToolPane::HandleUniversesChanged() {
    // Posting keeps m_isExternalRefreshPending, a plain bool, on the main thread.
    PostInvoke([this] { ScheduleExternalRefresh(); });
}

void UniversesToolPane::ScheduleExternalRefresh() {
    // Only the first notice starts the timer. With notices at 0, 100 and 200 ms there is one pass
    // at about 250 ms, and a steady stream cannot put it off, since later notices do not restart
    // it.
    if (!std::exchange(m_isExternalRefreshPending, true))
        SetTimer(ExternalRefreshTimer, ExternalRefreshDelay);
}

void UniversesToolPane::OnTimer(WindowEvent&, int timerId) {
    if (timerId != ExternalRefreshTimer)
        return;
    // Killing the timer makes it fire once for each burst. The flag is cleared before the pass, so
    // later news starts a new delay. Rows are updated in place and not rebuilt, which keeps the
    // selection.
    KillTimer(ExternalRefreshTimer);
    m_isExternalRefreshPending = false;
    for (int index = 0; index < m_table->GetRowCount(); ++index)
        static_cast<UniverseRow*>(m_table->GetRow(index))->ExternalUniverse.NotifyValueChanged();
}

} // namespace UI::Windows
