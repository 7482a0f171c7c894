#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>

namespace Core::IO {
class StreamingContext;
}

namespace Core::Windows {

/// Where a window stood on the screen, in pixels.
struct WindowPlacement {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool Valid = false; ///< Whether the four edges mean anything.
    bool Maximized = false;

    /// An unknown version or short data sets the context's error flag and gives the default placement.
    static WindowPlacement Read(IO::StreamingContext& context, StreamReader& reader);

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace Core::Windows
