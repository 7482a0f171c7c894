#pragma once

#include "Model/Base/Project/ProjectItem.h"
#include "Model/Base/Scene/Cameras/CameraFrame.h"

namespace Model::Base {

/// A camera's frame that the user has put aside to return to. It starts as that of a new camera.
class CameraPosition final : public ProjectItem {
public:
    static constexpr NodeKind Kind = 0x450000;
    static constexpr PropertyId TransformationId = 0x450001;
    static constexpr PropertyId FocalDistanceId = 0x450002;

    explicit CameraPosition(Project* project) : ProjectItem(project, Kind) {}

    static std::unique_ptr<CameraPosition> Create(Project* project);

    DocumentProperty<Matrix4f> Transformation{*this, TransformationId, CameraFrame().Transformation};
    DocumentProperty<float> FocalDistance{*this, FocalDistanceId, CameraFrame().FocalDistance};

    CameraFrame GetFrame() const { return {Transformation.Get(), FocalDistance.Get()}; }
    void SetFrame(const CameraFrame& frame, bool undoable);

    static std::unique_ptr<CameraPosition> ReadStream(StreamingContext& context, StreamReader& reader,
                                                      Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;
};

} // namespace Model::Base
