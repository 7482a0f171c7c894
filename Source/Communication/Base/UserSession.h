#pragma once

#include "Core/Concurrency/HandlerList.h"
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

    /// Hears what the console does, on the provider's thread. Fixtures go by the console's identifiers for them.
    class Handler {
    public:
        /// The whole selection, in its order.
        virtual void HandleFixtureSelection(std::span<const std::uint32_t> fixtures) = 0;
        virtual void HandleFixtureStatus(std::uint32_t fixture, bool first, bool second) = 0;

    protected:
        ~Handler() = default;
    };

    /// Holds the link to the project, if there is one.
    Core::Concurrency::HandlerList<Handler> Handlers;

    const Uuid& GetId() const { return m_id; }

    /// Whether the console wants to hear of the values that the user sets by hand. Any thread may ask.
    virtual bool SupportsFeedback() const = 0;

    /// Any thread may send feedback, with locks held, so these queue it and do not block.
    virtual void SendPanTiltFeedback(std::span<const PanTilt> values) = 0;
    virtual void SendLevelFeedback(const Uuid& liveUniverseId, std::span<const ChannelLevel> levels) = 0;

    /// Tells the console what the user has selected, if it cares. Like feedback, it does not block.
    virtual void SendSelection(std::span<const std::uint32_t> /*fixtures*/) {}

private:
    const Uuid m_id = Uuid::Create();
};

} // namespace Communication::Base
