#pragma once

#include <cstdint>

namespace Core {

/// A number that tells this machine from others, for settings that must stay on it; 0 when the machine has no id.
std::uint32_t GetSystemVolumeSerialNumber();

} // namespace Core
