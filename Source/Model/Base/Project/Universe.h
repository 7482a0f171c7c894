#pragma once

#include "Communication/Base/UniverseHandler.h"
#include "Model/Base/Project/ProjectItem.h"

#include <array>
#include <atomic>
#include <bitset>
#include <mutex>
#include <span>

namespace Model::Base {

/// A 512-channel DMX universe of the project. It merges live, blind and overridden levels into the output levels that
/// patched devices read. Channels count from 0.
///
/// The levels and the link have a leaf lock of their own, so any thread may read them without the document lock.
class Universe final : public ProjectItem, private Communication::Base::UniverseHandler {
public:
    static constexpr std::uint16_t ChannelCount = 512;
    using Levels = std::array<std::uint8_t, ChannelCount>;

    /// How addresses are shown: as "name.channel", or counted through all universes.
    enum class PatchStyles : std::int32_t { Indexed = 0, Contiguous = 1 };

    /// When blind levels take the place of the live ones. `Automatic` is for as long as they keep arriving.
    enum class BlindModes : std::int32_t { Never = 0, Automatic = 1, Only = 2 };

    /// Orders universes by name, as people would.
    struct ListSortComparer {
        bool operator()(const Universe* a, const Universe* b) const {
            return String::CompareNatural(a->Name.Get(), b->Name.Get()) < 0;
        }
    };

    static constexpr std::int32_t Unnumbered = 0;

    static constexpr NodeKind Kind = 0xB0000;
    static constexpr PropertyId NameId = 0xB0001;
    static constexpr PropertyId PatchBaseId = 0xB0002;
    static constexpr PropertyId PatchStyleId = 0xB0003;
    static constexpr PropertyId BlockAutoConnectionId = 0xB0004;
    static constexpr PropertyId ShowLevelsInDMXId = 0xB0005;
    static constexpr PropertyId BlindModeId = 0xB0006;

    /// A device was patched into the universe, within it or out of it.
    static constexpr PropertyId PatchChangedId = 0xBF001;
    /// The output was merged for the model's sake.
    static constexpr PropertyId LevelsChangedId = 0xBF002;
    /// The output was merged for live input, most often on a provider's thread.
    static constexpr PropertyId LiveLevelsChangedId = 0xBF003;

    /// Whether a change stands for new output levels.
    static constexpr bool IsLevelChange(PropertyId id) { return id == LevelsChangedId || id == LiveLevelsChangedId; }

    explicit Universe(Project* project) : ProjectItem(project, Kind) {}
    ~Universe() override;

    DocumentProperty<String> Name{*this, NameId};

    /// The universe's number in addresses, from 1.
    DocumentProperty<std::int32_t> PatchBase{*this, PatchBaseId, Unnumbered};
    DocumentProperty<PatchStyles> PatchStyle{*this, PatchStyleId, PatchStyles::Indexed};

    /// Keeps the project from linking the universe by its number.
    DocumentProperty<bool> BlockAutoConnection{*this, BlockAutoConnectionId};
    DocumentProperty<bool> ShowLevelsInDMX{*this, ShowLevelsInDMXId};

    /// Not stored.
    DocumentProperty<BlindModes> BlindMode{*this, BlindModeId, BlindModes::Automatic};

    /// The position in the project's list, which the project keeps up to date.
    std::atomic<std::int32_t> ListIndex = 0;

    /// The first universe with this name, or else with the number that the text starts with.
    static Universe* FindByText(const String& text, const Project& project);
    static Universe* FindByNumber(std::int32_t number, const Project& project);

    /// Counts from 1 through all universes.
    static std::int64_t GetAbsoluteAddress(std::int32_t number, std::uint16_t channel);

    /// As in "513-1024" or "2.1-512".
    static String GetRangeText(std::int32_t number, PatchStyles style);

    // Levels. A channel past the end reads as 0 and is not written.

    Levels GetOutputLevels() const;
    std::uint8_t GetOutputLevel(std::size_t channel) const;
    /// Returns the output revision of the levels that it has read.
    std::uint64_t ReadOutputLevels(std::size_t start, std::span<std::uint8_t> levels) const;

