#include "Core/IO/HTMLBuffer.h"
#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Tests/Core/IO/EveryReader.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ZlibBombs.h"

namespace Core::IO {
namespace {

struct RecordingWriter : BufferedStreamWriter {
    std::vector<std::size_t> Blocks;
    bool Accepts = true;

    bool WriteSink(ByteSpan bytes) override {
        Blocks.push_back(bytes.size());
        return Accepts;
    }
};

} // namespace

TEST(StreamWriter, WritesTheStoredForms) {
    using Writer = StreamWriter&;
    const std::pair<void (*)(Writer), const char*> cases[] = {
        {[](Writer out) { out.WriteFields(std::int16_t{-2}, true, 1.0f); }, "feff 01 0000803f"},
        {[](Writer out) { out.Write(Color(1, 2, 3, 4)); }, "01020304"},
        {[](Writer out) {
             out.WriteVector3f({0, 1, -2});
         },
         "00000000 0000803f 000000c0"},
        {[](Writer out) {
             out.Write(Uuid{0x00112233, 0x4455, 0x6677, {8, 9}});
         },
         "00112233 4455 6677 0809000000000000"},
        {[](Writer out) {
             out.WriteBlock(std::vector<std::uint16_t>{1, 2});
         },
         "04000000 0100 0200"},
        {[](Writer out) { out.WriteFields(String(), "", u"é"); }, "00000000 01000000 03000000c3a9"},
        {[](Writer out) { out.WriteUtf8Text(u"é", false); }, "c3a9"},
        {[](Writer out) { out.WriteLatin1Text(u"é€"); }, "e92000"},
        {[](Writer out) { out.WriteUcs2Text(u"A€"); }, "4100 ac20 0000"},
        {[](Writer out) { out.WriteUtf8Text(nullptr, true); }, "00"},
        {[](Writer out) { out.WriteLatin1Text(nullptr); }, "00"},
        {[](Writer out) { out.WriteUcs2Text(nullptr); }, "0000"},
    };
    for (const auto& [write, expected] : cases) {
        Buffer buffer;
        MemoryStreamWriter writer(buffer);
        write(writer);
        EXPECT_EQ(ToVector(buffer.Bytes()), Hex(expected)) << expected;
    }
}

TEST(BufferedStreamWriter, HandsOnFullBlocksAndStaysFailed) {
    RecordingWriter writer;
    writer.WriteArray(ByteVector(40'000));
    writer.Flush();
    writer.Flush();
    EXPECT_THAT(writer.Blocks, testing::ElementsAre(16384, 16384, 7232));

    writer.Accepts = false;
    writer.WriteArray(ByteVector(20'000));
    writer.Accepts = true;
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_TRUE(StreamingContext().Failed(writer));
}

TEST(DeflateStreamWriter, WritesWhatPythonInflates) {
    // Bytes that hardly compress, so that the output takes many blocks.
    ByteVector content(1 << 20);
    std::ranges::generate(content, [state = 1u]() mutable { return (state = state * 1664525 + 1013904223) >> 24; });

    Buffer packed;
    MemoryStreamWriter target(packed);
    DeflateStreamWriter writer(target, 2);
    writer.WriteArray(content);
    writer.Finish();
    const std::size_t length = packed.Length();
    writer.Finish();
    EXPECT_FALSE(writer.HasError());
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_TRUE(writer.HasError());
    EXPECT_EQ(packed.Length(), length);

    const Tests::TemporaryFolder folder;
    Tests::WriteFile(folder.Path() / "packed", packed.Bytes());
    const char* inflate =
        "python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))'";
    EXPECT_TRUE(Tests::RunTool(folder.Path(), inflate + std::string(" < packed")) == content);
}

TEST(DeflateStreamWriter, ReportsAFailedTargetAndABadLevel) {
    RecordingWriter target;
    EXPECT_TRUE(DeflateStreamWriter(target, 99).HasError());

    target.Accepts = false;
    DeflateStreamWriter writer(target, 6);
    writer.Finish();
    EXPECT_TRUE(writer.HasError());
}

// Content past the grace with a run of noise in every so many bytes, or none, packed at the level of project files
// and at the highest. What the writer takes, the reader reads whole, also a blank that packs as much as the level of
// project files can; the writer refuses, with a line that says so, what packs more than three quarters as much as a
// reader allows, and the reader refuses that content.
TEST(DeflateStreamWriter, WritesNoStreamThatTheReaderRefuses) {
    constexpr std::size_t Size = 96 << 20, Noise = 4096;
    struct Case {
        int Level;
        std::size_t Spacing; ///< 0 for none.
        bool Writes;
    };
    const Case cases[] = {{2, 0, true}, {9, 20, true}, {9, 250, true}, {9, 1000, false}};
    ByteVector content(Size);
    Tests::CapturedLog log;
    for (const auto& [level, spacing, writes] : cases) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", spacing " << spacing);
        std::ranges::fill(content, 0);
        std::uint32_t state = 1;
        for (std::size_t run = 0; spacing != 0 && run < Size; run += Noise * spacing) {
            for (std::size_t index = run; index < std::min(Size, run + Noise); ++index)
                content[index] = static_cast<std::uint8_t>((state = state * 1664525 + 1013904223) >> 24);
        }

        Buffer packed;
        MemoryStreamWriter target(packed);
        DeflateStreamWriter writer(target, level);
        writer.WriteArray(content);
        writer.Finish();
        EXPECT_EQ(writer.HasError(), !writes);
        EXPECT_EQ(log.Take().size(), writes ? 0u : 1u);

        const ByteVector stream = writes ? ToVector(packed.Bytes()) : Tests::Pack(content);
        MemoryStreamReader source(stream);
        InflateStreamReader reader(source);
        reader.Skip(Size);
        EXPECT_EQ(reader.IsAtSoundEnd(), writes);
    }
}

// A text as long as a reader takes is written and read again, even in characters of three bytes; one character more
// is refused by both, with a line that says so.
TEST(StreamWriter, WritesNoTextLongerThanAReaderTakes) {
    constexpr std::size_t Longest = StreamReader::MaximumTextLength;
    Tests::CapturedLog log;
    const String longest(std::u16string(Longest, u'\u20AC'));
    Buffer bytes;
    MemoryStreamWriter writer(bytes);
    writer.WriteString(longest);
    EXPECT_FALSE(writer.HasError());
    MemoryStreamReader reader(bytes.Bytes());
    EXPECT_TRUE(reader.ReadString() == longest);
    EXPECT_FALSE(reader.HasError());

    writer.WriteString(String(std::u16string(Longest + 1, u'a')));
    EXPECT_TRUE(writer.HasError());
    const auto unwritten = ByteBuilder().U32(Longest + 2).Fill(Longest + 1, 'a');
    MemoryStreamReader tooLong(unwritten.Bytes());
    EXPECT_TRUE(tooLong.ReadString().IsNull());
    EXPECT_TRUE(tooLong.HasError());
    EXPECT_EQ(log.Take().size(), 2u);
}

TEST(HTMLBuffer, EscapesOnRequest) {
    HTMLBuffer page;
    page.Append(u"a<b\r\nc&>\u0080\u0081€", true);
    page.Append(nullptr, true);
    page.Append("<i>\r\n", false);
    EXPECT_EQ(page.Text(), "a&#60;b<BR>c&#38;&#62;\x80&#129;&#8364;<i>\r\n");
}

} // namespace Core::IO
