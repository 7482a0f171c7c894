/*
 * Turns a view's stored settings into the ones it is drawn with, and makes views together with
 * their cameras. The fixed types settle model space, projection and face style by themselves,
 * while a custom view works them out from its own three properties. The effective projection and
 * the camera's frame feed ClassifySimulatorView, on which the standard-view queries rest, and
 * CopyViewSettings hands the outcome to a rendering context. A camera comes in through
 * AdoptCamera, and must be there before settings are copied.
 */
#include "Model/Base/Scene/Cameras/SimulatorView.h"

#include "Core/Types/Angles.h"
#include "Core/Types/UnitKind.h"
#include "Core/Types/UnitSettings.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Plots/PlotStyle.h"
#include "Primitives/RenderingContext.h"
#include "Services/Translator.h"

namespace Model::Base {

namespace {

constexpr float StandardViewTolerance = Core::Types::ToRadians(0.5f);

// Read whenever a view is constructed, so a later change of units leaves the grids of existing
// views as they are. A foot gives cells of about 0.305 m.
float DefaultGridCell() {
    return Core::Types::UnitSettings::Imperial ? static_cast<float>(Core::Types::MetresPerFoot) : 1;
}

} // namespace

SimulatorView::SimulatorView(Project* project, std::uint32_t number)
    : ProjectItem(project, Kind),
      GridWidth(*this, GridWidthId, DefaultGridCell()),
      GridHeight(*this, GridHeightId, DefaultGridCell()),
      m_number(number) {}

std::unique_ptr<SimulatorView> SimulatorView::CreateDefault(Project* project, std::uint32_t number, const Vector3f& eye,
                                                            const Vector3f& target) {
    CameraFrame frame;
    frame.LookAt(eye, target);
    auto camera = Base::Camera::Create(project);
    // Only the frame's transformation goes to the camera, and it is stored before the view listens
    // to it.
    camera->Transformation.Store(frame.Transformation);

    auto view = std::make_unique<SimulatorView>(project, number);
    view->AdoptCamera(std::move(camera));
    return view;
}

// Replaces whatever name the camera was read with by the one for the view's number. Name and
// handler have to be set first, because the pointer is empty once it has been moved into the
// property.
void SimulatorView::AdoptCamera(std::unique_ptr<Base::Camera> camera) {
    camera->SetName(GetDefaultName());
    camera->AddHandler(this);
    Camera.Set(std::move(camera), WithoutUndo);
}

void SimulatorView::HandleLayerSetSelected(FilterSet& filterSet, bool undoable) {
    LayerSet.Set(&filterSet, undoable);
}

String SimulatorView::GetDefaultName() const {
    switch (m_number) {
    case 1: return Translate("SimulatorView", "AlphaName");
    case 2: return Translate("SimulatorView", "BetaName");
    case 3: return Translate("SimulatorView", "GammaName");
    default: return Translate("SimulatorView", "DefaultName");
    }
}

ModelSpaces SimulatorView::GetEffectiveMode() const {
    switch (Type.Get()) {
    case Types::Wireframe: return ModelSpaces::Screen;
    case Types::Plot: return ModelSpaces::Plot;
    case Types::Live: return ModelSpaces::Live;
    default:
        // Anything but plot or live counts as screen, so an unknown value from a file still gives
        // a valid space.
        const ModelSpaces space = CustomModelSpace.Get();
        return space == ModelSpaces::Plot || space == ModelSpaces::Live ? space : ModelSpaces::Screen;
    }
}

SimulatorView::Projections SimulatorView::GetEffectiveProjection() const {
    switch (Type.Get()) {
    case Types::Wireframe:
    case Types::Plot: return Projections::Orthographic;
    case Types::Live: return Projections::Perspective;
    default:
        // Solid faces in live space force perspective. A custom view with these two draws in
        // perspective even if its CustomProjection is Orthographic, and the stored choice counts
        // again once either of them changes.
        const bool isLit = CustomFaceStyle.Get() == FaceStyles::Solid && CustomModelSpace.Get() == ModelSpaces::Live;
        return isLit || CustomProjection.Get() != Projections::Orthographic ? Projections::Perspective
                                                                            : Projections::Orthographic;
    }
}

SimulatorView::FaceStyles SimulatorView::GetEffectiveFaceStyle() const {
    switch (Type.Get()) {
    case Types::Wireframe:
    case Types::Plot: return FaceStyles::Wireframe;
    case Types::Live: return FaceStyles::Solid;
    default: return CustomFaceStyle.Get() == FaceStyles::Wireframe ? FaceStyles::Wireframe : FaceStyles::Solid;
    }
}

TransformViews SimulatorView::GetStandardView() const {
    return Object::ToTransformView(UI::Gx::ClassifySimulatorView(*this));
}

TransformViews SimulatorView::GetPlotStandardView(bool adjustsPlots) const {
    // A view from the front gives PlotFront in plot space with the flag set, but Model in live or
    // screen space.
    return adjustsPlots && GetEffectiveMode() == ModelSpaces::Plot ? GetStandardView() : TransformViews::Model;
}

void SimulatorView::CopyViewSettings(UI::Gx::RenderingContext& context) const {
    context.ViewKind = UI::Gx::ClassifySimulatorView(*this);
    context.ModelSpace = GetEffectiveMode();
    context.FaceStyle = GetEffectiveFaceStyle();
    // One property switches both the grid and the axes.
    context.Grid = context.Axes = Grid.Get();
    context.GridWidth = GridWidth.Get();
    context.GridHeight = GridHeight.Get();
    context.Cameras = Cameras.Get();
    context.HiddenObjects = HiddenObjects.Get();
    context.FixtureInformation = FixtureInformation.Get();
    context.ProjectInformation = ProjectInformation.Get();
    context.QualityInformation = QualityInformation.Get();
    // This reads through the camera without a test, so a view fresh from the constructor cannot be
    // copied yet.
    context.LaserFade = Camera->LaserFlickerEffect.Get();
    context.Camera = Camera.Get();
    context.PlotStyle = PlotStyle.Get();
    if (LayerSet)
        context.SetVisibility(LayerSet->GetLayerMask(), LayerSet->GetUniverseMask());
    else
        context.SetVisibility({}, {});
}

} // namespace Model::Base

UI::Gx::ViewKinds UI::Gx::ClassifySimulatorView(const Model::Base::SimulatorView& view) {
    // The projection is tested before the camera's direction. A live view that looks straight down
    // is therefore Perspective and not a top view.
    if (view.GetEffectiveProjection() == Model::Base::SimulatorView::Projections::Perspective)
        return ViewKinds::Perspective;
    const Model::Base::CameraFrame frame = view.Camera->GetFrame();
    return frame.FindStandardView(Model::Base::StandardViewTolerance).value_or(ViewKinds::Orthographic);
}
