/*
 * Shows one universe in a tool window of its own, with a UniverseView inside a scrolling frame.
 * Open raises a window that is already registered for the universe, or creates, places, shows and
 * registers a new one. From then on, a trigger on the name renews the title, and another closes
 * the window once the universe is detached. OnDestroy stores the placement and undoes what
 * Register did.
 */
#include "UI/Windows/Universes/UniverseWindow.h"

#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Services/Translator.h"
#include "UI/Support/Coordination/ModelViewRegistry.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Windows/Universes/UniverseView.h"

namespace UI::Windows {

using Core::Windows::WindowEvent;
using Core::Windows::WindowFlags;
using Model::Base::DocumentNodePropertiesTrigger;
using Model::Base::Universe;

namespace {

constexpr const char* UniversePlacementName = "UniverseWindow";

} // namespace

void UniverseWindow::Open(const ToolPaneContext& context, Universe& universe) {
    if (context.Registry.Universes.Raise(universe))
        return;
    UniverseWindow* const window = Create(std::make_unique<UniverseWindow>(context, universe), context.MainWindow, {},
                                          WindowFlags::StatusBar | WindowFlags::Tool, Default, Default, 800, 500);
    if (!window)
        return;

    // Title and placement are set before the window is shown, so that it doesn't appear untitled
    // or jump. It is registered last, when nothing can fail any more.
    window->UpdateTitle();
    if (const auto placement = context.Project.UISettings.GetPlacement(UniversePlacementName, window->m_identifier))
        window->SetPlacement(*placement);
    window->Show();
    window->Register();
}

UniverseWindow::UniverseWindow(const ToolPaneContext& context, Universe& universe)
    : m_context(context), m_identifier(universe.GetIdentifier()), m_universe(universe) {
    DocumentTriggerHandler& handler = *this;
    m_nameTrigger = MakeRef<DocumentNodePropertiesTrigger>(handler, std::vector{Universe::NameId});
    m_attachmentTrigger = MakeRef<DocumentNodePropertiesTrigger>(handler, std::vector{Universe::AttachmentId});
}

// Each step here has its counterpart in OnDestroy, so an addition to one belongs in the other too.
void UniverseWindow::Register() {
    m_context.Coordinator.Handlers.Add(this);
    m_nameTrigger->AddNode(m_universe);
    m_attachmentTrigger->AddNode(m_universe);
    m_context.Registry.Universes.Add(m_universe, *this);
}

bool UniverseWindow::OnCreate(WindowEvent&) {
    SetProgramIcon();
    auto* const frame = Core::Windows::Controls::ScrollWindow::Create(*this, /*horizontal=*/false);
    UniverseView* const view = frame ? UniverseView::Create(*frame, m_context.Resources, m_context.Project) : nullptr;
    // Returning false reports the failure, and Open then gets no window to go on with.
    if (!view)
        return false;
    m_layout.AddWindow(*frame, {}, {1, 1});
    m_view = *view;
    view->SetUniverse(&m_universe);
    return true;
}

void UniverseWindow::OnFocusChanged(WindowEvent&) {
    // Hands the focus on only if the window itself has it, so that keyboard input goes to the
    // view.
    if (GetFocus() == GetWindowHandle())
        m_view.SetFocus();
}

void UniverseWindow::OnSize(WindowEvent&, int width, int height) {
    m_layout.Arrange(*this, 0, 0, width, height);
}

void UniverseWindow::OnDestroy(WindowEvent&) {
    // Comes first, while the window still has a placement to read.
    StoreUISettings();
    m_nameTrigger->RemoveAllNodes();
    m_attachmentTrigger->RemoveAllNodes();
    m_context.Coordinator.Handlers.Remove(this);
    m_context.Registry.Universes.Remove(m_universe);
}

void UniverseWindow::UpdateTitle() {
    const Model::Base::ReadGuard guard(m_context.Project);
    // A posted update can run after the universe has been detached, in which case the title stays
    // as it is.
    if (!m_isDetached)
        SetText(Format("{0} - {1}", Translate("DMXUniverse", "Universe"), m_universe.Name.Get()));
}

void UniverseWindow::StoreUISettings() {
    // The identifier is part of the key, so each universe remembers its own placement.
    m_context.Project.UISettings.SetPlacement(UniversePlacementName, m_identifier, GetPlacement());
}

void UniverseWindow::Fire(const Model::Base::DocumentTrigger& trigger, bool) {
    if (&trigger == m_nameTrigger.Get()) {
        // Posted because UpdateTitle takes the document lock itself and touches the window,
        // neither of which should happen inside the notification.
        PostInvoke([this] { UpdateTitle(); });
        return;
    }
    // The document is locked here, and closing takes the render lock, which comes before it.
    m_isDetached = true;
    PostClose();
}

} // namespace UI::Windows
