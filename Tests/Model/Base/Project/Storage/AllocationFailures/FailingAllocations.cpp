/*
 * Replaces the program's global allocation functions so that a chosen allocation of one thread can
 * fail. The `operator new` forms all pass through two helpers, which ask the thread's own state
 * whether to fail and otherwise take memory from the C library. A FailingAllocations object arms
 * that state and disarms it at its end. The `operator delete` forms only free, and are neither
 * counted nor made to fail.
 */
#include "Tests/Model/Base/Project/Storage/AllocationFailures/FailingAllocations.h"

#include <cassert>
#include <cstdlib>
#include <new>

namespace Tests {
namespace {

// The state of one thread. It is a plain aggregate with constant initial values, which `constinit`
// below requires.
struct Arming {
    bool IsArmed = false;
    std::size_t Count = 0;
    // The number of the allocation to fail, counting from 1, or 0 for none.
    std::size_t Failing = 0;
};

// Constant-initialised, so that reading it allocates nothing and runs no code, however early a thread allocates.
constinit thread_local Arming ThisThread;

/// Whether the allocation that the thread asks for now is the one to fail.
bool FailsNow() {
    if (!ThisThread.IsArmed)
        return false;
    // The count goes up before it is compared, so it is at least 1 here and a `Failing` of 0 is
    // not matched until the counter wraps. With 3, the first two requests pass, the third fails
    // and the fourth passes again.
    return ++ThisThread.Count == ThisThread.Failing;
}

void* Allocate(std::size_t size) {
    if (FailsNow())
        return nullptr;
    // `malloc(0)` may return null, which the callers would take for a failure, while `new` must
    // give a pointer even for no bytes.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (FailsNow())
        return nullptr;
    const auto bytes = static_cast<std::size_t>(alignment);
    void* memory = nullptr;
    // `posix_memalign` takes only powers of two that are multiples of a pointer's size, so an
    // alignment of 4 is raised to 8 where pointers have eight bytes. Its memory may be released
    // with `free`, like that of `malloc`.
    return posix_memalign(&memory, bytes < sizeof(void*) ? sizeof(void*) : bytes, size == 0 ? 1 : size) == 0 ? memory
                                                                                                             : nullptr;
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* memory = AllocateAligned(size, alignment))
        return memory;
    throw std::bad_alloc();
}

} // namespace

FailingAllocations::FailingAllocations(std::size_t failing) {
    // A thread can have only one at a time: a second would reset the first one's count, and its
    // end would disarm both.
    assert(!ThisThread.IsArmed);
    ThisThread = {.IsArmed = true, .Count = 0, .Failing = failing};
}

FailingAllocations::~FailingAllocations() {
    // Count and limit are left as they are, so both can still be asked for until the thread arms
    // itself again.
    ThisThread.IsArmed = false;
}

std::size_t FailingAllocations::GetCount() {
    return ThisThread.Count;
}

bool FailingAllocations::HasFailed() {
    // The count goes on after the failure, hence the comparison with at least.
    return ThisThread.Failing > 0 && ThisThread.Count >= ThisThread.Failing;
}

} // namespace Tests

// The program's own global allocation functions. Each form that the library declares replaceable is here, so that
// none of them reaches another allocator that the replaced `operator delete` would not match.

void* operator new(std::size_t size) {
    return Tests::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return Tests::AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Tests::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Tests::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Tests::AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Tests::AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Tests::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Tests::AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
