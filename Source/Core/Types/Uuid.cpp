/*
 * Creates UUIDs, random or derived from a name, and converts them to and from text and bytes. Both
 * ways of creating one end in `Stamped`, which overwrites the version and variant bits. Text is
 * built from `ToBytes`, so it follows network order whatever the processor's byte order is.
 */
#include "Core/Types/Uuid.h"

#include "Core/Cryptography/Sha1.h"
#include "Core/Types/String.h"

#include <algorithm>
#include <random>

namespace Core::Types {

namespace {

enum class UuidVersion : std::uint8_t { Random = 4, NameBased = 5 };

/// Sets the version and variant bits of RFC 4122.
Uuid Stamped(Uuid uuid, UuidVersion version) {
    // The low twelve bits survive: 0xABCD becomes 0x4BCD for version 4.
    uuid.Data3 = (uuid.Data3 & 0x0FFF) | static_cast<int>(version) << 12;
    uuid.Data4[0] = (uuid.Data4[0] & 0x3F) | 0x80;
    return uuid;
}

std::mt19937_64 SeededGenerator() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
}

} // namespace

Uuid Uuid::Create() {
    // One generator per thread, seeded on first use, so no lock is needed.
    thread_local std::mt19937_64 generator = SeededGenerator();
    return Stamped(std::bit_cast<Uuid>(std::array{generator(), generator()}), UuidVersion::Random);
}

Uuid Uuid::CreateNameBased(const Uuid& namespaceUuid, std::uint32_t value) {
    std::array<std::uint8_t, sizeof(Bytes) + sizeof(value)> name;
    std::ranges::copy(namespaceUuid.ToBytes(), name.begin());
    // Shifting fixes the byte order on every processor; another order would change the derived
    // identities.
    for (std::size_t index = 0; index < sizeof(value); ++index)
        name[sizeof(Bytes) + index] = static_cast<std::uint8_t>(value >> 8 * index);

    const Cryptography::Sha1Digest digest = Cryptography::Sha1(name);
    // A SHA-1 digest has 20 bytes, of which the first 16 are used.
    return Stamped(FromBytes(std::span(digest).first<sizeof(Bytes)>()), UuidVersion::NameBased);
}

Uuid Uuid::FromString(const String& text) {
    // `ToAscii` turns other characters into spaces, which `Parse` rejects.
    return Parse(text.ToAscii()).value_or(Uuid());
}

String Uuid::ToString() const {
    const String digits = String::FromHexBytes(ToBytes()).ToLower();
    std::u16string text;
    std::size_t next = 0;
    // `next` advances only at places that are not hyphens, so the 32 digits fill them in order.
    for (const char place : Layout)
        text += place == '-' ? u'-' : digits[next++];
    return text;
}

Uuid::Bytes Uuid::ToBytes() const {
    // Packs the three fields with `Data1` on top, so shifting down from 56 yields the highest byte
    // first.
    const std::uint64_t front = std::uint64_t{Data1} << 32 | std::uint64_t{Data2} << 16 | Data3;
    Bytes bytes;
    for (std::size_t index = 0; index < 8; ++index) {
        bytes[index] = static_cast<std::uint8_t>(front >> (56 - 8 * index));
        bytes[8 + index] = Data4[index];
    }
    return bytes;
}

std::ostream& operator<<(std::ostream& stream, const Uuid& uuid) {
    return stream << uuid.ToString();
}

} // namespace Core::Types
