#pragma once

#include "Core/Destructable.h"

#include <array>
#include <cstdint>
#include <span>

namespace Core::Cryptography {

/// AES-256 decryption in CBC mode with a zero initialisation vector, for console links that scramble their levels.
/// Any thread may use a keyed object.
class Rijndael final : public Destructable {
public:
    static constexpr std::size_t BlockSize = 16;
    static constexpr std::size_t KeySize = 32;

    // The results that are failures.
    static constexpr int NoKey = -4;
    static constexpr int NotInitialized = -5;
    static constexpr int CorruptedData = -7;

    /// Takes the first 32 bytes as the key and gives 0, or `NoKey` when there are fewer.
    int InitDecrypt(std::span<const std::uint8_t> key);

    /// Decrypts one message, takes off its PKCS#7 padding and gives the length of the plain text. `output` is at least
    /// as long as `input`, and may be the same bytes.
    int PadDecrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) const;

private:
    using Block = std::array<std::uint8_t, BlockSize>;

    static constexpr std::size_t Rounds = 14;

    Block DecryptBlock(Block state) const;
    void AddRoundKey(Block& state, std::size_t round) const;

    bool m_keyed = false;
    std::array<std::uint8_t, (Rounds + 1)* BlockSize> m_roundKeys = {};
};

} // namespace Core::Cryptography
