/*
 * Pins down the bytes in which a FixtureControllerCommand is stored, both as the data of a "Cmd"
 * element in a block tree and as a stream whose layout depends on the context's file version.
 * Layouts are spelled out as little-endian hex text and compared with commands built in code. The
 * tree test reads several forms and writes one back, while the stream test writes first and then
 * reads its own bytes again.
 */
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Model/Base/Fixtures/FixtureControllerCommand.h"
#include "Tests/Support/ByteBuilder.h"

namespace Model::Base {

using RealTime::CommandMode;
using RealTime::Control;
using Tests::Hex;

TEST(FixtureControllerCommand, ReadsEveryElementForm) {
    // The rows run from 18 to 21 bytes and place the same facts differently. The second keeps its
    // latch in the top bit of the code, 0180 being 0x8001, while the third has a final 01 for it.
    // The ee bytes are filler that must leave no trace in the result.
    const std::pair<const char*, FixtureControllerCommand> forms[] = {
        {"0000 ff00 00000000 0000803f 6540 5000 01 02 00",
         {{Control::Led2, CommandMode::DirectColor, 0, 1, 1, 2}, 0, 255, 0, 1}},
        {"0a 14 eeee 0000803f 00000000 0180 5000 00 eeeeee",
         {{Control::Intensity, CommandMode::DirectColor, 0, 0, 1, 1, true}, 10, 20, 1, 0}},
        {"0000 ffff 00000000 0000803f 0a00 0c00 03 01",
         {{Control::Pan, CommandMode::Position, 0, 0, 3, 3, true}, 0, 65535, 0, 1}},
        {"0100 0200 00000000 00000000 6f00 0000 0001 2c01 00",
         {{Control::CellIntensity, CommandMode::None, 0, 0, 256, 300}, 1, 2}},
        {"0000 0000 00000000 00000000 1a00 0000 00 00 00", {{Control::StrobeRate}}},
    };
    for (const auto& [bytes, expected] : forms) {
        SCOPED_TRACE(bytes);
        StreamingContext context;
        FixtureControllerCommand command;
        ASSERT_TRUE(FixtureControllerCommand::ReadBlockTree(
            context, *BlockTree::CreateWithData("Cmd", nullptr, Hex(bytes)), command));
        EXPECT_EQ(command, expected);
    }

    StreamingContext context;
    const Ref<BlockTree> parent = BlockTree::Create("Parameter");
    EXPECT_EQ(Tests::ToVector(forms[0].second.WriteBlockTree(context, *parent)->Data()), Hex(forms[0].first));
}

TEST(FixtureControllerCommand, OnlyAMalformedCommandIsAnError) {
    for (const String name : {"Other", "Cmd"}) {
        StreamingContext context;
        FixtureControllerCommand command;
        // The shortest form above has 18 bytes, so 17 fit none of them. Under another name the
        // same data is refused without an error.
        const auto element = BlockTree::CreateWithData(name, nullptr, Tests::ByteVector(17));
        EXPECT_FALSE(FixtureControllerCommand::ReadBlockTree(context, *element, command));
        EXPECT_EQ(context.HasError(), name == "Cmd");
    }
}

TEST(FixtureControllerCommand, TheStreamFormFollowsItsVersion) {
    const FixtureControllerCommand command{{Control::Shutter, CommandMode::Strobe, 2, 1, 2, 300, true}, 1, 2, 0, 1};
    // Cells grow from one byte to two after the first version, and the mode flags show only in the
    // last, as the 80 in 2080.
    const std::pair<FileVersion, const char*> forms[] = {
        {230000003, "0100 0200 00000000 0000803f 0340 2000 02 ff 01"},
        {2019000011, "0100 0200 00000000 0000803f 0340 2000 0200 2c01 01"},
        {2019000012, "0100 0200 00000000 0000803f 0340 2080 0200 2c01 01"},
    };
    for (const auto& [version, bytes] : forms) {
        SCOPED_TRACE(version);
        StreamingContext context(version);
        Buffer written;
        Core::IO::MemoryStreamWriter writer(written);
        command.WriteStream(context, writer);
        EXPECT_EQ(Tests::ToVector(written.Bytes()), Hex(bytes));

        FixtureControllerCommand expected = command;
        // Reading drops the mode flags even where they were written. A last cell of 300 is stored
        // in one byte as 255, not as the 44 that truncation would leave.
        expected.ModeFlags = 0;
        expected.LastCell = version == 230000003 ? 255 : 300;
        FixtureControllerCommand read;
        Core::IO::MemoryStreamReader reader(written.Bytes());
        EXPECT_TRUE(FixtureControllerCommand::ReadStream(context, reader, read));
        EXPECT_EQ(read, expected);

        Core::IO::MemoryStreamReader cut(written.Bytes().first(written.Length() - 1));
        EXPECT_FALSE(FixtureControllerCommand::ReadStream(context, cut, read));
    }
}

TEST(FixtureControllerCommand, AStreamGivesStrobeRatesTheFirstCell) {
    // These are the bytes of the last tree form, which yields default cells there. From a stream
    // the result must equal what For builds.
    const auto bytes = Hex("0000 0000 00000000 00000000 1a00 0000 00 00 00");
    StreamingContext context(230000003);
    Core::IO::MemoryStreamReader reader(bytes);
    FixtureControllerCommand command;
    ASSERT_TRUE(FixtureControllerCommand::ReadStream(context, reader, command));
    EXPECT_EQ(command, FixtureControllerCommand{RealTime::MechanicalCommand::For(Control::StrobeRate)});
}

} // namespace Model::Base
