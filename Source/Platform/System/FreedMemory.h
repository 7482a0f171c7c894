#pragma once

namespace Platform {

/// Has the allocator give back to the system the memory that it keeps of freed blocks, as it keeps it for the next
/// allocations, which after a large picture may never come. It walks the whole heap, so call it after much has been
/// freed, not often. Any thread.
void ReturnFreedMemory();

} // namespace Platform
