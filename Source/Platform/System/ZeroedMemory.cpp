/*
 * Maps private anonymous pages, which the system hands out filled with zeros, and turns the
 * MAP_FAILED of a refused mapping into null.
 */
#include "Platform/System/ZeroedMemory.h"

#include <sys/mman.h>

namespace Platform {

void* MapZeroedMemory(std::size_t size) {
    void* const memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void UnmapZeroedMemory(void* memory, std::size_t size) {
    if (memory)
        munmap(memory, size);
}

} // namespace Platform
