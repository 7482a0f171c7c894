#pragma once

#include <cstdint>
#include <vector>

namespace Core::Imaging {

/// The payload of a JPEG file's APP2 marker: an ICC 4.3 display profile of sRGB, behind its 14-byte heading.
std::vector<std::uint8_t> BuildIccSegment();

} // namespace Core::Imaging
