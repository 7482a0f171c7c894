/*
 * Mixes bytes into a running 32-bit hash. SuperFastHash takes four bytes a round, hands the up to
 * three that are left to HashLastBytes and finishes with AvalancheHash. The other public functions
 * feed it a value in steps, each starting from the hash before.
 */
#include "Core/Types/Hash.h"

#include "Core/Types/Uuid.h"

#include <span>

namespace Core::Types {

namespace {

using HashedBytes = std::span<const std::uint8_t>;

// Builds the half word low byte first, so the same bytes hash alike whatever the machine's byte
// order.
std::uint32_t HashedHalfWord(HashedBytes bytes, std::size_t offset) {
    return bytes[offset] | std::uint32_t{bytes[offset + 1]} << 8;
}

// The sign extension is part of the result: 0x80 enters as 0xFFFFFF80, and reading it as 128 would
// change hashes.
std::uint32_t HashedSignedByte(std::uint8_t byte) {
    return static_cast<std::uint32_t>(static_cast<std::int8_t>(byte));
}

std::uint32_t HashLastBytes(std::uint32_t hash, HashedBytes rest) {
    switch (rest.size()) {
    case 3:
        hash += HashedHalfWord(rest, 0);
        hash ^= (hash << 16) ^ (HashedSignedByte(rest[2]) << 18);
        return hash + (hash >> 11);
    case 2:
        hash += HashedHalfWord(rest, 0);
        hash ^= hash << 11;
        return hash + (hash >> 17);
    case 1:
        hash += HashedSignedByte(rest[0]);
        hash ^= hash << 10;
        return hash + (hash >> 1);
    default: return hash;
    }
}

std::uint32_t AvalancheHash(std::uint32_t hash) {
    for (const auto& [left, right] : {std::pair{3, 5}, {4, 17}, {25, 6}}) {
        hash ^= hash << left;
        hash += hash >> right;
    }
    return hash;
}

} // namespace

std::uint32_t SuperFastHash(const void* data, std::size_t count, std::uint32_t seed) {
    // This skips the final mixing too, so an empty step leaves a running hash as it was.
    if (!data || count == 0)
        return seed;

    std::uint32_t hash = seed;
    HashedBytes rest(static_cast<const std::uint8_t*>(data), count);
    for (; rest.size() >= 4; rest = rest.subspan(4)) {
        hash += HashedHalfWord(rest, 0);
        hash ^= (hash << 16) ^ (HashedHalfWord(rest, 2) << 11);
        hash += hash >> 11;
    }
    return AvalancheHash(HashLastBytes(hash, rest));
}

void HashUuid(std::uint32_t& hash, const Uuid& id) {
    SuperFastHashAccumulate(hash, id.ToBytes());
}

void HashVector3f(std::uint32_t& hash, const Composite::Vector3f& vector) {
    for (const float component : {vector.x, vector.y, vector.z})
        SuperFastHashAccumulate(hash, component);
}

} // namespace Core::Types
