#pragma once

#include "Core/Vocabulary.h"
#include "Model/RealTime/MechanicalCommand.h"

namespace Model::Base {

/// One line of a DMX personality: this range of a channel's levels sets that control to these values.
struct FixtureControllerCommand : RealTime::MechanicalCommand {
    /// Inclusive; up to 255, or 65535 on a 16-bit parameter.
    std::uint16_t DmxFrom = 0;
    std::uint16_t DmxTo = 0;

    /// The control's values at the two ends, in either order.
    float ValueFrom = 0;
    float ValueTo = 0;

    /// False for an element that is no command, and with the context's error flag for one that is malformed.
    static bool ReadBlockTree(StreamingContext& context, const BlockTree& element, FixtureControllerCommand& command);

    /// Returns the new element, which holds only the low byte of each cell number.
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

    static bool ReadStream(StreamingContext& context, StreamReader& reader, FixtureControllerCommand& command);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    bool operator==(const FixtureControllerCommand&) const = default;
};

} // namespace Model::Base
