#pragma once

#include "Core/Concurrency/LeanMutex.h"
#include "Model/Base/Fixtures/FixtureControllerMode.h"
#include "Model/Base/Project/ProjectItem.h"
#include "Model/Base/Project/UniversePatchable.h"

#include <atomic>
#include <mutex>

namespace Model::Base {

class FilterSet;

/// One DMX address of a fixture, with the modes that it can run in. It turns its universe's levels into commands for
/// the fixture, and control values back into levels.
///
/// Levels are decoded on whichever thread delivers them, under the controller's own lock and no document lock. That
/// lock is never held across a notification. All else needs the document lock.
class FixtureController final : public ProjectItem, public UniversePatchable {
public:
    static constexpr NodeKind Kind = 0x340000;
    static constexpr PropertyId PatchId = 0x340001;
    static constexpr PropertyId ActiveModeId = 0x340002;

    static constexpr std::int32_t NoMode = -1;

    /// For the list of `fixture`.
    explicit FixtureController(Fixture& fixture);

    UniversePatchProperty Patch{*this, PatchId, GetProject()};

    /// An index into the modes. With any other value the controller does nothing.
    DocumentProperty<std::int32_t> ActiveMode{*this, ActiveModeId, NoMode};

    Fixture& GetFixture() const { return m_fixture; }

    std::span<const FixtureControllerMode> GetModes() const { return m_modes; }

    /// Null when there is none.
    const FixtureControllerMode* GetActiveMode() const;

    /// Appends a mode, with its cell modes built, to a controller that is not attached. The first one becomes active.
    void AddMode(FixtureControllerMode mode);

    /// False when no mode has the identifier.
    bool SelectModeByIdentifier(const Uuid& libraryIdentifier, bool undoable);

    /// An unpatched copy for the list of `fixture`.
    std::unique_ptr<FixtureController> Clone(Fixture& fixture) const;

    /// Takes the patch of `source`, without undo. The first mode becomes active, or with `matchMode` the one most like
    /// that of `source`: by identifier, else by display text, else by channel count.
    void CopyInstanceFrom(const FixtureController& source, bool matchMode);

    /// True too while unpatched.
    bool IsIncludedBy(const FilterSet& filterSet) const;

    /// Decodes the universe's output, unless the controller's channels are as they were.
    void ApplyDmxLevels();

    /// Decodes the universe's output as if every channel had changed.
    void ResetDmxState();

    /// Both ask the active mode, as `FixtureControllerMode` describes. Writing also needs a patch.
    bool HasControl(const RealTime::MechanicalCommand& request) const;
    bool SetControlValue(const RealTime::MechanicalCommand& request, float value,
                         UniverseFeedbackBuffer* feedback = nullptr);

    Uuid GetPatchedIdentifier() const override;
    UniversePatchProperty& GetPatch() override { return Patch; }
    String GetManufacturerName() const override;
    String GetModelName() const override;
    std::uint16_t GetChannelCount() const override;
    String GetChannelName(std::uint16_t index) const override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<FixtureController> ReadStream(StreamingContext& context, StreamReader& reader,
                                                         Fixture& fixture);
    void WriteStream(StreamingContext& context, StreamWriter& writer, bool withPatch = true) const;

    /// Null without an error for an element of another class.
    static std::unique_ptr<FixtureController> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                            Fixture& fixture);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent, bool withPatch = true) const;

private:
    std::optional<std::size_t> GetActiveIndex() const {
        const std::int32_t index = ActiveMode.Get();
        if (index < 0 || std::cmp_greater_equal(index, m_modes.size()))
            return std::nullopt;
        return index;
    }
    std::int32_t FindModeLike(const FixtureControllerMode& other) const;
    void StoreActiveMode(std::int32_t stored);

    /// Has the next decoding look at the levels, even if the universe's output is as it was.
    void ForgetDecodedRevision();

    /// Needs the controller's lock.
    void Decode();

    Fixture& m_fixture;
    std::vector<FixtureControllerMode> m_modes;

    Core::Concurrency::LeanMutex m_mutex;      ///< For the state of the modes' decoding, and for what follows.
    std::vector<std::uint8_t> m_decodedLevels; ///< Empty when they are to be decoded again.
    std::optional<std::size_t> m_decodedMode;  ///< The mode that decoded them, which may skip what stays as it was.

    /// The output revision of the universe that the levels were read at, or 0. Read without the lock.
    std::atomic<std::uint64_t> m_decodedRevision = 0;
};

} // namespace Model::Base
