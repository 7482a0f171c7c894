#pragma once

#include "Communication/Base/CueRecorder.h"
#include "Core/Windows/Menu.h"
#include "UI/Support/Navigation/CameraNavigation.h"
#include "UI/Support/Navigation/NavigatorHandler.h"
#include "UI/Windows/Simulator/SimulatorView.h"

#include <deque>
#include <map>

namespace Communication::Base {
class Manager;
}

namespace UI::Windows {

/// Carries out the navigator's gestures and buttons for a 3D view. Navigating is never undone, and a drag of the
/// selection is one edit.
class SimulatorViewNavigatorHandler final : public Support::NavigatorHandler {
public:
    explicit SimulatorViewNavigatorHandler(SimulatorView& view);

    Support::NavigatorOptions GetOptions() const override;
    void Invalidate() override { m_view.RequestRedraw(); }

    bool BeginNavigation(bool fromGroup) override;
    void Navigate(Support::NavigationModes mode, Vector2i delta, bool fromGroup) override;
    void EndNavigation(bool) override { EndInteraction(); }

    bool BeginZoom(bool fromGroup, Vector2i viewSize, Core::Windows::MouseKind kind) override;
    void ZoomAt(Support::NavigationModes mode, Vector2i position, int steps) override;
    void Zoom(Support::NavigationModes mode, int amount, bool fromGroup) override;
    void EndZoom(bool) override { EndInteraction(); }

    void SelectInRectangle(Vector2i from, Vector2i to, SelectionModes mode, RectangleShapes shape) override;

    bool BeginMove() override { return BeginTransform(); }
    void MoveOnPlane(Vector2i from, Vector2i to, const Support::Plane& plane,
                     Support::NavigatorTarget& target) override;
    void MoveInView(Vector2i delta, Support::NavigatorTarget& target) override;
    bool SnapMove() override;
    void CancelMoveSnap() override;
    void ApplyMoveSnap() override;
    void EndMove() override { EndInteraction(); }

    bool BeginPivotMove() override;
    void MovePivot(Vector2i delta, Vector3f& pivot) override;
    std::optional<Matrix4f> SnapPivot(const Vector3f& pivot) override;

    bool BeginRotation() override { return BeginTransform(); }
    void Rotate(float step, Support::NavigatorTarget& target, bool outerRing) override;
    void EndRotation() override { EndInteraction(); }

    bool BeginScale() override { return BeginTransform(); }
    void Scale(Corners corner, Vector2f factors, Support::NavigatorTarget& target) override;
    void EndScale() override { EndInteraction(); }

    bool CanProbe() override;
    bool BeginProbe(Vector2i position) override;
    void Probe(Vector2i position) override;

    // SimulatorViewNavigatorButtons.cpp

    /// The menus of the Change and the Modify button: the actions that the selection offers, in their present state.
    static void FillChangeMenu(Core::Windows::Menu& menu, Application::UserActionSet& actions);
    static void FillModifyMenu(Core::Windows::Menu& menu, Application::UserActionSet& actions,
                               SimulatorView::ToolModes mode);

    /// The menu of the Record button: for each cue recorder that the consoles offer, by name, an item that records and
    /// one that clears, as far as it can. Each item comes with what choosing it does.
    struct RecordMenu {
        // What the items stand for. They outlive the menu.
        std::vector<Communication::Base::CueRecorder::Entry> Entries;
        std::deque<Core::Windows::UserAction> Actions;

        Core::Windows::Menu Menu;
        std::map<const Core::Windows::UserAction*, std::function<void()>> Commands;
    };
    /// A recorder that wants to know more about a cue asks in a dialog over `owner`.
    static std::unique_ptr<RecordMenu> CreateRecordMenu(Communication::Base::Manager& manager,
                                                        Core::Windows::WindowHandle owner);

    void StartSelectionDrag(Core::Windows::DragAndDrop::DropHandler& handler) override;
    void TogglePaper() override;
    void ShowChangeMenu() override;
    void ShowModifyMenu() override;
    void ShowSelectionInformation() override;
    void ExitMode() override;
    void ShowInsertionPoint() override;
    void ShowViewMenu() override;
    void ToggleControl() override { m_view.ToggleControlPane(); }
    void ShowRecordMenu() override;

private:
    bool BeginTransform();
    void EndInteraction();
    void ApplyMove(const Vector3f& delta, Support::NavigatorTarget& target);
    void ApplyStep(const Matrix4f& matrix, Model::Base::TransformModes mode);
    /// Shows the two coordinates that a standard view has. The pattern gets each one's axis and value.
    void ShowCoordinates(const String& pattern, const Vector3f& value);
    void RunMenu(const Core::Windows::Menu& menu);

    SimulatorView& m_view;
    Model::Base::Project& m_project;
    const SimulatorView::Environment& m_environment;
    Support::CameraNavigation m_navigation;

    bool m_isFirstStep = true; ///< Only that step of a drag records undo, which so brings back the start.
    Vector3f m_totalMove;
};

} // namespace UI::Windows
