/*
 * Checks the binary form of a lighting fixture from both directions: bytes laid out by hand must
 * read into known values, and a fully set up fixture must survive writing and reading.
 * HandWrittenFixture supplies the bytes for the first kind and for the damaged records,
 * CreateLoadedFixture the object for the second. Records end with one presence byte per accessory,
 * which the tests append themselves. The file version picks the layout, so a record must be read
 * with the version that it was written for.
 */
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Tests/Model/Base/Lighting/Storage/LoadedFixture.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

using Tests::ByteBuilder;
using Tests::StreamOf;

class FixtureStream : public Tests::ProjectTest {
protected:
    // StreamOf and HandWrittenFixture both give bytes that start with a header, while the typed
    // reader starts behind it, so the header is cut off here. Bytes shorter than nine would break
    // the precondition of subspan.
    std::unique_ptr<LightingFixture> Read(Core::IO::ByteSpan bytes, FileVersion version) {
        constexpr std::size_t Header = 9;
        return Tests::FromStream<LightingFixture>(bytes.subspan(Header), version, &project);
    }

    // Reads through Selectable, header included. A null result without an error in the context
    // does not count as refused, so a silent failure is caught too.
    bool IsRefused(Core::IO::ByteSpan bytes, FileVersion version = Tests::LatestVersion) {
        ProjectDeserializationContext context(version);
        Core::IO::MemoryStreamReader reader(bytes);
        return !Selectable::ReadStream(context, reader, &project) && context.HasError();
    }
};

constexpr FileVersion HandWrittenVersion = 2019001002;

/// All of a record but its two accessories.
ByteBuilder HandWrittenFixture(std::uint32_t cellCount = 3) {
    const Matrix4f identity;
    ByteBuilder bytes;
    // The first three values are the header that Read skips: 4 + 4 + 1 = 9 bytes.
    bytes.U32(0).U32(1).U8(0).I32(11);
    bytes.Fill(16, 1).U16(0).Value(identity).Value(identity).Value(identity).Value(identity);
    bytes.Fill(32).U8(0).U8(0).U8(1).String("4").String("");
    bytes.Fill(16, 2).U32(1).U32(17).U32(17).String("Acme").String("Lamp").F32(9).I32(101).String("C7").String("Key");
    bytes.U8(0).F32(1).U32(0xFFFFFFFF).String("").U32(0);

    bytes.U32(cellCount).Floats({540, 270, 90, 5, -5}).U8(1).U8(0).U8(1).Floats({2, 3, 4, 0.5f, 25, 0.01f, 0.6f});
    // The five colours differ in their third component, 0.1 to 0.5. WarmFlagColor is expected with
    // 0.4, so it must come from the fourth place.
    for (float flag = 1; flag <= 5; ++flag)
        bytes.Floats({0.3f, 0.3f, flag / 10, 6000});
    bytes.U8(1).U8(0).I32(4).U8(0).U8(1).U8(0).I32(3).U32(0).U32(0);
    bytes.U32(1).I32(2).Floats({1, 60, 0.5f, 90}).U8(0);
    bytes.Fill(16, 3).Fill(16, 3).U32(0).String("").String("Slot frames").U32(0);

    // Neighbouring limits get different numbers, 10, 20, 30 and 40, so that a pan limit read as a
    // tilt limit, or a start as an end, is noticed.
    bytes.String("Label").U8(1).Floats({10, 20}).U8(0).Floats({30, 40}).U8(1).F32(0.8f).U8(0).U8(1).U8(0).U8(0);
    bytes.I32(100).I32(205).I32(4).I32(2).U8(1).String("DSC").U8(0).U8(1).U8(0).U8(1).String("Feed").U8(0);
    bytes.Floats(
        {30, 45, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.1f, 0.2f, 0.3f, 0.4f, 1, 2, 3, 4, 15});
    // Of the three closing matrices the middle one alone is moved, which shows that
    // PlotFrontTransformation is read from its own place.
    return bytes.Value(identity).Value(Matrix4f::Translation(1, 2, 3)).Value(identity);
}

TEST_F(FixtureStream, ReadsAndWritesAHandWrittenRecord) {
    // The two zero bytes say that neither accessory follows.
    const auto bytes = HandWrittenFixture().U8(0).U8(0).Bytes();
    const auto fixture = Read(bytes, HandWrittenVersion);
    ASSERT_TRUE(fixture);

    EXPECT_EQ(fixture->Type, LightingFixture::Types::OldFixed);
    EXPECT_EQ(std::tuple(fixture->CellCount, fixture->PanRange, fixture->TiltRange, fixture->PitchRange),
              std::tuple(3u, 540, 270, 90));
    EXPECT_EQ(std::tuple(fixture->PanTrim, fixture->TiltTrim, fixture->TiltInverse, fixture->PitchMinTime),
              std::tuple(5, -5, false, 4));
    EXPECT_EQ(std::tuple(fixture->MaxStrobeFrequency, fixture->MinStrobeDuration), std::tuple(25, 0.01f));
    EXPECT_EQ(fixture->WarmFlagColor, FilterColor({0.3f, 0.3f, 0.4f}, 6000));
    EXPECT_TRUE(fixture->HasFilterSlot && fixture->AcceptsFrontMount && !fixture->HasGoboSlot && !fixture->AcceptsYoke);
    EXPECT_EQ(fixture->Wheels.GetAt(0)->MinFrameTime.Get(), 0.5f);
    EXPECT_FALSE(fixture->Wheels.GetAt(0)->FrameList);
    EXPECT_TRUE(fixture->SlotFrames->IsSlotFrames());
    EXPECT_EQ(fixture->LabelText.Get(), "Label");
    EXPECT_EQ(std::tuple(fixture->LimitPanEnd.Get(), fixture->LimitTiltStart.Get(), fixture->IntensityScale.Get()),
              std::tuple(20, 30, 0.8f));
    EXPECT_TRUE(fixture->InvertPan.Get() && fixture->InvertIris.Get() && !fixture->InvertZoom.Get());
    EXPECT_TRUE(fixture->SpillLighting.Get() && !fixture->ThrowsLightOverride.Get() && !fixture->DisplayTestCard.Get());
    EXPECT_EQ(fixture->ExternalAccessory.Get(), LightingFixture::AccessoryTypes::SoftBox);
    EXPECT_EQ(fixture->PlotSymbolSnap.Get(), LightingFixture::PlotSymbolSnaps::Degrees90Diagonal);
    EXPECT_EQ(fixture->VideoStream.Get().StreamName, "Feed");
    // GetInstanceValues does not depend on a project here, so the expected fixture is made without
    // one.
    EXPECT_EQ(fixture->GetInstanceValues(), CreateLoadedFixture(nullptr)->GetInstanceValues());
    EXPECT_EQ(fixture->PlotBlock->PlotFrontTransformation.Get().GetTranslation(), Vector3f(1, 2, 3));
    // The comparison takes in the nine header bytes that Read left out, so the writer has to
    // produce them as well.
    EXPECT_EQ(StreamOf(*fixture, HandWrittenVersion), bytes);
}

