#pragma once

#include <cstddef>

namespace Platform {

/// `size` bytes of zeros straight from the system. A page costs memory only once it is written, whatever was freed
/// before, which is not so for the heap. Null when the system has no room. Any thread.
void* MapZeroedMemory(std::size_t size);

/// Gives back what `MapZeroedMemory` gave for the same `size`.
void UnmapZeroedMemory(void* memory, std::size_t size);

} // namespace Platform
