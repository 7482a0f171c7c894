#pragma once

#include "Core/Collections/SortedSet.h"
#include "Core/Windows/GxWindow.h"
#include "Gx/Frame/ProjectInformationOverlay.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Base/Scene/Objects/PrimitiveFontTextMetrics.h"
#include "UI/Support/Coordination/ProjectCoordinatorHandler.h"
#include "UI/Support/Navigation/Navigator.h"
#include "UI/Support/Navigation/SnapOrchestrator.h"
#include "UI/Windows/Simulator/ViewGeometry.h"

#include <atomic>
#include <memory>
#include <optional>

namespace Application {
class Configuration;
class UserActionSet;
} // namespace Application

namespace Model::Base {
class Camera;
}

namespace UI::Gx {
struct CameraParameters;
class PrimitiveRenderer;
class Texture;
} // namespace UI::Gx

namespace UI::Support {
class ConsoleLink;
class ControlPane;
class GxUiSpace;
class ProjectCoordinator;
} // namespace UI::Support

namespace UI::Windows {

class SimulatorViewNavigatorHandler;

/// The window of one 3D view of a project: the scene, with the navigator and the widgets over it. It lives on a window
/// thread, to which all of its functions belong unless they say otherwise. They take the locks that they need.
class SimulatorView final : public Core::Windows::GxWindow, private Support::ProjectCoordinatorHandler {
public:
    enum class InteractionLevels : std::int32_t {
        Editing = 0,
        Picking = 1,      ///< Nothing is edited, but objects on locked layers can be selected.
        Presentation = 2, ///< The user navigates, selects and aims.
    };

    enum class ToolModes : std::int32_t { Normal = 0, Replacing = 1, MaterialMapping = 2, Focusing = 3 };

    /// What a view shares with the windows around it. All of it outlives the view.
    struct Environment {
        Gx::RenderResources& Resources;
        const Application::Configuration& Configuration;
        Application::UserActionSet& Actions;
        Support::ProjectCoordinator& Coordinator;
        Support::ConsoleLink* ConsoleLink = nullptr; ///< May be null.
        Core::Windows::WindowHandle Owner{};         ///< Of the editing commands' dialogs. May be null.
    };

    using PickSet = Core::Types::Collections::SortedSet<Model::Base::Selectable>;

    /// Makes the window on `thread`, or gives null. It must be destroyed before the project.
    static SimulatorView* Create(WindowHandle parent, Core::WindowThread& thread, const Environment& environment,
                                 Model::Base::SimulatorView& node, InteractionLevels level);

    SimulatorView(const Environment& environment, Model::Base::SimulatorView& node, InteractionLevels level);
    ~SimulatorView() override;

    // Any thread may use these three.
    std::atomic<bool> AlwaysShowsProjectInformation = false;
    std::atomic<bool> OffersRecording = false; ///< A live view then has the record button.
    void RequestRedraw() { m_needsRedraw = true; }

    Support::Navigator& GetNavigator() { return m_navigator; }
    ToolModes GetToolMode() const { return m_toolMode; }
    /// Whether edits adjust the plot, and leave the model alone.
    bool IsPaperMode() const;

    // The camera. Only storing a position can be undone.
    void ApplyCameraPosition(std::size_t index);
    void StoreCameraPosition(std::size_t index);
    void ZoomToExtents(bool selectionOnly);
    void SwingToSelection();

    /// The camera as it stands now, for going between pixels and the world.
    ViewGeometry GetGeometry() const;

    /// What lies under a pixel, or between two. It lasts until the next pick, and is null without a usable adapter.
    PickSet* Pick(Vector2i from, Vector2i to, Matrix4f* viewProjection = nullptr);

    /// The scene alone. Null when it could not be rendered.
    Ref<Image> RenderToImage(Vector2i size, bool withCaptions = true);
    /// For any thread that holds neither the render lock nor the document lock.
    Ref<Image> RenderLiveViewImage(std::uint16_t maximumSize) override;

    bool OnCreate(Core::Windows::WindowEvent& event) override;
    void OnTimer(Core::Windows::WindowEvent& event, int timerId) override;
    void UpdateUserActions(Core::Windows::WindowEvent& event, WindowHandle host) override;
    bool HandleUserAction(Core::Windows::UserAction& action) override;
    /// Sets the states of the actions that the view performs, as when it has the focus. On the view's thread.
    void UpdateActionStates();
    void OnMouse(Core::Windows::WindowEvent& event, Core::Windows::MouseKind kind, Vector2i position, Vector2f wheel,
                 Core::Windows::Modifiers modifiers) override;
    void OnMouseGrabLost() override;
    void OnKey(Core::Windows::WindowEvent& event, Core::Windows::KeyCode key, bool pressed,
               Core::Windows::Modifiers modifiers) override;
    void OnSize(Core::Windows::WindowEvent& event, int width, int height) override;
    void OnPaint(Core::Windows::WindowEvent& event, Core::Windows::PaintContext& context) override;
    void OnFrame() override;
    void OnDestroy(Core::Windows::WindowEvent& event) override;

