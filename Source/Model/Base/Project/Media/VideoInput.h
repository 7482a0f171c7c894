#pragma once

#include "Model/Base/Project/ProjectItem.h"

namespace Model::RealTime {
class Video;
}

namespace Model::Base {

/// A camera or a capture card, whose picture is a media stream for as long as the node is attached.
class VideoInput final : public ProjectItem {
public:
    static constexpr NodeKind Kind = 0x460000;
    enum : PropertyId { NameId = Kind + 1, DeviceLinkId, DeviceLabelId };

    explicit VideoInput(Project* project) : ProjectItem(project, Kind) {}

    DocumentProperty<String> Name{*this, NameId};
    /// The device's path. One that names no device gives no picture, and no error.
    DocumentProperty<String> DeviceLink{*this, DeviceLinkId};
    DocumentProperty<String> DeviceLabel{*this, DeviceLabelId}; ///< Only stored.

    static std::unique_ptr<VideoInput> ReadBinary(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteBinary(StreamingContext& context, StreamWriter& writer) const;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

private:
    Ref<RealTime::Video> m_video;
};

} // namespace Model::Base
