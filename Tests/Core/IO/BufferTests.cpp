/*
 * Checks the limits of a byte buffer that is filled at its end and read from its front, and that
 * its memory stays bounded in steady use.
 */
#include "Tests/Core/IO/EveryReader.h"

namespace Core::IO {

TEST(Buffer, GrowsPeeksAndRefusesWhatItLacks) {
    Buffer buffer;
    buffer.Append(CountingBytes(10));
    EXPECT_EQ(buffer.Capacity(), 10u);
    // A null source just reserves room: the length is still 10 below.
    EXPECT_TRUE(buffer.Append(nullptr, 1));
    EXPECT_EQ(buffer.Capacity(), 30u);

    std::uint8_t bytes[11]{};
    EXPECT_FALSE(buffer.Read(bytes, 11) || buffer.Read(bytes, 0) || buffer.Read(nullptr, 1));
    EXPECT_FALSE(buffer.Consume(11) || buffer.Consume(0) || buffer.Append(nullptr, Buffer::MaximumLength));
    EXPECT_TRUE(buffer.Read(bytes, 4, true));
    EXPECT_EQ(buffer.Length(), 10u);
    EXPECT_TRUE(buffer.Read(bytes, 8));
    EXPECT_EQ(ToVector(buffer.Bytes()), Hex("08 09"));
}

TEST(Buffer, StaysSmallAsAQueue) {
    Buffer buffer;
    std::uint32_t written = 0;
    for (std::uint32_t expected = 0; expected < 10'000; ++expected) {
        // Keeps 25 values, or 100 bytes, waiting before each read, while 40,000 bytes pass through
        // in all.
        for (; written < expected + 25; ++written)
            buffer.Append(&written, sizeof written);
        std::uint32_t value = 0;
        buffer.Read(&value, sizeof value);
        ASSERT_EQ(value, expected);
    }
    EXPECT_LT(buffer.Capacity(), 400u);
}

} // namespace Core::IO