    Core::Windows::DropEffect DragQuery(Core::Windows::DragAndDrop& drag, Vector2i position) override;
    void Drop(Core::Windows::DragAndDrop& drag, Vector2i position) override;
    void DragLeave() override;

private:
    friend class SimulatorViewNavigatorHandler;

    class DropTarget;
    class Triggers;
    struct SelectionState;

    /// How much of the navigator's target is made anew, in rising order.
    enum class Retargeting {
        None,
        KeepPivot,
        Reset,
        NewSelection, ///< Also withdraws the offer of the insertion point.
    };

    // SimulatorView.cpp
    bool CreateRenderResources() override;
    void HandleInteractionEnded() override;
    Gx::ViewportRenderer* GetViewportRenderer(const Model::Base::SimulatorView& view) override;
    void HandleRenderingSuspended(bool suspended) override;
    void HandleSnapshotPlaybackChanged(bool playing) override;
    void ToggleControlPane();
    void ApplyViewSettings();
    void OnCameraChanged();
    bool IsLive() const;
    bool IsPlot() const;
    bool IsOrthographic() const;
    bool DrawsSolidFaces() const;
    bool AllowsEditing() const { return m_level == InteractionLevels::Editing; }
    Model::Base::TransformViews GetStandardView() const;
    Model::Base::TransformViews GetEditedView() const;
    bool IsStandardOrAligned() const;

    // SimulatorViewRendering.cpp
    Gx::RenderingContext CreateContext(Vector2i size) const;
    Gx::CameraParameters GetCameraParameters() const;
    void Render();
    void AddEditingAids(Gx::RenderingContext& context) const;
    void RenderOverlays(const Gx::Texture& output, const Gx::RenderingContext& context, const Vector3f& eye);
    std::optional<Vector3f> GetWorldPoint(Vector2i pixel);
    void SaveImage();

    // SimulatorViewCamera.cpp
    Model::Base::Camera& GetCamera() const;
    Model::Base::Box3f GetExtent(bool selectionOnly, const Matrix4f& matrix = {}) const;
    void ResetAlignment();
    /// Snaps the dragged objects, or else a point. The correction is in the world.
    std::optional<Matrix4f> Snap(Support::SnapGeometry::DraggedSets dragged, std::optional<Vector3f> point = {});

    // SimulatorViewCommands.cpp
    bool RunViewAction(const Core::Windows::UserAction& action);
    bool RunEditAction(const Core::Windows::UserAction& action);
    bool RunDialogAction(const Core::Windows::UserAction& action);
    void SetToolMode(ToolModes mode);
    void MapToExtents();
    /// Null too when the view has been destroyed meanwhile.
    Core::Windows::UserAction* ShowContextMenu(const Core::Windows::Menu& menu);

    // SimulatorViewActionStates.cpp
    SelectionState GetSelectionState() const;
    void UpdateEditActions(const SelectionState& selection);
    void RefreshViewActions();
    /// For any thread. Requests that come before it runs make one update.
    void PostNavigatorUpdate(Retargeting retargeting);
    void UpdateNavigatorTarget(Retargeting retargeting);
    bool CanAim(const SelectionState& selection) const;
    std::uint32_t GetNavigatorFeatures(const SelectionState& selection) const;

    const Environment m_environment;
    const InteractionLevels m_level;
    Model::Base::Project& m_project;
    Model::Base::SimulatorView& m_node;

    const std::unique_ptr<SimulatorViewNavigatorHandler> m_navigatorHandler;
    Support::Navigator m_navigator;
    Support::SnapOrchestrator m_snapOrchestrator;
    const std::unique_ptr<DropTarget> m_dropTarget;
    std::unique_ptr<Triggers> m_triggers;

    Gx::ProjectInformationOverlay m_projectInformation;
    const Model::Base::PrimitiveFontTextMetrics m_labelMetrics;
    Ref<Support::GxUiSpace> m_widgets;
    std::unique_ptr<Support::ControlPane> m_controlPane;
    Ref<Support::PrimitiveBuffer> m_overlayBuffer;
    std::unique_ptr<Gx::ViewportRenderer> m_viewportRenderer;
    std::unique_ptr<Gx::PrimitiveRenderer> m_overlayRenderer;
    PickSet m_picks;

    Vector2i m_viewSize;
    ToolModes m_toolMode = ToolModes::Normal;
    std::optional<Vector3f> m_alignedDirection; ///< Where the camera looked when it was swung to the selection.
    bool m_isSuspended = false;
    bool m_offersInsertionPoint = false;

    // Shared with the threads that change the project.
    std::atomic<bool> m_needsRedraw = false;
    std::atomic<bool> m_showsTarget = false;
    std::atomic<Retargeting> m_pendingRetargeting = Retargeting::None;
};

} // namespace UI::Windows
