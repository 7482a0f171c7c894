/*
 * Checks Blowfish and Rijndael decryption and SHA-1 digests against fixed expected values. The
 * ciphers work in place on byte buffers, and the cases lean towards the edges: incomplete blocks,
 * wrong padding, missing keys and message lengths around a block boundary.
 */
#include "Core/Cryptography/Blowfish.h"
#include "Core/Cryptography/Rijndael.h"
#include "Core/Cryptography/Sha1.h"
#include "Core/Vocabulary.h"
#include "Tests/Support/ByteBuilder.h"

#include <gtest/gtest.h>

namespace Core::Cryptography {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Tests::Hex;

TEST(Blowfish, DecryptsWholeBlocksWithLittleEndianHalves) {
    // Twelve bytes make one 8-byte block and a tail of four, which must come through unchanged.
    Bytes bytes = Hex("4597f94e78dd986101020304");
    Blowfish::Create(Bytes(8))->Decrypt(bytes);
    EXPECT_EQ(bytes, Hex("000000000000000001020304"));
    EXPECT_EQ(Blowfish::Create({}), nullptr);
}

TEST(Blowfish, CyclesAKeyWithItsFirstByteMostSignificant) {
    // 26 letters do not divide into 4-byte words, so the seventh word wraps round to y, z, a, b
    // and a wrong wrap would change the result.
    const std::string_view key = "abcdefghijklmnopqrstuvwxyz";
    std::uint32_t left = 0x324ED0FE;
    std::uint32_t right = 0xF413A203;
    Blowfish(Bytes(key.begin(), key.end())).DecryptBlock(left, right);
    EXPECT_EQ(left, 0x424C4F57u);  // "BLOW"
    EXPECT_EQ(right, 0x46495348u); // "FISH"
}

TEST(Rijndael, DecryptsChainedBlocksAndChecksTheirPadding) {
    struct Case {
        std::string Cipher; // From "openssl enc -aes-256-cbc".
        // Either the length of the plain text or an error code. Cases that fail leave Plain empty,
        // so their text comparison checks nothing.
        int Result;
        std::string Plain;
    };
    // Padding is always present: three letters gain thirteen bytes, while a full sixteen gain
    // another whole block and so take 32 bytes of cipher text.
    const Case cases[] = {
        {"d1d00088422280392f0e2568ada86436", 3, "abc"},
        {"d8c95758e3353e530fa52bd10e73b9864f6ba30222074c4d477c3f294f12a82f", 16, "0123456789abcdef"},
        {"a3aadd41acba662fb6dce45e27f54162cdaae916a009d2b4700672f8043e0caf", 17, "House to half, go"},
        {"", 0},
        {"dbadfb3d536571ea663f9ae089487471", Rijndael::CorruptedData}, // Ends in 00.
        {"315a08870233fd2e64554af194967466", Rijndael::CorruptedData}, // Ends in 11.
        {"ac23dd5f4296f890ecbe6dda3352e63b", Rijndael::CorruptedData}, // Ends in 01 02.
        {"d1d00088422280392f0e2568ada8643600000000", Rijndael::CorruptedData},
    };
    Bytes key(Rijndael::KeySize);
    std::iota(key.begin(), key.end(), 0);
    Rijndael cipher;
    ASSERT_EQ(cipher.InitDecrypt(key), 0);

    // One key setup serves every case, so each call must begin its chain afresh rather than go on
    // from the block before.
    for (const Case& expected : cases) {
        Bytes bytes = Hex(expected.Cipher);
        EXPECT_EQ(cipher.PadDecrypt(bytes, bytes), expected.Result) << expected.Cipher;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + expected.Plain.size()), expected.Plain);
    }

    // A failed setup also discards the earlier key, so the next call reports a cipher that is not
    // initialized.
    EXPECT_EQ(cipher.InitDecrypt({}), Rijndael::NoKey);
    EXPECT_EQ(cipher.PadDecrypt(key, key), Rijndael::NotInitialized);
}

TEST(Sha1, PadsMessagesOfEveryLength) {
    // Runs of "a", from sha1sum.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {55, "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {56, "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {130, "e1cd437ec3e8a60db34e1d150a4fc73882d83b41"},
    };
    for (const auto& [length, digest] : cases)
        EXPECT_EQ(String::FromHexBytes(Sha1(Bytes(length, 'a'))).ToLower(), digest) << length;
}

} // namespace
} // namespace Core::Cryptography
