/*
 * Checks how values, texts and lines are decoded, and how reading fails, mostly through
 * WithEveryReader, so that memory, file and inflater are compared on the same bytes. An error is
 * sticky: after it, reads give zero or null, so a caller may read several fields and ask HasError
 * once. The later tests turn to the inflater alone, with damaged streams and with small streams
 * that unpack to huge contents. They bound both the memory that a field may take and the ratio
 * that a stream may reach.
 */
#include "Core/IO/BlockTree.h"
#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Tests/Core/IO/EveryReader.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ZlibBombs.h"

namespace Core::IO {

TEST(StreamReader, ReadsValuesInTheirStoredForms) {
    enum class Kinds : std::int16_t { Second = -2 };
    // The values are chosen to catch narrow reads: 07 is true without being 1, and 00 00 01 00 is
    // 65536, true although its lowest byte is zero. The block's five bytes hold two 16-bit values
    // and one odd byte.
    const auto bytes = ByteBuilder()
                           .Hex("02010000 feff 07 00000100 0a141e28")
                           .Floats({1, 2, 3})
                           .Uuid("00112233-4455-6677-8899-aabbccddeeff")
                           .Block(Hex("0100 0200 03"))
                           .U8(9);
    WithEveryReader(bytes, [](StreamReader& reader) {
        EXPECT_EQ(reader.ReadUInt32(), 258u);
        EXPECT_EQ(reader.Read<Kinds>(), Kinds::Second);
        EXPECT_TRUE(reader.Read<bool>());
        EXPECT_TRUE(reader.ReadBool32());

        Color color;
        Vector3f position;
        Uuid id;
        reader.ReadFields(color, position, id);
        EXPECT_EQ(color, Color(10, 20, 30, 40));
        EXPECT_EQ(position.z, 3);
        EXPECT_EQ(id, (Uuid{0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}}));

        EXPECT_THAT(reader.ReadBlock<std::uint16_t>(), testing::ElementsAre(1, 2));
        // Finding the 9 shows that the block's odd byte was skipped, not left in the stream.
        EXPECT_EQ(reader.Read<std::uint8_t>(), 9);
        EXPECT_FALSE(reader.HasError());
    });
}

TEST(StreamReader, AShortReadChangesNothingAndEndsAllReading) {
    WithEveryReader(Hex("01 02 00"), [](StreamReader& reader) {
        std::uint32_t value = 77;
        // Four bytes are wanted and three are there, so the variable keeps its 77.
        reader.Read(value);
        EXPECT_EQ(value, 77u);
        // Going back does not clear the error: the byte at 0 is 01, but the read below gives 0.
        reader.Seek(0, true);
        EXPECT_EQ(reader.Read<std::uint8_t>(), 0);
        EXPECT_EQ(reader.ReadSome(&value, 1), 0u);
        EXPECT_TRUE(reader.ReadLine().IsNull());
        EXPECT_TRUE(reader.ReadCString().IsNull());
        EXPECT_TRUE(reader.ReadUuid().IsNil());
        EXPECT_TRUE(reader.HasError());
    });
}

