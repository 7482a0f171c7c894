#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Model/Base/Project/ProjectItem.h"
#include "Model/Base/Project/UniversePatchProperty.h"
#include "Model/Base/Project/UniversePatchable.h"

#include <mutex>
#include <optional>
#include <vector>

namespace Model::RealTime {
class Video;
}

namespace Model::Base {

/// Plays the films and pictures of a playlist into a media stream, for as long as it is attached. Its first DMX channel
/// plays, pauses and rewinds, in steps of 8 levels; its second picks one of eight entries, in steps of 32.
class VideoPlayer final : public ProjectItem, public UniversePatchable {
public:
    class PlaylistEntry final : public ProjectItem {
    public:
        static constexpr NodeKind Kind = 0x3D0000;
        static constexpr PropertyId PathId = Kind + 1;

        PlaylistEntry(Project* project, const String& path) : ProjectItem(project, Kind), Path(*this, PathId, path) {}

        DocumentProperty<String> Path;
    };

    /// The stored codes. Any other gives a picture of no size.
    enum class OutputResolutions : std::int32_t {
        Size320x256 = 0,
        Size320x240 = 1,
        Size320x213 = 2,
        Size320x200 = 3,
        Size320x180 = 4,
        Size512x270 = 5,
        Size640x480 = 10,
        Size1024x768 = 11,
        Size1600x1200 = 12,
        Size640x400 = 31,
        Size1280x800 = 32,
        Size1920x1200 = 33,
        Size640x360 = 41,
        Size1280x720 = 42,
        Size1920x1080 = 43,
        Size1024x540 = 51,
        Size2048x1080 = 52,
    };

    static constexpr NodeKind Kind = 0x330000;
    enum : PropertyId { PlaylistId = Kind + 1, PatchId, NameId, OutputResolutionId };
    static constexpr std::int32_t NoEntry = -1;

    explicit VideoPlayer(Project* project) : ProjectItem(project, Kind) {}

    DocumentNodeList<PlaylistEntry> Playlist{*this, PlaylistId};
    UniversePatchProperty Patch{*this, PatchId, GetProject()};
    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<OutputResolutions> OutputResolution{*this, OutputResolutionId, OutputResolutions::Size320x240};

    Vector2i GetOutputSize() const;

    /// Null while the player is detached, and when there can be no video. Needs the document lock, as does the next.
    const Ref<RealTime::Video>& GetVideo() const { return m_video; }
    std::int32_t GetCurrentEntry() const { return m_currentEntry; }

    /// Starts playing that entry, unless it is the current one. Takes the write lock.
    void SelectEntry(std::int32_t index);

    /// The path itself, or a file of its name beside the project or the program. Empty when none of them exists.
    static String ResolveMediaPath(const Project* project, const String& path);

    Uuid GetPatchedIdentifier() const override { return GetIdentifier(); }
    UniversePatchProperty& GetPatch() override { return Patch; }
    String GetManufacturerName() const override { return "Lumaret"; }
    String GetModelName() const override { return "Video Player"; }
    std::uint16_t GetChannelCount() const override { return ChannelCount; }
    String GetChannelName(std::uint16_t index) const override;

    static std::unique_ptr<VideoPlayer> ReadBinary(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteBinary(StreamingContext& context, StreamWriter& writer) const;
    static std::unique_ptr<VideoPlayer> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                      Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

private:
    static constexpr std::uint16_t ChannelCount = 2;

    /// In the order of their level ranges.
    enum class Controls { Pause, Play, RestartAndPlay, PauseAndRewind, None };

    struct Input {
        Controls Control;
        std::int32_t Entry;

        bool operator==(const Input&) const = default;
    };

    void UpdateFromDmx();
    void ForgetLastInput();
    void ApplyLiveInput() override;
    void ApplyControl(Controls control);
    void OpenCurrentEntry();

    String GetPlaylistText() const;
    void AddPlaylistEntries(const String& text);

    Ref<RealTime::Video> m_video;
    std::int32_t m_currentEntry = NoEntry;
    std::optional<Input> m_appliedInput;

    std::mutex m_inputLock; ///< A leaf.
    std::optional<Input> m_lastInput;
    std::vector<Input> m_waitingInputs; ///< Every one is applied, so that no short pulse is lost.
};

} // namespace Model::Base