    /// Rises whenever the output levels change, and never stands for the levels of two universes. It takes no lock, so
    /// that a device which has decoded one revision can let a notification pass cheaply when it brings nothing new.
    std::uint64_t GetOutputRevision() const { return m_outputRevision; }

    /// While this thread announces the universe's output and that output is still current, the levels that the
    /// announcement merged, with their revision in `revision`; else null. A device that hears the announcement can
    /// decode them without the universe's lock.
    const Levels* GetAnnouncedOutput(std::uint64_t& revision) const;

    /// The levels last received, which are also the ones that a file holds.
    Levels GetLiveLevels() const;

    /// Stands in for a source that is not there. The output follows at the next merge.
    void SetLiveLevels(std::size_t start, std::span<const std::uint8_t> levels);

    /// Lets `edit` change single live levels in place, all under one lock: `edit(Levels&)`. The output follows at the
    /// next merge.
    template <typename Edit>
    void EditLiveLevels(Edit&& edit) {
        const std::scoped_lock lock(m_mutex);
        edit(m_liveLevels);
    }

    /// Forces channels, or lets them go again. With `merge` clear the caller calls `UpdateLevels` after its last
    /// change. Both need the document write lock.
    void SetOverrideLevels(std::uint16_t start, std::span<const std::uint8_t> levels, bool merge = true);
    void ClearOverrideLevels(std::uint16_t start, std::uint16_t count, bool merge = true);

    /// Merges the output and announces it.
    void UpdateLevels(bool fromLive = false);

    /// Whether the last merge took the blind levels.
    bool IsBlindInUse() const;

    // The link to a provider's live universe. Changing it needs the document write lock.

    /// Nil while unlinked.
    Uuid GetExternalUniverse() const;
    bool IsLinked() const { return !GetExternalUniverse().IsNil(); }

    /// What finds the live universe again after it has gone, or in another run. Needs the document lock.
    const String& GetRecreationData() const { return m_recreationData; }

    /// The live universe's name, a note that it is being searched for, or an empty text. Needs the document lock.
    String GetExternalUniverseName() const;

    /// Nil unlinks and forgets the recreation data. An unknown identifier unlinks and keeps it.
    void SetExternalUniverse(const Uuid& identifier, const String& recreationData);

    /// Links an unlinked universe to the live one that its recreation data names.
    void ConnectByRecreationData();

    /// Links the universe to the live one at the position of its number, or unlinks it when there is none.
    void ConnectByNumber();

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<Universe> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// Null without an error for an element of another class.
    static std::unique_ptr<Universe> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                   Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

private:
    void HandleUniverseReleased(Communication::Base::Universe& source) override;
    void HandleUniverseChanged(Communication::Base::Universe& source, std::uint32_t changeMask) override;

    /// Returns whether the universe is now linked.
    bool Link(const Uuid& identifier);
    void Unlink();

    /// Returns whether the output was merged.
    bool Receive(const Communication::Base::Universe& source, std::uint32_t changeMask);

    // These two need the leaf lock.
    bool WantsBlindLevels() const;
    void Merge(bool useBlind);

    void DerivePatchStyle();

    static std::uint64_t NextOutputRevision();

    String m_recreationData = String::Empty;

    /// Outlasts a release, so that unregistering still waits for the call that announced it.
    Uuid m_registeredWith;

    mutable std::mutex m_mutex; ///< For all that follows.
    Uuid m_externalUniverse;
    Levels m_liveLevels{};
    Levels m_blindLevels{};
    Levels m_overrideLevels{};
    Levels m_outputLevels{};
    std::atomic<std::uint64_t> m_outputRevision = NextOutputRevision(); ///< Written under the lock.
    std::bitset<ChannelCount> m_overridden;
    std::uint32_t m_blindInputTime = 0; ///< A tick count, or 0 before any blind input.
    bool m_isBlindInUse = false;
};

} // namespace Model::Base
