#include "Platform/System/AddressSpace.h"

#include <malloc.h>
#include <sys/mman.h>

#include <system_error>
#include <thread>

namespace Platform {

void LimitHeaps(int count) {
    mallopt(M_ARENA_MAX, count);
}

bool HasRoomToGrow(std::size_t size) {
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        return false;
    }
    // Address space only: nothing is written, so it costs no memory.
    void* const room = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, size);
    return true;
}

} // namespace Platform
