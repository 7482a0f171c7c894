/*
 * Manages the life of a 3D view's window, hands input on and decides when to draw. Redraw requests
 * from any thread only set an atomic flag. The frame timer picks that flag up on the window's
 * thread and invalidates the window, and painting then calls Render. Mouse input goes to the
 * widgets first and to the navigator second, while a drag over the view suspends both. The
 * renderers are created and released under the lock of the shared render resources, and the view
 * leaves the coordinator before they go.
 */
#include "UI/Windows/Simulator/SimulatorView.h"

#include "Gx/Device/PrimitiveRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Services/Configuration.h"
#include "UI/Support/ControlPane/ControlPane.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Windows/Simulator/SimulatorViewDropTarget.h"
#include "UI/Windows/Simulator/SimulatorViewNavigatorHandler.h"
#include "UI/Windows/Simulator/SimulatorViewTriggers.h"

#include <mutex>

namespace UI::Windows {

using namespace Core::Windows;
using namespace Model::Base;

SimulatorView* SimulatorView::Create(WindowHandle parent, Core::WindowThread& thread, const Environment& environment,
                                     Model::Base::SimulatorView& node, InteractionLevels level) {
    return CreateOnWindowThread(std::make_unique<SimulatorView>(environment, node, level), thread, parent,
                                String::Empty,
                                WindowFlags::Child | WindowFlags::Borderless | WindowFlags::NoBackground);
}

// The node must already belong to a project, as its pointer is dereferenced here. The navigator
// takes a reference to its handler, so m_navigatorHandler has to stay declared before m_navigator.
SimulatorView::SimulatorView(const Environment& environment, Model::Base::SimulatorView& node, InteractionLevels level)
    : GxWindow(environment.Resources.GetRenderer().GetAdapter(), false),
      m_environment(environment),
      m_level(level),
      m_project(*node.GetProject()),
      m_node(node),
      m_navigatorHandler(std::make_unique<SimulatorViewNavigatorHandler>(*this)),
      m_navigator(*m_navigatorHandler),
      m_dropTarget(std::make_unique<DropTarget>(*this)),
      m_projectInformation(m_project),
      m_labelMetrics(environment.Resources.Font()) {
    // The option is read while the view is constructed. The options dialog counts
    // FreeFlightNavigation among the values whose change asks for a restart.
    m_navigator.Modes = Support::NavigationModeTable::ForView(environment.Configuration.FreeFlightNavigation.IsYes());
}

// Defined here because the header only declares DropTarget, Triggers and other types held by
// unique_ptr, which cannot be deleted while incomplete.
SimulatorView::~SimulatorView() = default;

bool SimulatorView::OnCreate(WindowEvent& event) {
    if (!GxWindow::OnCreate(event))
        return false;

    m_triggers = std::make_unique<Triggers>(*this);
    // OnDestroy takes back this registration and the triggers.
    m_environment.Coordinator.Handlers.Add(this);
    ApplyViewSettings();
    return true;
}

bool SimulatorView::CreateRenderResources() {
    m_widgets = MakeRef<Support::GxUiSpace>(GetWindowHandle());
    // The pane is built on the widgets, so they have to exist first.
    m_controlPane = std::make_unique<Support::ControlPane>(*m_widgets, m_project, m_environment.ConsoleLink);
    m_overlayBuffer = MakeRef<Support::PrimitiveBuffer>();

    // Held to the end of the function, so it covers the creation of both renderers and the early
    // return as well.
    const std::scoped_lock lock(m_environment.Resources.Lock());
    m_viewportRenderer = Gx::ViewportRenderer::Create(m_project, m_environment.Resources);
    if (!m_viewportRenderer)
        return false;
    m_overlayRenderer = std::make_unique<Gx::PrimitiveRenderer>(m_environment.Resources);
    return true;
}

void SimulatorView::OnDestroy(WindowEvent& event) {
    // A drag and a gesture are ended first, while the rest of the view is still there for them to
    // use.
    if (m_dropTarget->IsDraggingOver())
        m_dropTarget->DragLeave();
    m_navigator.EndGesture();
    m_triggers.reset();
    // The coordinator can ask for the renderer through GetViewportRenderer, so the view signs off
    // before the renderer is released.
    m_environment.Coordinator.Handlers.Remove(this);
    m_controlPane.reset();
    {
        // The inner block gives the lock back before the base class destroys its own part.
        const std::scoped_lock lock(m_environment.Resources.Lock());
        m_viewportRenderer.reset();
        m_overlayRenderer.reset();
    }
    GxWindow::OnDestroy(event);
}

void SimulatorView::OnSize(WindowEvent& event, int width, int height) {
    GxWindow::OnSize(event, width, height);
    m_viewSize = {width, height};
    // A size can arrive while there is no pane, before it is made or after OnDestroy has released
    // it.
    if (m_controlPane)
        m_controlPane->SetViewSize(m_viewSize);
    // A view of 1600 by 900 gives about 1.78. The cast prevents an integer division, which would
    // give 1, and a height of 0 falls back to 1 instead of dividing by zero.
    GetCamera().SetViewAspect(height != 0 ? static_cast<float>(width) / height : 1);
    RequestRedraw();
}

void SimulatorView::OnTimer(WindowEvent&, int timerId) {
    constexpr int FrameTimerId = 50;
    if (timerId == FrameTimerId)
        OnFrame();
}

void SimulatorView::OnFrame() {
    // Comes before the flag is read, so a change in the pane is drawn in this same tick.
    if (m_controlPane && m_controlPane->Synchronize())
        RequestRedraw();
    // exchange reads and clears in one step, so a request that arrives just afterwards survives
    // until the next tick, and many requests between two ticks cost one redraw. It stands first
    // because a true IsLive would otherwise skip it and leave the flag set.
    if (m_needsRedraw.exchange(false) || IsLive() || m_node.FixtureInformation.Get())
        Invalidate();
}

void SimulatorView::OnPaint(WindowEvent&, PaintContext&) {
    Render();
}

void SimulatorView::OnMouse(WindowEvent& event, MouseKind kind, Vector2i position, Vector2f wheel,
                            Modifiers modifiers) {
    if ((kind == MouseKind::LeftDown || kind == MouseKind::MiddleDown || kind == MouseKind::RightDown) && !HasFocus())
        SetFocus();

    if (m_dropTarget->IsDraggingOver()) {
        event.Handled = false;
        return;
    }
    // The widgets lie over the scene, so the navigator sees only the events that they decline.
    event.Handled = m_widgets->HandleMouse(kind, position, wheel, modifiers) ||
                    m_navigator.HandleMouse(GetWindowHandle(), m_viewSize, kind, position, wheel, modifiers);
}

// Either side may have been using the mouse, so both are told to stop.
void SimulatorView::OnMouseGrabLost() {
    m_navigator.EndGesture();
    m_widgets->EndDrag();
}

void SimulatorView::OnKey(WindowEvent& event, KeyCode key, bool pressed, Modifiers modifiers) {
    event.Handled = m_navigator.HandleKey(key, pressed, modifiers);
}

void SimulatorView::HandleInteractionEnded() {
    if (m_showsTarget)
        PostNavigatorUpdate(Retargeting::KeepPivot);
}

// Null for other views, and for this one while it has no renderer.
Gx::ViewportRenderer* SimulatorView::GetViewportRenderer(const Model::Base::SimulatorView& view) {
    return &view == &m_node ? m_viewportRenderer.get() : nullptr;
}

void SimulatorView::HandleRenderingSuspended(bool suspended) {
    // m_isSuspended is a plain bool, so it is written on the window's own thread. The change
    // therefore takes effect some time after this call.
    PostInvoke([this, suspended] { m_isSuspended = suspended; });
}

void SimulatorView::HandleSnapshotPlaybackChanged(bool playing) {
    m_controlPane->SetPlayback(playing);
}

void SimulatorView::ToggleControlPane() {
    m_controlPane->SetShown(!m_controlPane->IsShown());
    RequestRedraw();
}

void SimulatorView::ApplyViewSettings() {
    // This only hides the pane. When the view becomes live again, the pane stays hidden until
    // something shows it.
    if (m_controlPane && !IsLive())
        m_controlPane->SetShown(false);
    ResetAlignment();
    UpdateNavigatorTarget(Retargeting::KeepPivot);
}

void SimulatorView::OnCameraChanged() {
    ResetAlignment();
    if (m_showsTarget && IsOrthographic())
        UpdateNavigatorTarget(Retargeting::KeepPivot);
    RequestRedraw();
}

bool SimulatorView::IsLive() const {
    return m_node.GetEffectiveMode() == ModelSpaces::Live;
}

bool SimulatorView::IsPlot() const {
    return m_node.GetEffectiveMode() == ModelSpaces::Plot;
}

// The navigator's Paper flag counts only in a plot view. If it is set in a live view, this is
// false and GetEditedView gives Model.
bool SimulatorView::IsPaperMode() const {
    return IsPlot() && m_navigator.Paper;
}

bool SimulatorView::IsOrthographic() const {
    return m_node.GetEffectiveProjection() == Model::Base::SimulatorView::Projections::Orthographic;
}

bool SimulatorView::DrawsSolidFaces() const {
    return m_node.GetEffectiveFaceStyle() == Gx::FaceStyles::Solid;
}

TransformViews SimulatorView::GetStandardView() const {
    // The lock is held for this read alone, so the project may have changed by the time the caller
    // uses the answer.
    const ReadGuard guard(m_project);
    return m_node.GetStandardView();
}

TransformViews SimulatorView::GetEditedView() const {
    return IsPaperMode() ? GetStandardView() : TransformViews::Model;
}

bool SimulatorView::IsStandardOrAligned() const {
    // Tests whether a direction is stored, not what it is. If one is, the document lock is not
    // taken at all.
    return m_alignedDirection || GetStandardView() != TransformViews::Model;
}

} // namespace UI::Windows
