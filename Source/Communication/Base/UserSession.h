#pragma once

#include "Core/Vocabulary.h"

#include <span>

namespace Communication::Base {

/// A session with a console, to which the project can be linked.
class UserSession : public Core::ReferenceCounted {
public:
    /// Where a fixture was aimed by hand, over the full 16 bits.
    struct PanTilt {
        std::uint16_t FixtureChannel = 0;
        std::uint16_t Pan = 0;
        std::uint16_t Tilt = 0;
    };

    struct ChannelLevel {
        std::uint16_t Channel = 0; ///< 0 to 511.
        std::uint8_t Level = 0;
    };

    const Uuid& GetId() const { return m_id; }

    /// Whether the console wants to hear of the values that the user sets by hand. Any thread may ask.
    virtual bool SupportsFeedback() const = 0;

    /// Any thread may send feedback, with locks held, so these queue it and do not block.
    virtual void SendPanTiltFeedback(std::span<const PanTilt> values) = 0;
    virtual void SendLevelFeedback(const Uuid& liveUniverseId, std::span<const ChannelLevel> levels) = 0;

private:
    const Uuid m_id = Uuid::Create();
};

} // namespace Communication::Base
