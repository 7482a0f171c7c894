#pragma once

#include "Core/Concurrency/AsyncProcess.h"

#include <optional>
#include <string>

namespace Tests {

/// A real sender on a cable to the test's private network; `Scripts/ola-console.sh` has the details. Make it after
/// `EnterPrivateNetwork` and before the receiver.
class OlaConsole {
public:
    /// `protocol` is "artnet", "sacn" or "both". With `artNetSubNet`, OLA's Art-Net ports are at that sub-net, and the
    /// console has a cable of its own, so that consoles of several sub-nets can play at once.
    explicit OlaConsole(const String& protocol, std::optional<int> artNetSubNet = std::nullopt);

    bool IsReady() const { return m_isReady; }

    /// Sends levels such as "10,20,30" from now on.
    void Set(int universe, const std::string& levels);

    /// The same for a console of both protocols, over "artnet" or "sacn". A universe keeps its first protocol.
    void Set(const std::string& protocol, int universe, const std::string& levels);

private:
    std::unique_ptr<Core::AsyncProcess> m_script;
    bool m_isReady = false;
};

} // namespace Tests
