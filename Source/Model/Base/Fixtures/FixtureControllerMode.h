#pragma once

#include "Model/Base/Fixtures/FixtureControllerParameter.h"

#include <array>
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

    /// Notes for each emitter the colour mode of the first command that names it.
    void BuildCellModes();

    /// What `BuildCellModes` found, or `None`. `cell` counts from 0, and `selector` is 0 or 1.
    RealTime::CommandMode GetCellMode(std::size_t cell, std::size_t selector = 0) const;

    /// Whether a command that does not latch sets the control in all of the request's cells. A request without a mode,
    /// or without cells, accepts any.
    bool HasControl(const RealTime::MechanicalCommand& request) const;

    // Decoding. Both need the controller's lock.

    /// `levels` starts at the mode's first channel. A parameter that needs a byte beyond them is skipped.
    void ApplyDmxLevels(Fixture& fixture, std::span<const std::uint8_t> levels);
    void ResetDmxState();

    /// Writes the levels that come nearest to `value`: into `feedback` if there is one, or else into the universe
    /// unless that is linked. False when no channel can produce the control. The caller holds no controller's lock.
    bool WriteDmxLevels(Universe& universe, std::uint16_t start, const RealTime::MechanicalCommand& request,
                        float value, UniverseFeedbackBuffer* feedback) const;

    static std::optional<FixtureControllerMode> ReadStream(StreamingContext& context, StreamReader& reader);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// None without an error for an element of another class.
    static std::optional<FixtureControllerMode> ReadBlockTree(StreamingContext& context, const BlockTree& element);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

private:
    bool SetDmxValues(Fixture& fixture, std::span<const std::uint8_t> levels, bool force);
    std::optional<float> FindNearestValue(const RealTime::MechanicalCommand& request, float value) const;

    std::array<std::vector<RealTime::CommandMode>, 2> m_cellModes; ///< By selector, then by cell.
};

} // namespace Model::Base
