/*
 * Reads and writes a view in two forms, a binary stream and a block tree. The stream goes by
 * position, so ReadStream and WriteStream must handle the values in the same order, from the
 * number to the camera. The tree goes by name, and describes the view with a legacy pair of type
 * and mode, which ReadLegacyType maps to one of the present types once the camera has been read.
 * In both forms the camera joins the view through AdoptCamera.
 */
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

namespace {

// Streams from this version on hold the type and the three custom settings. Earlier ones have
// eight other bytes in that place.
constexpr FileVersion FirstWithViewTypes = 220000004;

/// What the tree form calls a view's type. Its mode has the values of `ModelSpaces`.
enum class LegacyViewTypes : std::int32_t { Top = 0, Front = 1, Side = 2, Perspective = 3, OtherPerspective = 4 };

} // namespace

std::unique_ptr<SimulatorView> SimulatorView::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                         Project* project) {
    // The number comes first in the stream because it is constant, and so must be known when the
    // view is constructed.
    auto view = std::make_unique<SimulatorView>(project, reader.Read<std::uint32_t>());
    // The eight bytes of an older stream are read and dropped, which keeps the reader in line for
    // the layer set that follows. The four properties then stay as the constructor left them.
    if (context.Version() >= FirstWithViewTypes)
        LoadAll(reader, view->Type, view->CustomProjection, view->CustomFaceStyle, view->CustomModelSpace);
    else
        reader.Read<std::uint64_t>();
    // The references are looked up among the project's own lists. Without a project there is no
    // list to search.
    view->LayerSet.Load(reader, project ? &project->FilterSets : nullptr);
    view->PlotStyle.Load(reader, project ? &project->PlotStyles : nullptr);
    LoadAll(reader, view->Cameras, view->HiddenObjects, view->ProjectInformation, view->FixtureInformation,
            view->QualityInformation, view->Grid, view->GridWidth, view->GridHeight);
    if (auto camera = Base::Camera::ReadSelectable(context, reader, project))
        view->AdoptCamera(std::move(camera));
    return UnlessFailed(std::move(view), context, reader);
}

void SimulatorView::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    writer.Write(m_number);
    SaveAll(writer, Type, CustomProjection, CustomFaceStyle, CustomModelSpace, LayerSet, PlotStyle);
    SaveAll(writer, Cameras, HiddenObjects, ProjectInformation, FixtureInformation, QualityInformation, Grid, GridWidth,
            GridHeight);
    // The camera comes last, as ReadStream expects, and has to exist.
    Camera->WriteStream(context, writer);
}

std::unique_ptr<SimulatorView> SimulatorView::ReadBlockTree(ProjectDeserializationContext& context,
                                                            const BlockTree& element, Project* project) {
    if (element.Name() != "SimulatorView")
        return nullptr;

    // A missing number becomes 0, which is none of the default views and gets the general name.
    auto view = std::make_unique<SimulatorView>(project, element.Find<std::uint32_t>(context, "Name").value_or(0));
    view->LayerSet.Load(context, element, "LayerSet", project ? &project->FilterSets : nullptr);
    view->PlotStyle.Load(context, element, "PlotStyle", project ? &project->PlotStyles : nullptr);
    view->HiddenObjects.LoadBool32(context, element, "HiddenObjects");
    view->ProjectInformation.LoadBool32(context, element, "ProjectInformation");
    view->FixtureInformation.LoadBool32(context, element, "FixtureInformation");
    view->QualityInformation.LoadBool32(context, element, "QualityInformation");
    view->Grid.LoadBool32(context, element, "Grid");
    view->GridWidth.Load(context, element, "GridWidth");
    view->GridHeight.Load(context, element, "GridHeight");
    view->ReadCameraElement(context, element);
    // The legacy type may turn the camera, so it is read after the camera and only if there is
    // one. Without one, ReadCameraElement has already set the error.
    if (view->Camera)
        view->ReadLegacyType(context, element);
    return UnlessFailed(std::move(view), context);
}

/// Anything but exactly one camera is an error.
void SimulatorView::ReadCameraElement(ProjectDeserializationContext& context, const BlockTree& element) {
    // Children that give no camera are passed over. A second camera sets the error and is dropped,
    // while the first stays with the view.
    for (const BlockTree& child : element.Children()) {
        auto camera = Base::Camera::ReadBlockTree(context, child, GetProject());
        if (camera && Camera)
            context.SetError();
        else if (camera)
            AdoptCamera(std::move(camera));
    }
    if (!Camera)
        context.SetError();
}

void SimulatorView::ReadLegacyType(StreamingContext& context, const BlockTree& element) {
    const auto type = element.Find<LegacyViewTypes>(context, "Type").value_or(LegacyViewTypes::Top);
    const auto mode = element.Find<ModelSpaces>(context, "Mode").value_or(ModelSpaces::Screen);

    // In screen mode, a perspective type has no fixed counterpart and becomes a custom view, whose
    // CustomProjection is Perspective by default. For example, type 3 with mode Screen gives
    // Custom, while type 1 with the same mode gives Wireframe.
    const bool isPerspective = type == LegacyViewTypes::Perspective || type == LegacyViewTypes::OtherPerspective;
    switch (mode) {
    case ModelSpaces::Screen: Type.Store(isPerspective ? Types::Custom : Types::Wireframe); break;
    case ModelSpaces::Plot: Type.Store(Types::Plot); break;
    case ModelSpaces::Live: Type.Store(Types::Live); break;
    }

    // The first three types turn the camera that was just read, whatever the mode. The perspective
    // types leave it as it was stored.
    switch (type) {
    case LegacyViewTypes::Top: Camera->ViewFromTop(); break;
    case LegacyViewTypes::Front: Camera->ViewFromFront(); break;
    case LegacyViewTypes::Side: Camera->ViewFromSide(); break;
    default: break;
    }
}

BlockTree* SimulatorView::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("SimulatorView");
    element.Put(context, "Name", m_number);
    // Both values are constant, so ReadLegacyType makes a Wireframe view of any view written here.
    element.Put(context, "Type", LegacyViewTypes::Top);
    element.Put(context, "Mode", ModelSpaces::Screen);
    LayerSet.Save(context, element, "LayerSet");
    PlotStyle.Save(context, element, "PlotStyle");
    Cameras.SaveBool32(context, element, "Cameras");
    HiddenObjects.SaveBool32(context, element, "HiddenObjects");
    ProjectInformation.SaveBool32(context, element, "ProjectInformation");
    FixtureInformation.SaveBool32(context, element, "FixtureInformation");
    QualityInformation.SaveBool32(context, element, "QualityInformation");
    Grid.SaveBool32(context, element, "Grid");
    GridWidth.Save(context, element, "GridWidth");
    GridHeight.Save(context, element, "GridHeight");
    // A camera that could not be written marks the whole context as failed, since a view element
    // without one is an error to the reader.
    if (!Camera->WriteBlockTree(context, element))
        context.SetError();
    return UnlessFailed(element, context);
}

} // namespace Model::Base
