#pragma once

#include <cstddef>

namespace Tests {

/// Counts the allocations that the calling thread makes through `operator new` while it lives, and fails one of them
/// as if memory had run out: a plain `new` throws `std::bad_alloc` and a `nothrow` one gives null. Other threads, and
/// this one before and after, allocate as usual. The program that uses it replaces the global `operator new`, so it
/// counts in every build, with or without a sanitizer.
class FailingAllocations {
public:
    /// Fails the `failing`-th allocation from now on, counting from 1; with 0 it only counts.
    explicit FailingAllocations(std::size_t failing = 0);
    ~FailingAllocations();

    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    /// How many allocations the thread has asked for so far, the failed one included.
    static std::size_t GetCount();

    /// Whether the allocation that was to fail has been asked for.
    static bool HasFailed();
};

} // namespace Tests
