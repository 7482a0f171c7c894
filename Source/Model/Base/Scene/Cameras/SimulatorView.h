#pragma once

#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/CameraHandler.h"

namespace UI::Gx {
struct RenderingContext;
}

namespace Model::Base {

/// All that one 3D view of the project shows, and how. A view that has been read or made by `CreateDefault` has a
/// camera, which the queries rely on. They need the document read lock.
class SimulatorView final : public ProjectItem, private CameraHandler {
public:
    enum class Types : std::int32_t { Wireframe = 0, Plot = 1, Live = 2, Custom = 3 };
    enum class Projections : std::int32_t { Orthographic = 0, Perspective = 1 };
    using FaceStyles = UI::Gx::FaceStyles;

    static constexpr NodeKind Kind = 0x70000;
    static constexpr PropertyId TypeId = 0x70001;
    static constexpr PropertyId CustomProjectionId = 0x70002;
    static constexpr PropertyId CustomFaceStyleId = 0x70003;
    static constexpr PropertyId CustomModelSpaceId = 0x70004;
    static constexpr PropertyId CameraId = 0x70005;
    static constexpr PropertyId LayerSetId = 0x70006;
    static constexpr PropertyId PlotStyleId = 0x70007;
    static constexpr PropertyId CamerasId = 0x70008;
    static constexpr PropertyId HiddenObjectsId = 0x70009;
    static constexpr PropertyId ProjectInformationId = 0x7000A;
    static constexpr PropertyId FixtureInformationId = 0x7000B;
    static constexpr PropertyId QualityInformationId = 0x7000C;
    static constexpr PropertyId GridId = 0x7000D;
    static constexpr PropertyId GridWidthId = 0x7000E;
    static constexpr PropertyId GridHeightId = 0x7000F;

    /// 1, 2 and 3 are the numbers of the three default views.
    SimulatorView(Project* project, std::uint32_t number);

    /// The camera keeps its default focal distance, wherever the target is.
    static std::unique_ptr<SimulatorView> CreateDefault(Project* project, std::uint32_t number, const Vector3f& eye,
                                                        const Vector3f& target);

    DocumentProperty<Types> Type{*this, TypeId};

    // These three count only in a custom view.
    DocumentProperty<Projections> CustomProjection{*this, CustomProjectionId, Projections::Perspective};
    DocumentProperty<FaceStyles> CustomFaceStyle{*this, CustomFaceStyleId, FaceStyles::Solid};
    DocumentProperty<ModelSpaces> CustomModelSpace{*this, CustomModelSpaceId};

    DocumentNodeProperty<Base::Camera> Camera{*this, CameraId};

    /// Without one the view shows every layer and universe.
    DocumentNodeReferenceProperty<FilterSet> LayerSet{*this, LayerSetId};
    DocumentNodeReferenceProperty<Plots::PlotStyle> PlotStyle{*this, PlotStyleId};

    DocumentProperty<bool> Cameras{*this, CamerasId, true};
    DocumentProperty<bool> HiddenObjects{*this, HiddenObjectsId};
    DocumentProperty<bool> ProjectInformation{*this, ProjectInformationId, true};
    DocumentProperty<bool> FixtureInformation{*this, FixtureInformationId};
    DocumentProperty<bool> QualityInformation{*this, QualityInformationId};

    /// The floor grid. Its cells are in metres, and start as one metre or one foot.
    DocumentProperty<bool> Grid{*this, GridId, true};
    DocumentProperty<float> GridWidth;
    DocumentProperty<float> GridHeight;

    std::uint32_t GetNumber() const { return m_number; }
    String GetDefaultName() const;

    /// The model space that the view draws in.
    ModelSpaces GetEffectiveMode() const;
    Projections GetEffectiveProjection() const;
    FaceStyles GetEffectiveFaceStyle() const;

    /// The plot view whose axes the camera has, within half a degree. `Model` for any other, and in perspective.
    TransformViews GetStandardView() const;
    bool IsStandardView() const { return GetStandardView() != TransformViews::Model; }
    bool IsTopView() const { return GetStandardView() == TransformViews::PlotTop; }
    bool IsFrontView() const { return GetStandardView() == TransformViews::PlotFront; }
    bool IsSideView() const { return GetStandardView() == TransformViews::PlotSection; }

    /// Where edits apply: the standard view if `adjustsPlots` is set and the view draws in plot space, else `Model`.
    TransformViews GetPlotStandardView(bool adjustsPlots) const;

    /// Fills in the view's settings, and leaves the rest of the context alone.
    void CopyViewSettings(UI::Gx::RenderingContext& context) const;

    static std::unique_ptr<SimulatorView> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                     Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;

    /// Null without an error for an element of another class. The tree form does not keep the view's type.
    static std::unique_ptr<SimulatorView> ReadBlockTree(ProjectDeserializationContext& context,
                                                        const BlockTree& element, Project* project);
    BlockTree* WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const;

private:
    void HandleLayerSetSelected(FilterSet& filterSet, bool undoable) override;

    void AdoptCamera(std::unique_ptr<Base::Camera> camera);
    void ReadCameraElement(ProjectDeserializationContext& context, const BlockTree& element);
    void ReadLegacyType(StreamingContext& context, const BlockTree& element);

    const std::uint32_t m_number;
};

} // namespace Model::Base

namespace UI::Gx {

/// The standard view, or else the projection.
ViewKinds ClassifySimulatorView(const Model::Base::SimulatorView& view);

} // namespace UI::Gx