TEST(StreamReader, ALengthBeyondTheDataFailsWithoutBeingAllocated) {
    // The prefix claims almost 4 GiB, with 100,000 bytes behind it.
    const auto bytes = ByteBuilder().U32(0xFFFFFFFF).Fill(100'000, 'x');
    WithEveryReader(bytes, [](StreamReader& reader) {
        EXPECT_TRUE(reader.ReadString().IsNull());
        EXPECT_TRUE(reader.HasError());
    });
    WithEveryReader(bytes, [](StreamReader& reader) {
        // 2^50 doubles would take 2^53 bytes. The count has to be checked against the data before
        // room is made.
        EXPECT_TRUE(reader.ReadArray<double>(std::size_t{1} << 50).empty());
        EXPECT_TRUE(reader.HasError());
    });
}

TEST(StreamReader, ReadsEveryFormOfText) {
    struct Case {
        // The method under test, called once for each of `Texts` on the same reader.
        String (StreamReader::*Read)();
        const char* Bytes;
        std::vector<String> Texts;
    };
    // A prefixed text stores its size plus one: 0 is null, 1 is empty and 3 means two bytes.
    // Malformed UTF-8 gives null but reading goes on, and a zero inside a prefixed text cuts it
    // while its full size is consumed. Wide forms must compare whole units: 00 01 is U+0100, no
    // terminator, and 0a 01 is U+010A, no line end. ReadUtf16Line turns a surrogate pair into one
    // U+FFFD and stops the text at a lone surrogate, yet consumes the line.
    const Case cases[] = {
        {&StreamReader::ReadString, "00000000 01000000 03000000c3a9", {nullptr, "", u"é"}},
        {&StreamReader::ReadString, "0200000080 04000000410042", {nullptr, "A"}},
        {&StreamReader::ReadCString, "41e900 00", {u"Aé", ""}},
        {&StreamReader::ReadUtf8CString, "c3a900 8000 00", {u"é", nullptr, ""}},
        {&StreamReader::ReadWideCString, "4100 0001 3dd8 0000 0000", {u"A\u0100\xD83D", ""}},
        {&StreamReader::ReadLine, "610d0a e90a 0a 620d 630a", {"a", u"é", "", "b", "c"}},
        {&StreamReader::ReadUtf8Line, "c3a90d0a 0d0a", {u"é", ""}},
        {&StreamReader::ReadWideLine, "0a01 3dd8 0d00 0a00 6200 0a00", {u"\u010A\xD83D", "b"}},
        {&StreamReader::ReadUtf16Line, "3dd8 00de 0a00 4100 00dc 4200 0a00", {u"\uFFFD", "A"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Bytes);
        // The `z` behind the texts is found only if the reads consumed exactly their own bytes and
        // set no error.
        WithEveryReader(ByteBuilder().Hex(test.Bytes).U16('z'), [&](StreamReader& reader) {
            for (const String& text : test.Texts)
                EXPECT_EQ((reader.*test.Read)(), text);
            EXPECT_EQ(reader.Read<char16_t>(), u'z');
        });
    }
}

TEST(StreamReader, TextWithoutItsTerminatorIsAnError) {
    for (const auto read :
         {&StreamReader::ReadCString, &StreamReader::ReadUtf8CString, &StreamReader::ReadWideCString}) {
        // For the wide form these are one unit and half of another, so it too finds no terminator.
        WithEveryReader(Hex("41 42 43"), [&](StreamReader& reader) {
            EXPECT_TRUE((reader.*read)().IsNull());
            EXPECT_TRUE(reader.HasError());
        });
    }
}

TEST(StreamReader, OnlyBufferedReadersTakeTheEndOfTheLinesForAnError) {
    // The last line ends with nothing, with a lone carriage return or with a line feed; `b` is
    // read whole in each case.
    for (const char* text : {"a\r\nb", "a\nb\r", "a\nb\n"}) {
        WithEveryReader(ByteBuilder().Text(text), [](StreamReader& reader) {
            EXPECT_EQ(reader.ReadLine(), "a");
            EXPECT_EQ(reader.ReadLine(), "b");
            // Null marks the end, as an empty line gives an empty text. Loops over lines should
            // stop at null, since the error flag depends on the reader.
            EXPECT_TRUE(reader.ReadLine().IsNull());
            EXPECT_EQ(reader.HasError(), IsBuffered(reader));
        });
    }
}

TEST(StreamReader, AZeroEndsALineOnlyInBufferedReaders) {
    WithEveryReader(Hex("61 00 62 0a 63 0a"), [](StreamReader& reader) {
        EXPECT_EQ(reader.ReadLine(), "a");
        // The other readers also cut the line at the zero but consume it up to the line feed, so
        // `b` is lost to them.
        EXPECT_EQ(reader.ReadLine(), IsBuffered(reader) ? "b" : "c");
    });
}

TEST(StreamReader, ALineEndMayStraddleTwoBlocks) {
    // Puts the carriage return in the last byte of a block and the line feed in the first byte of
    // the next. Taken apart, they would yield an extra empty line.
    constexpr std::size_t Length = BufferedStreamReader::BufferSize - 1;
    WithEveryReader(ByteBuilder().Fill(Length, 'x').Text("\r\nnext\n"), [&](StreamReader& reader) {
        EXPECT_EQ(reader.ReadLine().Length(), Length);
        EXPECT_EQ(reader.ReadLine(), "next");
        // The 7 are two bytes of line end, four of `next` and its line feed.
        EXPECT_EQ(reader.GetPosition(), Length + 7);
        EXPECT_EQ(reader.GetRemaining(), 0u);
    });
}

TEST(StreamReader, AllSeekForwardsAndAllButTheInflaterBackwards) {
    const ByteVector bytes = CountingBytes(50'000);
    WithEveryReader(bytes, [](StreamReader& reader) {
        reader.Seek(40'001, true);
        EXPECT_EQ(reader.Read<std::uint8_t>(), 40'001 % 256);
        // The read left the position at 40,002, so this leads to 2. After the byte there, 50,000 -
        // 3 = 49,997 remain.
        reader.Seek(-40'000, false);
        if (dynamic_cast<InflateStreamReader*>(&reader)) {
            EXPECT_TRUE(reader.HasError());
            return;
        }
        EXPECT_EQ(reader.Read<std::uint8_t>(), 2);
        EXPECT_EQ(reader.GetRemaining(), 49'997u);
    });
    // The position just behind the last byte is valid, one further is not.
    for (const auto& [target, reachable] : {std::pair{-1, false}, {50'000, true}, {50'001, false}}) {
        WithEveryReader(bytes, [&](StreamReader& reader) {
            reader.Seek(target, true);
            EXPECT_NE(reader.HasError(), reachable) << target;
        });
    }
}

TEST(InflateStreamReader, ReadsWhatPythonCompressed) {
    // 256 bytes repeated 4096 times make 1 MiB, packed by another program so that the reader is
    // not just tested against its own writer.
    const ByteVector packed = Tests::RunTool(
        ".", "python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.compress(bytes(range(256)) * 4096))'");
    {
        MemoryStreamReader source(packed);
        InflateStreamReader reader(source);
        EXPECT_TRUE(reader.ReadArray(1 << 20) == CountingBytes(1 << 20));
    }
    {
        // The first read takes the whole of the source, long before the content is out.
        MemoryStreamReader source(packed);
        InflateStreamReader reader(source);
        reader.Skip(1);
        reader.Seek(900'000, true);
        // 900,000 is 3515 * 256 + 160.
        EXPECT_EQ(reader.Read<std::uint8_t>(), 160);
    }

    ByteVector wrongChecksum = packed;
    // A zlib stream ends with the checksum of its content. With one bit of it changed, the content
    // still unpacks whole, so the error can come from the checksum alone.
    wrongChecksum.back() ^= 1;
    for (const ByteSpan damaged : {ByteSpan(packed).first(packed.size() / 2), ByteSpan(wrongChecksum)}) {
        MemoryStreamReader source(damaged);
        InflateStreamReader reader(source);
        // Skips exactly the content, so a wrong checksum must be noticed without a read beyond the
        // end.
        reader.Skip(1 << 20);
        EXPECT_TRUE(reader.HasError());
    }
}

// A few megabytes of zlib that unpack to 2 GiB behind the head of a field. Each field must fail at once, and nothing
// may need more than a fraction of the memory that it asks for: a text is refused by its size or its characters before
// it is decoded, and an array by the ratio of the stream once it passes the grace.
TEST(InflateStreamReader, AFieldThatUnpacksToGigabytesIsRefusedWithinLittleMemory) {
    using Point = std::array<std::uint8_t, 16>;
    // `Gigabytes` is 2 GiB, the size of the filler behind each head.
    constexpr std::uint32_t Gigabytes = 0x80000000, Megabytes = 1 << 20;
    const auto readsNoText = [](StreamReader& reader) { return reader.ReadString().IsNull(); };
    struct Bomb {
        const char* Field;
        ByteVector Head;
        std::function<bool(StreamReader&)> ReadsNothing;
    };
    // Texts get one more in their prefix, as their stored size counts one extra. The list asks for
    // 2 GiB / 16 = 134,217,728 points. The last bomb has no head, so the filler itself is a name
    // that never meets its terminator.
    const Bomb bombs[] = {
        {"text of 2 GiB", ByteBuilder().U32(Gigabytes + 1).Bytes(), readsNoText},
        {"text of 1 GiB", ByteBuilder().U32(Gigabytes / 2 + 1).Bytes(), readsNoText},
        {"text of 256 MiB", ByteBuilder().U32(256 * Megabytes + 1).Bytes(), readsNoText},
        {"text of the most bytes", ByteBuilder().U32(StreamReader::MaximumUtf8TextSize + 1).Bytes(), readsNoText},
        {"block", ByteBuilder().U32(Gigabytes).Bytes(),
         [](StreamReader& reader) { return reader.ReadBlock().empty(); }},
        {"list", ByteBuilder().U32(Gigabytes / sizeof(Point)).Bytes(),
         [](StreamReader& reader) { return reader.ReadArray<Point>(reader.ReadUInt32()).empty(); }},
        {"block tree's block", ByteBuilder().CString("Pixels").U32(Gigabytes).Bytes(),
         [](StreamReader& reader) { return !BlockTree::Read(reader); }},
        {"block tree's name", {}, [](StreamReader& reader) { return !BlockTree::Read(reader); }},
    };
    // 512 MiB, a quarter of what the filler unpacks to.
    constexpr std::size_t PeakGrowth = std::size_t{512} << 20;
    for (const Bomb& bomb : bombs) {
        // Packed before the limited run, so that this work does not count towards its growth.
        const ByteVector packed = Tests::PackWithFiller(bomb.Head, 'A', Gigabytes);
        const int exit = Tests::RunWithinMemory(PeakGrowth, [&] {
            MemoryStreamReader source(packed);
            InflateStreamReader reader(source);
            // Both are needed: an empty result without an error would pass for a valid empty
            // field.
            return bomb.ReadsNothing(reader) && reader.HasError() ? 0 : 1;
        });
        EXPECT_EQ(exit, 0) << bomb.Field;
    }
}

// A stream that packs as models do may hold a field and a content larger than any limit short of the absolute one, and
// a stream that packs as a bomb does ends where it passes the grace, with a line that names the limit.
TEST(InflateStreamReader, TheRatioOfTheContentToItsPackedBytesBoundsAStream) {
    constexpr std::size_t Megabytes = 1 << 20, Field = 300 * Megabytes, Content = 39 * 40 * Megabytes;
    ByteVector noise(Megabytes);
    // A fixed seed gives the same noise in each run. Its repeats lie 40 MiB apart, far beyond the
    // 32 KiB that deflate looks back, so they do not pack either.
    std::ranges::generate(noise, [state = 7u]() mutable { return (state = state * 1664525 + 1013904223) >> 24; });
    Tests::ZlibStream model;
    // Makes 39 rounds of 1 MiB of noise and 39 MiB of zeros. The noise keeps its size, which holds
    // the ratio just below 40.
    for (std::size_t laid = 0; laid < Content; laid += 40 * Megabytes)
        model.Put(noise).Fill(0, 39 * Megabytes);
    const ByteVector packed = model.Finish();
    ASSERT_LT(Content / packed.size(), InflateStreamReader::MaximumRatio / 2);
    {
        MemoryStreamReader source(packed);
        InflateStreamReader reader(source);
        EXPECT_EQ(reader.ReadArray(Field).size(), Field);
        // Reads up to the last byte, as the end can be sound only when the whole content has been
        // taken.
        reader.Skip(Content - Field);
        EXPECT_TRUE(reader.IsAtSoundEnd());
    }

    Tests::CapturedLog log;
    const ByteVector bomb = Tests::PackWithFiller({}, 'A', 4 * InflateStreamReader::RatioGrace);
    MemoryStreamReader source(bomb);
    InflateStreamReader reader(source);
    // Without a destination the bytes are counted and dropped, so the test needs no room for them.
    const std::size_t delivered = reader.ReadSome(nullptr, SIZE_MAX);
    EXPECT_TRUE(reader.HasError());
    // The stream must end within one buffer's size of the grace and never beyond it.
    EXPECT_GT(delivered, InflateStreamReader::RatioGrace - BufferedStreamReader::BufferSize);
    EXPECT_LE(delivered, InflateStreamReader::RatioGrace);
    EXPECT_THAT(log.Take(), testing::Contains(testing::HasSubstr("400 times its packed bytes")));
}

} // namespace Core::IO
