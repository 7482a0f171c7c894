#include "Core/Cryptography/Rijndael.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <functional>

namespace Core::Cryptography {

namespace {

using ByteTable = std::array<std::uint8_t, 256>;
using AesWord = std::array<std::uint8_t, 4>;

/// The product in the field of FIPS 197.
constexpr std::uint8_t FieldProduct(std::uint8_t a, std::uint8_t b) {
    constexpr int ReducingPolynomial = 0x11B;
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1)
            product ^= a;
        a = static_cast<std::uint8_t>(a << 1 ^ (a & 0x80 ? ReducingPolynomial : 0));
    }
    return product;
}

/// Each byte's inverse in the field, under an affine map. The powers of 3 and of its inverse walk the whole field.
constexpr ByteTable SubstitutionBox = [] {
    constexpr std::uint8_t InverseOfThree = 0xF6;
    constexpr std::uint8_t Offset = 0x63;
    ByteTable box = {Offset};
    std::uint8_t value = 1;
    std::uint8_t inverse = 1;
    do {
        box[value] = Offset;
        for (int turn = 0; turn < 5; ++turn)
            box[value] ^= std::rotl(inverse, turn);
        value = FieldProduct(value, 3);
        inverse = FieldProduct(inverse, InverseOfThree);
    } while (value != 1);
    return box;
}();

constexpr ByteTable InverseSubstitutionBox = [] {
    ByteTable box = {};
    for (std::size_t value = 0; value < box.size(); ++value)
        box[SubstitutionBox[value]] = static_cast<std::uint8_t>(value);
    return box;
}();

/// Every byte times each coefficient of the inverse column mix.
constexpr std::array<ByteTable, 4> InverseMixProducts = [] {
    constexpr AesWord Coefficients = {0x0E, 0x0B, 0x0D, 0x09};
    std::array<ByteTable, 4> products = {};
    for (std::size_t index = 0; index < products.size(); ++index) {
        for (int value = 0; value < 256; ++value)
            products[index][value] = FieldProduct(static_cast<std::uint8_t>(value), Coefficients[index]);
    }
    return products;
}();

// A state is four columns of four bytes, one column after the other.
using AesState = std::array<std::uint8_t, Rijndael::BlockSize>;

AesState InverseShiftAndSubstitute(const AesState& state) {
    AesState result;
    for (std::size_t index = 0; index < state.size(); ++index)
        result[(index + 4 * (index % 4)) % state.size()] = InverseSubstitutionBox[state[index]];
    return result;
}

AesState InverseMixColumns(const AesState& state) {
    AesState result = {};
    for (std::size_t index = 0; index < state.size(); ++index) {
        for (std::size_t term = 0; term < 4; ++term)
            result[index] ^= InverseMixProducts[term][state[index / 4 * 4 + (index + term) % 4]];
    }
    return result;
}

} // namespace

int Rijndael::InitDecrypt(std::span<const std::uint8_t> key) {
    m_keyed = key.size() >= KeySize;
    if (!m_keyed)
        return NoKey;

    std::ranges::copy(key.first(KeySize), m_roundKeys.begin());
    for (std::size_t at = KeySize; at < m_roundKeys.size(); at += sizeof(AesWord)) {
        AesWord word;
        std::copy_n(&m_roundKeys[at - word.size()], word.size(), word.begin());
        if (at % BlockSize == 0)
            std::ranges::transform(word, word.begin(), [](std::uint8_t byte) { return SubstitutionBox[byte]; });
        if (at % KeySize == 0) {
            std::ranges::rotate(word, word.begin() + 1);
            word[0] ^= 1 << (at / KeySize - 1);
        }
        std::transform(word.begin(), word.end(), &m_roundKeys[at - KeySize], &m_roundKeys[at], std::bit_xor());
    }
    return 0;
}

void Rijndael::AddRoundKey(Block& state, std::size_t round) const {
    std::transform(state.begin(), state.end(), &m_roundKeys[round * BlockSize], state.begin(), std::bit_xor());
}

Rijndael::Block Rijndael::DecryptBlock(Block state) const {
    AddRoundKey(state, Rounds);
    for (std::size_t round = Rounds; round-- > 0;) {
        state = InverseShiftAndSubstitute(state);
        AddRoundKey(state, round);
        if (round > 0)
            state = InverseMixColumns(state);
    }
    return state;
}

int Rijndael::PadDecrypt(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) const {
    assert(output.size() >= input.size());
    if (!m_keyed)
        return NotInitialized;
    if (input.empty())
        return 0;
    if (input.size() % BlockSize != 0)
        return CorruptedData;

    Block previous = {};
    for (std::size_t at = 0; at < input.size(); at += BlockSize) {
        Block cipher;
        std::copy_n(&input[at], BlockSize, cipher.begin());
        std::ranges::transform(DecryptBlock(cipher), previous, &output[at], std::bit_xor());
        previous = cipher;
    }

    const auto plain = output.first(input.size());
    const std::uint8_t padding = plain.back();
    if (padding == 0 || padding > BlockSize || std::ranges::count(plain.last(padding), padding) != padding)
        return CorruptedData;
    return static_cast<int>(plain.size() - padding);
}

} // namespace Core::Cryptography
