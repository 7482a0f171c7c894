/*
 * Restores a window placement from a stream in the order version, validity flag, edges, maximized
 * flag.
 */
#include "Core/WindowPlacement.h"

#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamingContext.h"

namespace Core::Windows {

WindowPlacement WindowPlacement::Read(IO::StreamingContext& context, StreamReader& reader) {
    constexpr std::uint8_t Version = 1;
    if (reader.Read<std::uint8_t>() != Version) {
        context.SetError();
        return {};
    }

    WindowPlacement placement;
    reader.Read(placement.Valid);
    // The edges are in the stream only when the flag is true, so reading them regardless would
    // consume the bytes of `Maximized`.
    if (placement.Valid)
        reader.ReadFields(placement.Left, placement.Top, placement.Right, placement.Bottom);
    reader.Read(placement.Maximized);
    return context.Failed(reader) ? WindowPlacement() : placement;
}

} // namespace Core::Windows
