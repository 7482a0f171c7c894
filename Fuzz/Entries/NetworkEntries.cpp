#include "Communication/Base/Manager.h"
#include "Communication/Providers/ArtNetProvider.h"
#include "Communication/Providers/SacnProvider.h"
#include "Fuzz/Entries/Entries.h"
#include "Fuzz/Entries/Environment.h"

#include <cstring>

namespace Fuzz {
namespace {

/// What stands before each datagram.
struct Framing {
    std::uint8_t Sender;
    std::uint8_t Pause; ///< In tenths of a second, enough to let any source fall silent.
    std::uint16_t Length;
};
constexpr std::size_t FramingSize = 4;
constexpr auto PauseUnit = std::chrono::milliseconds(100);
constexpr std::uint32_t FirstSenderAddress = 0x7F000001;

/// Hands each datagram to a receiver that is not initialised, as its thread would, and lets sources expire between.
template <typename Receiver>
void Receive(Input input) {
    Environment& environment = Environment::Get();
    Communication::Base::Manager& manager = environment.GetCommunication();
    Receiver receiver(manager);
    while (input.size() >= FramingSize) {
        Framing framing{input[0], input[1], 0};
        std::memcpy(&framing.Length, input.data() + 2, sizeof framing.Length);
        input = input.subspan(FramingSize);
        const Input datagram = input.first(std::min<std::size_t>(framing.Length, input.size()));
        input = input.subspan(datagram.size());

        environment.Step(framing.Pause * PauseUnit);
        receiver.ExpireSources();
        receiver.Receive({FirstSenderAddress + framing.Sender, 0}, datagram);
    }
    for (const auto& entry : manager.GetUniverseEntries())
        Require(!entry.Name.IsNull(), "a live universe without a name");
}

} // namespace

void ReceiveArtNet(Input input) {
    Receive<Communication::Providers::ArtNetProvider>(input);
}

void ReceiveSacn(Input input) {
    Receive<Communication::Providers::SacnProvider>(input);
}

} // namespace Fuzz
