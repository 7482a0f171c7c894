#include "UI/Windows/Simulator/SimulatorView.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/CameraPosition.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Operations/GetSelectionOperationsMaskOperation.h"
#include "Model/Operations/Placement/GetExtentOperation.h"
#include "Model/Plots/PlotStyle.h"

#include <algorithm>

namespace UI::Windows {

using namespace Model::Base;
using namespace Model::Operations;

Camera& SimulatorView::GetCamera() const {
    return *m_node.Camera;
}

ViewGeometry SimulatorView::GetGeometry() const {
    const ReadGuard guard(m_project);
    return {GetCamera().GetFrame(), GetCamera().VerticalFieldOfView.Get(), m_viewSize,
            Gx::ClassifySimulatorView(m_node)};
}

Box3f SimulatorView::GetExtent(bool selectionOnly, const Matrix4f& matrix) const {
    const ReadGuard guard(m_project);
    const ExtentQuery query{.Direction = Gx::ClassifySimulatorView(m_node),
                            .Matrix = matrix,
                            .Space = m_node.GetEffectiveMode(),
                            .Style = m_node.PlotStyle.Get(),
                            .Metrics = &m_labelMetrics};
    return GetExtentOperation::Run(m_project, query, selectionOnly);
}

void SimulatorView::ApplyCameraPosition(std::size_t index) {
    const WriteGuard guard(m_project);
    if (const CameraPosition* position = m_project.CameraPositions.GetAt(index))
        GetCamera().SetFrame(position->GetFrame());
}

void SimulatorView::StoreCameraPosition(std::size_t index) {
    const WriteGuard guard(m_project);
    while (m_project.CameraPositions.GetCount() <= index)
        m_project.CameraPositions.Add(CameraPosition::Create(&m_project));
    m_project.CameraPositions.GetAt(index)->SetFrame(GetCamera().GetFrame(), WithUndo);
}

void SimulatorView::ZoomToExtents(bool selectionOnly) {
    constexpr float LongestDiagonal = 100000;
    constexpr float Margin = 1.8f;

    const ViewGeometry geometry = GetGeometry();
    Matrix4f rotation = geometry.Frame.Transformation;
    rotation.SetTranslation({});
    const Box3f extent = GetExtent(selectionOnly, rotation.Inverted());
    const Vector3f size = extent.GetSize();
    if (!extent.Valid || !(size.Length() <= LongestDiagonal) || m_viewSize.x == 0)
        return;

    const float height = std::max(size.y, size.x * m_viewSize.y / m_viewSize.x);
    const float distance = std::clamp(Margin * height / geometry.GetHeightPerDistance(), Camera::MinimumFocalDistance,
                                      Camera::MaximumFocalDistance);
    const WriteGuard guard(m_project);
    GetCamera().SetOrbit(rotation, extent.GetCenter() * rotation, distance);
}

void SimulatorView::SwingToSelection() {
    using Core::Types::HalfPi;
    {
        const WriteGuard guard(m_project);
        const std::optional<Matrix4f> orientation =
            GetSelectionOperationsMaskOperation::Run(m_project, FilterModes::Selected, GetEditedView())
                .GetCommonOrientation();
        if (!orientation)
            return;

        const ViewGeometry geometry = GetGeometry();
        const Matrix4f axes = orientation->RemoveScale();
        const Matrix4f sides[] = {Matrix4f::RotationY(HalfPi) * axes,
                                  Matrix4f::RotationY(-HalfPi) * axes,
                                  Matrix4f::RotationX(-HalfPi) * axes,
                                  Matrix4f::RotationX(HalfPi) * axes,
                                  axes,
                                  Matrix4f::RotationY(Core::Types::Pi) * axes};
        const Matrix4f nearest = std::ranges::min(
            sides, {}, [&](const Matrix4f& side) { return geometry.GetForward().AngleTo(-side.GetAxis(2)); });
        GetCamera().SetOrbit(nearest, geometry.Frame.GetFocusPoint(), geometry.Frame.FocalDistance);
        m_alignedDirection = -nearest.GetAxis(2);
    }
    UpdateNavigatorTarget(Retargeting::Reset);
}

void SimulatorView::ResetAlignment() {
    if (m_alignedDirection && GetGeometry().GetForward().AngleTo(*m_alignedDirection) > Core::Types::ToRadians(1))
        m_alignedDirection.reset();
}

std::optional<Matrix4f> SimulatorView::Snap(Support::SnapGeometry::DraggedSets dragged, std::optional<Vector3f> point) {
    constexpr float ReachesPerViewHeight = 40;

    const ReadGuard guard(m_project);
    const Matrix4f view = GetCamera().GetViewMatrix();
    m_snapOrchestrator.Collect(m_project, {.View = view,
                                           .Space = m_node.GetEffectiveMode(),
                                           .Style = m_node.PlotStyle.Get(),
                                           .Metrics = &m_labelMetrics,
                                           .HiddenObjects = m_node.HiddenObjects.Get(),
                                           .Filter = m_node.LayerSet.Get(),
                                           .Dragged = dragged});
    if (point)
        m_snapOrchestrator.SetDraggedPoint(view, *point);

    const Vector2f size = GetGeometry().GetFocalPlaneSize();
    if (!m_snapOrchestrator.Snap(view, size, size.y / ReachesPerViewHeight))
        return std::nullopt;
    return m_snapOrchestrator.GetResult();
}

} // namespace UI::Windows
