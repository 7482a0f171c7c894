#pragma once

#include <cstdint>

namespace Communication::Base {

class Universe;

/// Follows a live universe. It is called on the provider's thread with no lock held, and must not wait for the
/// document.
class UniverseHandler {
public:
    /// The bits of a change mask. The secondary levels are a console's blind output.
    static constexpr std::uint32_t PrimaryChanged = 1;
    static constexpr std::uint32_t PrimaryReceived = 2;
    static constexpr std::uint32_t SecondaryChanged = 4;
    static constexpr std::uint32_t SecondaryReceived = 8;
    static constexpr std::uint32_t AllChanges = 15;

    /// The universe is going away, and drops the handler by itself.
    virtual void HandleUniverseReleased(Universe& universe) = 0;

    /// The first call comes on the thread that registers the handler and may overlap one of the provider's, so fetch
    /// the levels under the lock that guards your copy of them.
    virtual void HandleUniverseChanged(Universe& universe, std::uint32_t changeMask) = 0;

protected:
    ~UniverseHandler() = default;
};

} // namespace Communication::Base
