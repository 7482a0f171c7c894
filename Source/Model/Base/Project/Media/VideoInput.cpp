/*
 * Ties a capture device in the document to a live video, which exists from Attach to Detach,
 * carries the node's own identifier and has a fixed size of 640 by 360. While it exists, a new
 * name or device link is passed straight on to it.
 */
#include "Model/Base/Project/Media/VideoInput.h"

#include "Model/RealTime/Video.h"

namespace Model::Base {

std::unique_ptr<VideoInput> VideoInput::ReadBinary(StreamingContext& context, StreamReader& reader, Project* project) {
    auto input = std::make_unique<VideoInput>(project);
    // The stream holds no field names, so this order must stay that of WriteBinary.
    LoadAll(reader, input->Name, input->DeviceLink, input->DeviceLabel);
    return UnlessFailed(std::move(input), context, reader);
}

void VideoInput::WriteBinary(StreamingContext&, StreamWriter& writer) const {
    SaveAll(writer, Name, DeviceLink, DeviceLabel);
}

void VideoInput::Attach(DocumentNode* parent, bool fromUndo) {
    constexpr Vector2i FrameSize(640, 360);
    ProjectItem::Attach(parent, fromUndo);
    if (m_video)
        return;
    m_video = RealTime::Video::Create(GetIdentifier(), Name.Get(), FrameSize);
    if (m_video)
        m_video->SetDeviceSource(DeviceLink.Get());
}

void VideoInput::Detach(bool fromUndo) {
    ProjectItem::Detach(fromUndo);
    m_video = nullptr;
}

void VideoInput::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // Without a video a change is only stored, and Attach hands over the values then in force.
    if (m_video && id == NameId)
        m_video->SetName(Name.Get());
    if (m_video && id == DeviceLinkId)
        m_video->SetDeviceSource(DeviceLink.Get());
    ProjectItem::NotifyChanged(id, flags);
}

} // namespace Model::Base
