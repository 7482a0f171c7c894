#pragma once

#include "Core/Types/Composite/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Content hashes. They end up in identifiers that files hold, so they must never change.

namespace Core::Types {

struct Uuid;

/// Hsieh's SuperFastHash, started from `seed` and not from the length. No bytes give the seed.
std::uint32_t SuperFastHash(const void* data, std::size_t count, std::uint32_t seed);

/// Continues a running hash. Every call ends with the final mixing, so two calls differ from one over the same bytes.
inline void SuperFastHashAccumulate(std::uint32_t& hash, const void* data, std::size_t count) {
    hash = SuperFastHash(data, count, hash);
}

/// One step over the bytes of a number, an enumerator or a record without padding.
template <typename Value>
    requires(std::is_trivially_copyable_v<Value> && !std::is_pointer_v<Value>)
void SuperFastHashAccumulate(std::uint32_t& hash, const Value& value) {
    hash = SuperFastHash(&value, sizeof value, hash);
}

/// One step over the 16 bytes in network order.
void HashUuid(std::uint32_t& hash, const Uuid& id);

/// One step for each component.
void HashVector3f(std::uint32_t& hash, const Composite::Vector3f& vector);

} // namespace Core::Types