TEST_F(FixtureStream, ALoadedFixtureComesBackToTheSameBytes) {
    const auto original = CreateLoadedFixture(&project);
    for (const FileVersion version : {230000009, 240000012, 2019001002}) {
        const auto bytes = StreamOf(*original, version);
        const auto read = Read(bytes, version);
        ASSERT_TRUE(read && read->FrontMount && read->Yoke) << version;
        // The host is not just some fixture but the very object that was read, so reading has to
        // link accessories to their new owner.
        EXPECT_EQ(read->FrontMount->Host.Get(), read.get());
        EXPECT_EQ(read->Yoke->Host.Get(), read.get());
        // Comparing inside EXPECT_TRUE keeps a failure message down to the version instead of
        // printing both byte arrays.
        EXPECT_TRUE(StreamOf(*read, version) == bytes) << version;
    }
}

TEST_F(FixtureStream, AnOldVersionLeavesTheLaterFieldsAtTheirDefaults) {
    const auto read = Read(StreamOf(*CreateLoadedFixture(&project), 220000008), 220000008);
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->CyanFlagColor.x, 0.2247f, 1e-4f);
    EXPECT_NEAR(read->WarmFlagColor.Y, 0.1075f, 1e-4f);
    EXPECT_NEAR(read->ColdFlagColor.x, 0.5362f, 1e-4f);
    // The loaded fixture holds 5 here, so 1 shows that the value did not travel through the old
    // version. The flags below were flipped in the same way.
    EXPECT_EQ(read->IntensityScale.Get(), 1);
    EXPECT_FALSE(read->InvertZoom.Get() || read->SpillLighting.Get());
    EXPECT_EQ(read->ExternalAccessory.Get(), LightingFixture::AccessoryTypes::None);
    EXPECT_EQ(read->Circuit.Get(), "C7");
    // This colour does travel through the old version, but the test asks for no more than a match
    // within 0.003.
    EXPECT_NEAR(read->LightSources.GetAt(0)->AuxiliaryColors.at(0).x, 0.45f, 0.003f);

    // No instance value of the loaded fixture is zero. The zeros therefore mark values that this
    // version does not carry, while Focus and XScale keep their 0.3 and 0.6.
    const auto values = read->GetInstanceValues();
    EXPECT_EQ(std::tuple(values.FilamentAngle, values.Focus, values.XSegment, values.XScale),
              std::tuple(0, 0.3f, 0, 0.6f));
}

TEST_F(FixtureStream, EveryTruncationFails) {
    // The records go through Selectable with their header, so cuts inside the header are covered
    // too.
    for (const FileVersion version : {220000008, Tests::LatestVersion})
        Tests::ExpectEveryCutFails<Selectable>(StreamOf(*CreateLoadedFixture(&project), version), version, &project);
}

TEST_F(FixtureStream, RefusesWhatCannotBeAFixture) {
    const auto nested = [](int depth) {
        ByteBuilder bytes;
        // The 1 announces a first accessory, and the next fixture in the loop, or the last one
        // below, becomes that accessory.
        for (int level = 0; level < depth; ++level)
            bytes.Raw(HandWrittenFixture()).U8(1);
        // The innermost fixture needs two zeros for its missing accessories, and each outer one a
        // zero for its second. With depth 8 that makes 8 + 2 = 10 bytes.
        return bytes.Raw(HandWrittenFixture()).Fill(depth + 2);
    };
    // Depth 8 means nine fixtures inside one another, which is the deepest nesting accepted; one
    // more is an error.
    EXPECT_FALSE(IsRefused(nested(8), HandWrittenVersion));
    EXPECT_TRUE(IsRefused(nested(9), HandWrittenVersion));
    // 65536 is one more than 16 bits can hold. The record is otherwise complete, so the cell count
    // is what gets it refused.
    EXPECT_TRUE(IsRefused(HandWrittenFixture(65536).Fill(2), HandWrittenVersion));

    // A fixture's header starts with 0 and 1, this one with 1 and 0. It stands where an accessory
    // is expected, and being a group it must be refused.
    const auto emptyGroup = ByteBuilder().U32(1).U32(0);
    EXPECT_TRUE(IsRefused(HandWrittenFixture().U8(1).Raw(emptyGroup).Fill(8), HandWrittenVersion));
}

} // namespace
} // namespace Model::Base
