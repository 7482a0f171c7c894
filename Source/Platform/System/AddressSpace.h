#pragma once

#include <cstddef>

namespace Platform {

/// Lets at most `count` heaps serve the threads' allocations. The C library otherwise makes one for each thread that
/// allocates while the others do, up to eight for each processor, and reserves 64 MB of address space for each: some
/// gigabytes for a program of fifty threads that holds a few hundred megabytes, which a limit on its address space
/// (`ulimit -v`) then refuses. Call it before the second thread starts.
void LimitHeaps(int count);

/// Whether another thread can start and `size` more bytes can be mapped. A window of the toolkit needs both: where it
/// cannot start a thread of its own, it waits for that thread for ever.
bool HasRoomToGrow(std::size_t size);

} // namespace Platform
