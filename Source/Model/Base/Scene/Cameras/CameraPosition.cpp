/*
 * Keeps a camera frame as a project item whose two parts are document properties. `SetFrame`
 * changes both under one write lock, so no other writer comes between them. `ReadStream` and
 * `WriteStream` must keep the same order: the base part, the transformation, then the focal
 * distance.
 */
#include "Model/Base/Scene/Cameras/CameraPosition.h"

namespace Model::Base {

std::unique_ptr<CameraPosition> CameraPosition::Create(Project* project) {
    return std::make_unique<CameraPosition>(project);
}

void CameraPosition::SetFrame(const CameraFrame& frame, bool undoable) {
    const WriteGuard guard(GetDocument());
    Transformation.Set(frame.Transformation, undoable);
    FocalDistance.Set(frame.FocalDistance, undoable);
}

std::unique_ptr<CameraPosition> CameraPosition::ReadStream(StreamingContext& context, StreamReader& reader,
                                                           Project* project) {
    auto position = Create(project);
    position->ReadBinary(context, reader);
    LoadAll(reader, position->Transformation, position->FocalDistance);
    return UnlessFailed(std::move(position), context, reader);
}

void CameraPosition::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    WriteBinary(context, writer);
    SaveAll(writer, Transformation, FocalDistance);
}

} // namespace Model::Base
