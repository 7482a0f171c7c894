#pragma once

#include "Core/Concurrency/AsyncProcess.h"

#include <optional>
#include <string>

namespace Tests {

/// A real sender on a cable to the test's private network; `Scripts/ola-console.sh` has the details. Make it after
/// `EnterPrivateNetwork` and before the receiver.
class OlaConsole {
public:
    enum class Cables { Plugged, Unplugged };

    /// `protocol` is "artnet", "sacn" or "both". With `artNetSubNet` (0 to 239, counted across the nets), OLA's Art-Net
    /// ports are at that sub-net, and the console has a cable of its own, so that consoles of several sub-nets can play
    /// at once. An unplugged console
    /// gives the test's network no adapter until `Plug`.
    explicit OlaConsole(const String& protocol, std::optional<int> artNetSubNet = std::nullopt,
                        Cables cable = Cables::Plugged);

    bool IsReady() const { return m_isReady; }

    /// Sends levels such as "10,20,30" from now on.
    void Set(int universe, const std::string& levels);

    /// The same for a console of both protocols, over "artnet" or "sacn". A universe keeps its first protocol.
    void Set(const std::string& protocol, int universe, const std::string& levels);

    /// The test's network gets the console's adapter, or loses it, soon after.
    void Plug();
    void Unplug();

private:
    std::unique_ptr<Core::AsyncProcess> m_script;
    bool m_isReady = false;
};

} // namespace Tests
