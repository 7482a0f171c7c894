#pragma once

#include "Core/Destructable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace Core::Cryptography {

/// Blowfish decryption, for console links that scramble their levels. Any thread may use a keyed object.
class Blowfish final : public Destructable {
public:
    static constexpr std::size_t BlockSize = 8;

    /// Runs the key schedule. Null for an empty key.
    static std::unique_ptr<Blowfish> Create(std::span<const std::uint8_t> key);

    /// `key` is not empty.
    explicit Blowfish(std::span<const std::uint8_t> key);

    void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;

    /// Decrypts each whole block by itself and leaves any rest alone. The halves of a block are little-endian, as the
    /// consoles send them, where most users of the cipher have them big-endian.
    void Decrypt(std::span<std::uint8_t> bytes) const;

private:
    static constexpr std::size_t Rounds = 16;

    void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    std::uint32_t Feistel(std::uint32_t half) const;

    std::array<std::uint32_t, Rounds + 2> m_subkeys;
    std::array<std::array<std::uint32_t, 256>, 4> m_boxes;
};

} // namespace Core::Cryptography
