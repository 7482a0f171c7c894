#pragma once

#include "Model/Base/Fixtures/FixtureControllerParameter.h"

#include <array>
#include <optional>
#include <span>

namespace Model::Base {

class Universe;
class UniverseFeedbackBuffer;

/// One DMX mode of a fixture: its channels in order. Once a controller has it, only the state of its decoding changes.
class FixtureControllerMode {
public:
    FixtureControllerMode(const Uuid& libraryIdentifier, const String& name,
                          std::vector<FixtureControllerParameter> parameters = {})
        : LibraryIdentifier(libraryIdentifier), Name(name), Parameters(std::move(parameters)) {}

    Uuid LibraryIdentifier; ///< May be nil.
    String Name;
    std::vector<FixtureControllerParameter> Parameters;

    /// As in "Extended, 24 chs".
    String GetDisplayText() const;

    /// A copy that has decoded nothing yet.
    FixtureControllerMode Clone() const;

    /// Notes for each emitter the colour mode of the first command that names it, and which parameters have commands
    /// for each control, so that encoding looks at those alone. Done again after any change to the parameters.
    void BuildCellModes();

    /// What `BuildCellModes` found, or `None`. `cell` counts from 0, and `selector` is 0 or 1.
    RealTime::CommandMode GetCellMode(std::size_t cell, std::size_t selector = 0) const;

    /// Whether a command that does not latch sets the control in all of the request's cells. A request without a mode,
    /// or without cells, accepts any.
    bool HasControl(const RealTime::MechanicalCommand& request) const;

    // Decoding. All need the controller's lock.

    /// `levels` starts at the mode's first channel. A parameter that needs a byte beyond them is skipped.
    void ApplyDmxLevels(Fixture& fixture, std::span<const std::uint8_t> levels);

    /// As `ApplyDmxLevels`, with `previous` levels of the same length that this mode decoded last, which then become
    /// `levels`: a parameter whose bytes are as they were there is taken as unchanged, unless another channel changed a
    /// mode or ended a hold. False, with nothing done, when the two are alike.
    bool ApplyChangedDmxLevels(Fixture& fixture, std::span<const std::uint8_t> levels,
                               std::span<std::uint8_t> previous);

    void ResetDmxState();

    /// The levels of one write: a channel, or the two of a 16-bit value, counted from the mode's first.
    struct DmxWrite {
        std::array<std::uint16_t, 2> Offsets{};
        std::array<std::uint8_t, 2> Levels{};
        std::uint8_t Count = 0;
    };

    /// The levels that come nearest to `value`, wherever the mode starts. None when no channel can produce the control.
    std::optional<DmxWrite> EncodeDmxLevels(const RealTime::MechanicalCommand& request, float value) const;

    /// Writes what `EncodeDmxLevels` gives: into `feedback` if there is one, or else into the universe unless that is
    /// linked. A channel past the universe's end is left out. False when no channel can produce the control. The caller
    /// holds no controller's lock.
    bool WriteDmxLevels(Universe& universe, std::uint16_t start, const RealTime::MechanicalCommand& request,
                        float value, UniverseFeedbackBuffer* feedback) const;

    /// Whether the two modes encode every request for `code` alike. It compares only the parameters that may have a
    /// command for it, and not the state of their decoding.
    bool EncodesLike(const FixtureControllerMode& other, RealTime::Control code) const;

    static std::optional<FixtureControllerMode> ReadStream(StreamingContext& context, StreamReader& reader);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// None without an error for an element of another class.
    static std::optional<FixtureControllerMode> ReadBlockTree(StreamingContext& context, const BlockTree& element);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

private:
    /// A command that does not latch, with what `HasControl` asks of it.
    struct IndexEntry {
        RealTime::Control Code;
        std::uint32_t Parameter;
        RealTime::CommandMode ControlMode;
        std::uint16_t FirstCell;
        std::uint16_t LastCell;

        auto operator<=>(const IndexEntry&) const = default;
    };

    static constexpr std::int32_t EightBitLayout = -2;

    bool SetDmxValues(Fixture& fixture, std::span<const std::uint8_t> levels, bool force);

    /// From the first to the last changed channel, and on to the 16-bit parameters whose low byte lies there.
    std::pair<std::size_t, std::size_t> WidenToHighBytes(std::size_t firstChanged, std::size_t lastChanged,
                                                         std::size_t count) const;

    std::optional<float> FindNearestValue(const RealTime::MechanicalCommand& request, float value) const;

    /// Whether the index and the layouts were built for these parameters.
    bool IsIndexed() const { return m_indexedParameterCount == Parameters.size(); }

    /// Calls `visit` with the index of each parameter, in order, that may have a command for `code` that does not
    /// latch, until it returns true. Without an index, or with a stale one, that is every parameter.
    template <typename Visit>
    bool VisitParametersFor(RealTime::Control code, Visit&& visit) const;

    // Built by `BuildCellModes` and kept apart from the parameters, so that encoding and a decoding that changes
    // little read little of a fixture's memory.
    std::vector<IndexEntry> m_commandIndex; ///< Sorted, so by control and then by parameter; each once.

    /// By parameter: `EightBitLayout`, the low byte's index of a 16-bit one, or another negative number for one that
    /// is not read.
    std::vector<std::int32_t> m_layouts;
    std::vector<std::uint32_t> m_sixteenBitParameters; ///< In order, those whose layout is a low byte's index.
    std::pair<std::size_t, std::size_t> m_lowBytes{SIZE_MAX, 0}; ///< The least and the greatest of those indices.
    std::optional<std::size_t> m_indexedParameterCount;          ///< What these were built for.

    std::array<std::vector<RealTime::CommandMode>, 2> m_cellModes; ///< By selector, then by cell.
};

} // namespace Model::Base
