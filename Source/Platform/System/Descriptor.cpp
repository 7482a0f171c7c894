/*
 * Hands a descriptor from one owner to the next and closes it once.
 */
#include "Platform/System/Descriptor.h"

#include <unistd.h>

namespace Platform {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Taken before Close, so that moving an object onto itself keeps its descriptor.
    const int taken = std::exchange(other.m_number, None);
    Close();
    m_number = taken;
    return *this;
}

void Descriptor::Close() {
    if (IsOpen())
        close(std::exchange(m_number, None));
}

} // namespace Platform
