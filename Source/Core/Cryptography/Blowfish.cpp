#include "Core/Cryptography/Blowfish.h"

#include "Core/Cryptography/PiFraction.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace Core::Cryptography {

std::unique_ptr<Blowfish> Blowfish::Create(std::span<const std::uint8_t> key) {
    return key.empty() ? nullptr : std::make_unique<Blowfish>(key);
}

Blowfish::Blowfish(std::span<const std::uint8_t> key) {
    assert(!key.empty());
    static_assert(sizeof(PiFraction) == sizeof(m_subkeys) + sizeof(m_boxes));

    auto pi = std::ranges::copy_n(std::begin(PiFraction), m_subkeys.size(), m_subkeys.begin()).in;
    for (auto& box : m_boxes)
        pi = std::ranges::copy_n(pi, box.size(), box.begin()).in;
    for (std::size_t index = 0; index < sizeof(m_subkeys); ++index)
        m_subkeys[index / 4] ^= std::uint32_t{key[index % key.size()]} << (24 - 8 * (index % 4));

    std::uint32_t left = 0;
    std::uint32_t right = 0;
    const auto refill = [&](std::span<std::uint32_t> words) {
        for (std::size_t index = 0; index < words.size(); index += 2) {
            EncryptBlock(left, right);
            words[index] = left;
            words[index + 1] = right;
        }
    };
    refill(m_subkeys);
    std::ranges::for_each(m_boxes, refill);
}

std::uint32_t Blowfish::Feistel(std::uint32_t half) const {
    const auto box = [&](int index) { return m_boxes[index][half >> (24 - 8 * index) & 0xFF]; };
    return ((box(0) + box(1)) ^ box(2)) + box(3);
}

void Blowfish::EncryptBlock(std::uint32_t& left, std::uint32_t& right) const {
    left ^= m_subkeys.front();
    for (std::size_t round = 1; round <= Rounds; round += 2) {
        right ^= Feistel(left) ^ m_subkeys[round];
        left ^= Feistel(right) ^ m_subkeys[round + 1];
    }
    right ^= m_subkeys.back();
    std::swap(left, right);
}

void Blowfish::DecryptBlock(std::uint32_t& left, std::uint32_t& right) const {
    left ^= m_subkeys.back();
    for (std::size_t round = Rounds; round > 0; round -= 2) {
        right ^= Feistel(left) ^ m_subkeys[round];
        left ^= Feistel(right) ^ m_subkeys[round - 1];
    }
    right ^= m_subkeys.front();
    std::swap(left, right);
}

void Blowfish::Decrypt(std::span<std::uint8_t> bytes) const {
    static_assert(std::endian::native == std::endian::little);
    for (; bytes.size() >= BlockSize; bytes = bytes.subspan(BlockSize)) {
        std::array<std::uint32_t, 2> halves;
        std::memcpy(halves.data(), bytes.data(), BlockSize);
        DecryptBlock(halves[0], halves[1]);
        std::memcpy(bytes.data(), halves.data(), BlockSize);
    }
}

} // namespace Core::Cryptography
