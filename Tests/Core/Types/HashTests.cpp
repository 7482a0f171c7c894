/*
 * Pins the hash functions and the random generator to fixed numbers, so that a change of
 * algorithm, byte order or seeding is noticed. The hashes of identifiers and vectors update a
 * running value that the caller starts, here at 7.
 */
#include "Core/Types/Hash.h"
#include "Core/Types/RandomGenerator.h"
#include "Core/Types/Uuid.h"

namespace Core::Types {

TEST(SuperFastHash, MatchesKnownValuesForEveryTailLength) {
    EXPECT_EQ(SuperFastHash("abc", 3, 3), 0xD2BE198Au);
    // With no bytes to read, the seed comes back unchanged.
    EXPECT_EQ(SuperFastHash("abc", 0, 7), 7u);

    // The high bits are set because an odd last byte counts as signed.
    constexpr std::uint8_t Bytes[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6};
    // Counts 4 to 7 leave 0, 1, 2 and 3 bytes after the one whole group of four.
    for (const auto& [count, hash] : {std::pair{4, 0x610F1D11u}, {5, 0x4FA6CB01u}, {6, 0xECF054C8u}, {7, 0x85E5AD45u}})
        EXPECT_EQ(SuperFastHash(Bytes, count, 7), hash) << count;
}

TEST(SuperFastHash, TakesIdentifiersInNetworkOrderAndVectorsByComponent) {
    std::uint32_t hash = 7;
    HashUuid(hash, Uuid::FromLiteral("00010203-0405-0607-0809-0a0b0c0d0e0f"));
    EXPECT_EQ(hash, 0xF7360C02u);

    hash = 7;
    HashVector3f(hash, {1, 2, 3});
    EXPECT_EQ(hash, 0xAABB0216u);
}

TEST(RandomGenerator, SeedsLikeMt19937AndDrawsLikeWell512a) {
    RandomGenerator random(5489);
    EXPECT_EQ(random.GetState()[1], 1301868182u);
    EXPECT_EQ(random.GetState()[15], 3418470598u);

    std::array<std::uint32_t, 100> draws;
    std::ranges::generate(draws, [&] { return random.Next(); });
    EXPECT_EQ(draws.front(), 0xD035C5D6u);
    EXPECT_EQ(draws.back(), 0xCB9F783Fu);
}

} // namespace Core::Types
