/*
 * Keeps a window in step with one universe and draws it through UniversePainter. Document changes
 * arrive in Fire, which only sets atomic flags or posts a refresh, so that the records are touched
 * on the window's own thread. Changed levels and number formats wait for the timer, while changes
 * to the patch, the attachment or the selection lead to Refresh, which brings the records up to
 * date. Both ways end in Invalidate and then OnPaint, which builds the primitives first and takes
 * the render lock afterwards.
 */
#include "UI/Windows/Universes/UniverseView.h"

#include "Core/Types/ColorSpaces.h"
#include "Core/Windows/Desktop.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/PrimitiveRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"
#include "Model/Base/Document/DocumentPropertiesTrigger.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Objects/Selectable.h"
#include "Model/Services.h"
#include "Services/Configuration.h"

namespace UI::Windows {

namespace Desktop = Core::Windows::Desktop;
using Core::Windows::SystemColor;
using Core::Windows::WindowFlags;
using Core::Windows::Controls::ScrollWindow;
using Model::Base::DocumentNodePropertiesTrigger;
using Model::Base::DocumentPropertiesTrigger;
using Model::Base::Universe;

namespace {

/// Levels arrive much faster than anybody reads them.
constexpr int RepaintTimer = 101;
constexpr std::chrono::milliseconds RepaintPeriod{100};

// Asks for the system colours anew at each call, so a changed colour scheme shows with the next
// paint. Without a configuration, selected bands look like the others.
UniversePainter::Palette GetUniversePalette() {
    const Application::Configuration* configuration = Model::GetServices().Configuration;
    const Color band = Desktop::GetSystemColor(SystemColor::Highlight);
    return {.Text = Desktop::GetSystemColor(SystemColor::WindowText),
            .HoverBackground = Desktop::GetSystemColor(SystemColor::InactiveCaption),
            .Band = band,
            .SelectedBand = configuration ? configuration->NavigatorColor.GetValue().WithAlpha(255) : band,
            .BandText = Desktop::GetSystemColor(SystemColor::HighlightText)};
}

// Brings each channel from 0 to 255 into 0 to 1 before undoing the sRGB curve, so that 255 stays
// exactly 1.
std::array<float, 4> GetLinearWindowColor() {
    const Color color = Desktop::GetSystemColor(SystemColor::Window);
    const auto decode = [](float level) { return Core::Types::SrgbToLinear(level / 255); };
    return {decode(color.Red), decode(color.Green), decode(color.Blue), 1};
}

} // namespace

UniverseView* UniverseView::Create(ScrollWindow& frame, Gx::RenderResources& resources, Model::Base::Project& project) {
    UniverseView* const view = Window::Create(std::make_unique<UniverseView>(frame, resources, project), frame, {},
                                              WindowFlags::Child | WindowFlags::Borderless | WindowFlags::NoBackground);
    if (!view)
        return nullptr;
    frame.SetContent(view);
    view->Move(frame.GetClientArea());
    // The triggers and the timer start only now because their handlers post to the window and
    // invalidate it, which needs a window that exists.
    view->m_selectionTrigger->AddNode(project);
    view->SetTimer(RepaintTimer, RepaintPeriod);
    return view;
}

UniverseView::UniverseView(ScrollWindow& frame, Gx::RenderResources& resources, Model::Base::Project& project)
    : GxWindow(resources.GetRenderer().GetAdapter(), /*hasDepth=*/false),
      m_frame(frame),
      m_resources(resources),
      m_project(project) {
    // The handler is a private base, so the conversion has to happen here. MakeRef could not do it
    // from outside the class.
    DocumentTriggerHandler& handler = *this;
    m_selectionTrigger = MakeRef<DocumentPropertiesTrigger>(
        handler, std::vector<DocumentPropertiesTrigger::Row>{
                     {DocumentPropertiesTrigger::AnyKind, Model::Base::Selectable::SelectedId}});
    // These properties change what the cells say but not which bands there are, so Fire answers
    // them with a repaint and keeps the records.
    m_universeTrigger = MakeRef<DocumentNodePropertiesTrigger>(
        handler, std::vector{Universe::PatchBaseId, Universe::PatchStyleId, Universe::ShowLevelsInDMXId,
                             Universe::LevelsChangedId, Universe::LiveLevelsChangedId});
    m_patchablesTrigger = MakeRef<DocumentNodePropertiesTrigger>(handler, std::vector{Universe::PatchChangedId});
    m_attachmentTrigger = MakeRef<DocumentNodePropertiesTrigger>(handler, std::vector{Universe::AttachmentId});
}

UniverseView::~UniverseView() = default;

bool UniverseView::CreateRenderResources() {
    const std::scoped_lock lock(m_resources.Lock());
    m_primitives = MakeRef<Support::PrimitiveBuffer>();
    m_primitiveRenderer = std::make_unique<Gx::PrimitiveRenderer>(m_resources);
    return true;
}

// Detaches all triggers first, so that no further change is reported to a window on its way out.
// SetUniverse(nullptr) does this for the three that watch the universe.
void UniverseView::OnDestroy(WindowEvent& event) {
    m_selectionTrigger->RemoveAllNodes();
    SetUniverse(nullptr);
    KillTimer(RepaintTimer);
    {
        // The block releases the lock before the base class goes on with its own part.
        const std::scoped_lock lock(m_resources.Lock());
        m_primitiveRenderer.reset();
    }
    GxWindow::OnDestroy(event);
}

void UniverseView::SetUniverse(Universe* universe) {
    m_universe = universe;
    // The old universe is dropped from each trigger before the new one is added, so changes to a
    // universe no longer shown are not reported.
    for (const auto& trigger : {m_universeTrigger, m_patchablesTrigger, m_attachmentTrigger}) {
        trigger->RemoveAllNodes();
        if (universe)
            trigger->AddNode(*universe);
    }
    m_areRecordsStale = true;
    Refresh();
}

// Tells the triggers apart by address. A selection change leaves the records valid, so it posts a
// refresh without marking them stale. A detached universe is forgotten at once, and the posted
// refresh then rebuilds the records from null.
void UniverseView::Fire(const Model::Base::DocumentTrigger& trigger, bool) {
    if (&trigger == m_universeTrigger.Get()) {
        m_isRepaintPending = true;
        return;
    }
    if (&trigger == m_attachmentTrigger.Get())
        m_universe = nullptr;
    if (&trigger != m_selectionTrigger.Get())
        m_areRecordsStale = true;
    PostRefresh();
}

void UniverseView::PostRefresh() {
    // Many changes in a row share one refresh: only the first finds the flag unset and posts.
    if (m_isRefreshPending.exchange(true))
        return;
    PostInvoke([this] {
        // Cleared before the refresh and not after it, so that a change arriving meanwhile posts
        // another one instead of getting lost.
        m_isRefreshPending = false;
        Refresh();
    });
}

void UniverseView::Refresh() {
    // The flag is taken down before the rebuild for the same reason: a change during it marks the
    // records stale again.
    if (m_areRecordsStale.exchange(false))
        m_records.Rebuild(m_universe);
    // Follows the rebuild, since new records need their selection state too.
    m_records.RefreshSelection(m_project);
    Invalidate();
}

void UniverseView::OnTimer(WindowEvent&, int timerId) {
    // However often levels change, they cause at most one repaint in each period of 100 ms, and
    // none while nothing has changed.
    if (timerId == RepaintTimer && m_isRepaintPending.exchange(false))
        Invalidate();
}

void UniverseView::OnSize(WindowEvent& event, int width, int height) {
    GxWindow::OnSize(event, width, height);
    // The number of columns depends on the size, so the scroll range is worked out again here.
    // When no column fits, the frame keeps its former range.
    if (const UniverseGrid grid = GetGrid(); grid.GetColumnCount() > 0)
        m_frame.SetRange(grid.GetScrollMaximum(), height);
    Invalidate();
}

void UniverseView::SetScrollPosition(int position) {
    m_scrollPosition = position;
    Invalidate();
}

void UniverseView::OnPaint(WindowEvent&, Core::Windows::PaintContext&) {
    Gx::Renderer& renderer = m_resources.GetRenderer();
    if (!renderer.IsUsable() || !HasBackBuffer())
        return;

    // The 3D views wait for the render lock, so the picture is built before it is taken.
    if (const Universe* universe = m_universe)
        m_painter.Paint(*m_primitives, {*universe, m_records.GetAll(), GetGrid(), m_hover, GetUniversePalette()});

    const std::scoped_lock lock(m_resources.Lock());
    const Gx::WindowTargets targets = Gx::Renderer::WrapWindow(*GetSwapChain());
    Gx::CommandBuffer commands = renderer.AcquireCommandBuffer();
    Gx::CommandRecorder recorder(commands,
                                 {.Colors = {targets.BackBuffer.Get()}, .ClearColor = GetLinearWindowColor()});
    m_primitiveRenderer->Render(recorder, *m_primitives);
    recorder.End();
    commands.SetWindow(GetSwapChain());
    commands.Submit();
}

} // namespace UI::Windows
