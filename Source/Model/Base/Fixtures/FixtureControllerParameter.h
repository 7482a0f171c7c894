#pragma once

#include "Model/Base/Fixtures/FixtureControlSet.h"
#include "Model/Base/Fixtures/FixtureControllerCommand.h"

#include <optional>
#include <vector>

namespace Model::Base {

class Fixture;

/// One channel of a DMX mode, with the commands that give its values their meaning.
class FixtureControllerParameter {
public:
    /// Any other stored number is a channel that is neither read nor written.
    enum class Types : std::int32_t {
        EightBit = 0,
        SixteenBit = 1, ///< This channel holds the high byte.
    };

    static constexpr std::int16_t NoLowByte = -1;

    explicit FixtureControllerParameter(const String& name, Types type = Types::EightBit,
                                        std::int16_t lowByteIndex = NoLowByte,
                                        std::vector<FixtureControllerCommand> commands = {})
        : Name(name), Type(type), LowByteIndex(lowByteIndex), Commands(std::move(commands)) {}

    String Name;
    Types Type;
    std::int16_t LowByteIndex; ///< Which parameter of the mode holds the low byte of a 16-bit value.
    std::vector<FixtureControllerCommand> Commands;

    /// A copy that has decoded nothing yet.
    FixtureControllerParameter Clone() const { return FixtureControllerParameter(Name, Type, LowByteIndex, Commands); }

    // Decoding. Both need the controller's lock.

    /// Applies the commands whose range holds `value`, unless it is the last value and `force` is clear. True when a
    /// mode changed or a hold ended, so that other channels may now act differently.
    bool SetDmxValue(Fixture& fixture, std::uint16_t value, bool force);

    /// Forgets the last value and the hold.
    void ResetDmxState();

    // Encoding.

    /// The value nearest to `value` that the channel can give the control, if any.
    std::optional<float> FindNearestValue(const RealTime::MechanicalCommand& request, float value) const;

    /// The DMX value that gives the control `value`, if any.
    std::optional<std::uint16_t> GetDmxValue(const RealTime::MechanicalCommand& request, float value) const;

    void AddToControlSet(FixtureControlSet& set, const FixtureControlSet::Scaling& scaling) const;

    static std::optional<FixtureControllerParameter> ReadStream(StreamingContext& context, StreamReader& reader);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// None without an error for an element of another class.
    static std::optional<FixtureControllerParameter> ReadBlockTree(StreamingContext& context, const BlockTree& element);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

private:
    struct DmxRange {
        std::uint16_t From;
        std::uint16_t To;

        bool Contains(std::uint16_t value) const { return From <= value && value <= To; }
        bool operator==(const DmxRange&) const = default;
    };

    void EndHold(Fixture& fixture);

    std::optional<std::uint16_t> m_lastValue;
    std::optional<DmxRange> m_hold;
};

} // namespace Model::Base
