#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Model/Base/Project/ProjectItem.h"

#include <span>
#include <vector>

namespace Communication::Base {
class LaserImage;
}

namespace Model::Base {

/// A recorded piece of a show. Its frames and its duration do not change once it is in a project, so playback reads
/// them with no lock.
class Snapshot final : public ProjectItem {
public:
    struct CameraRecord {
        Uuid CameraIdentifier;
        Matrix4f Transformation;
    };

    struct DmxLevelsRecord {
        Uuid ObjectIdentifier; ///< Of a fixture or a texture generator.
        Uuid ModeIdentifier;   ///< The levels apply only while the object is in this mode.
        std::vector<std::uint8_t> Levels;
    };

    struct MediaStreamRecord {
        String StreamName;
        std::vector<std::uint8_t> VideoFrameData; ///< A JPEG or PNG file, or nothing.
        std::vector<std::uint8_t> LaserFrameData; ///< A serialised laser image, or nothing.

        /// Either picture may be null.
        static MediaStreamRecord Create(const String& streamName, const Image* picture,
                                        const Communication::Base::LaserImage* laserImage);
    };

    struct Frame {
        std::uint32_t TimeOffset = 0; ///< Milliseconds from the start.
        std::vector<CameraRecord> CameraRecords;
        std::vector<DmxLevelsRecord> DmxLevelsRecords;
        std::vector<MediaStreamRecord> MediaStreamRecords;

        void AddCameraRecord(CameraRecord record) { CameraRecords.push_back(record); }
        void AddDmxLevelsRecord(DmxLevelsRecord record) { DmxLevelsRecords.push_back(std::move(record)); }
        void AddMediaStreamRecord(MediaStreamRecord record) { MediaStreamRecords.push_back(std::move(record)); }

        /// The first record of exactly this name, or null. An empty name finds none.
        const MediaStreamRecord* FindMediaStreamRecord(const String& streamName) const;

        /// A failed read leaves the context's error flag set.
        static Frame ReadStream(StreamingContext& context, StreamReader& reader);
        void WriteStream(StreamWriter& writer) const;
        static Frame ReadBlockTree(StreamingContext& context, const BlockTree& element);
        void WriteBlockTree(StreamingContext& context, BlockTree& parent) const;
    };

    static constexpr NodeKind Kind = 0x3F0000;
    enum : PropertyId { NameId = Kind + 1, ThumbnailId };

    explicit Snapshot(Project* project) : ProjectItem(project, Kind) {}

    static std::unique_ptr<Snapshot> Create(Project* project) { return std::make_unique<Snapshot>(project); }

    DocumentProperty<String> Name{*this, NameId, nullptr};
    DocumentProperty<Ref<Image>> Thumbnail{*this, ThumbnailId};

    /// Milliseconds after which playback starts again; 0 plays once.
    std::uint32_t Duration = 0;

    /// Frames are played in this order, so add them by ascending time.
    void AddFrame(Frame frame) { m_frames.push_back(std::move(frame)); }
    std::span<const Frame> GetFrames() const { return m_frames; }

    static std::unique_ptr<Snapshot> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;
    static std::unique_ptr<Snapshot> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                   Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

private:
    std::vector<Frame> m_frames;
};

} // namespace Model::Base
