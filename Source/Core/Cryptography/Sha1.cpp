/*
 * Computes a SHA-1 digest of a message that lies in memory as a whole. `Sha1` feeds its full
 * 64-byte blocks to `Sha1ProcessBlock`, builds the padding in a block of its own and writes the
 * five state words out as 20 bytes. The state carries over from block to block, so they must be
 * processed in message order.
 */
#include "Core/Cryptography/Sha1.h"

#include <algorithm>
#include <bit>

namespace Core::Cryptography {

namespace {

constexpr std::size_t Sha1BlockSize = 64;
constexpr std::size_t Sha1Rounds = 80;

/// The logical function of a round plus its constant.
std::uint32_t Sha1Mix(std::size_t round, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    switch (round / 20) {
    case 0: return ((b & c) | (~b & d)) + 0x5A827999;
    case 1: return (b ^ c ^ d) + 0x6ED9EBA1;
    case 2: return ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDC;
    default: return (b ^ c ^ d) + 0xCA62C1D6;
    }
}

} // namespace

void Sha1ProcessBlock(Sha1State& state, std::span<const std::uint8_t, 64> block) {
    std::array<std::uint32_t, Sha1Rounds> words = {};
    // Bytes enter big-endian on every host: each shift by 8 moves the earlier ones up, so 61 62 63
    // 80 becomes 0x61626380.
    for (std::size_t index = 0; index < block.size(); ++index)
        words[index / 4] = words[index / 4] << 8 | block[index];
    for (std::size_t index = block.size() / 4; index < Sha1Rounds; ++index)
        words[index] = std::rotl(words[index - 3] ^ words[index - 8] ^ words[index - 14] ^ words[index - 16], 1);

    Sha1State working = state;
    for (std::size_t round = 0; round < Sha1Rounds; ++round) {
        const auto [a, b, c, d, e] = working;
        working = {std::rotl(a, 5) + Sha1Mix(round, b, c, d) + e + words[round], a, std::rotl(b, 30), c, d};
    }
    for (std::size_t index = 0; index < state.size(); ++index)
        state[index] += working[index];
}

Sha1Digest Sha1(std::span<const std::uint8_t> message) {
    Sha1State state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    // Taken before the loop, which shortens `message`.
    const std::uint64_t bitCount = std::uint64_t{message.size()} * 8;
    for (; message.size() >= Sha1BlockSize; message = message.subspan(Sha1BlockSize))
        Sha1ProcessBlock(state, message.first<Sha1BlockSize>());

    std::array<std::uint8_t, Sha1BlockSize> last = {};
    *std::ranges::copy(message, last.begin()).out = 0x80;
    // The 0x80 and the 8 length bytes must fit behind the rest. With 55 bytes left they just do
    // (55 + 1 + 8 = 64); with 56 the length goes into a second, zeroed block.
    if (message.size() + sizeof(bitCount) >= Sha1BlockSize) {
        Sha1ProcessBlock(state, last);
        last = {};
    }
    for (std::size_t index = 0; index < sizeof(bitCount); ++index)
        last[Sha1BlockSize - 1 - index] = static_cast<std::uint8_t>(bitCount >> 8 * index);
    Sha1ProcessBlock(state, last);

    Sha1Digest digest;
    for (std::size_t index = 0; index < digest.size(); ++index)
        digest[index] = static_cast<std::uint8_t>(state[index / 4] >> (24 - 8 * (index % 4)));
    return digest;
}

} // namespace Core::Cryptography
