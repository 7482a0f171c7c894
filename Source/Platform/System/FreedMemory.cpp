#include "Platform/System/FreedMemory.h"

#include <malloc.h>

namespace Platform {

void ReturnFreedMemory() {
    // Every arena, and the free pages within them as well as at their ends.
    malloc_trim(0);
}

} // namespace Platform
