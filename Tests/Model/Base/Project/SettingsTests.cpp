/*
 * Checks the stored forms of a project's rendering and view settings. The rendering tests compare
 * bytes for each version and then feed old numbers to the reader. The view settings are named byte
 * blocks, so their tests look at the block behind a window placement, at which blocks are refused,
 * and at how names survive the way from a tree to a stream.
 */
#include "Core/SystemInformation.h"
#include "Core/WindowPlacement.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Project/UISettings.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {
namespace {

using Tests::ByteBuilder;
using Tests::Hex;

// Each row has bytes that the row before it lacks, so a field that is written one version too
// early or too late changes the result.
TEST(RenderingSettingsTest, WritesTheFieldsOfEachVersion) {
    const std::pair<FileVersion, std::string_view> cases[] = {
        {230000001, "01000000 00 0000803F 01000000 03000000 80000000 01 01 0000803E"},
        {230000002, "01000000 00 0000803F 01000000 03000000 80000000 01 01 01 0000803E"},
        {230000011, "01000000 00 0000803F 01000000 03000000 80000000 01 01 01 01 0000803E"},
        {230000019, "01000000 00 0000803F 01000000 03000000 80000000 01 01 01 01 02000000 0000803E"},
        {240000017, "01000000 00 0000803F 84030000 01000000 03000000 80000000 01 01 01 01 02000000 0000803E"},
    };
    for (const auto& [version, digits] : cases) {
        RenderingSettings settings(nullptr);
        const auto bytes = Hex(digits);
        EXPECT_EQ(Tests::StreamOf(settings, version), bytes) << version;
        StreamingContext context(version);
        Core::IO::MemoryStreamReader reader(bytes);
        settings.ReadStream(context, reader);
        // Writing again after the read shows that the reader takes the fields in the same order
        // and for the same versions as the writer.
        EXPECT_EQ(Tests::StreamOf(settings, version), bytes) << version;
    }
}

TEST(RenderingSettingsTest, ShiftsTheOldBeamDetailAndClampsOnlyEnumerations) {
    RenderingSettings settings(nullptr);
    StreamingContext context(220000003);
    // The numbers -1 and 99 lie outside their enumerations and come out as Realistic and VeryLow,
    // while the shadow size of 1 << 30 is kept as it is.
    const auto bytes = ByteBuilder().I32(-1).I32(99).I32(2).U32(1u << 30).U8(0).U8(0).F32(1);
    Core::IO::MemoryStreamReader reader(bytes);
    settings.ReadStream(context, reader);
    EXPECT_EQ(settings.MultiApertureDetail.Get(), RenderingSettings::MultiApertureDetails::Realistic);
    EXPECT_EQ(settings.AtmosphericResolution.Get(), RenderingSettings::AtmosphericResolutions::VeryLow);
    EXPECT_EQ(settings.BeamAtmosphericDetail.Get(), RenderingSettings::BeamAtmosphericDetails::Medium);
    EXPECT_EQ(settings.BeamShadowResolution.Get(), 1u << 30);
    EXPECT_EQ(settings.AnimationSpeed.Get(), 1);

    const auto element = BlockTree::Create("Project");
    settings.ReadProjectKeys(context, *element);
    // A tree without the key leaves the value that the stream gave; only a key that is present
    // replaces it.
    EXPECT_EQ(settings.BeamAtmosphericDetail.Get(), RenderingSettings::BeamAtmosphericDetails::Medium);
    element->PutInt32(context, "BeamAtmosphericDetail", 0);
    settings.ReadProjectKeys(context, *element);
    EXPECT_EQ(settings.BeamAtmosphericDetail.Get(), RenderingSettings::BeamAtmosphericDetails::VeryLow);
}

TEST(UISettingsTest, GivesOutOnlyThePlacementsOfThisComputer) {
    const Uuid identifier = Uuid::FromLiteral("00112233-4455-6677-8899-AABBCCDDEEFF");
    // The key is the window's name with the identifier in brackets, in lower case even though the
    // literal above is in upper case.
    const String name = "Window[00112233-4455-6677-8899-aabbccddeeff]";
    const Core::Windows::WindowPlacement placement{-1, 2, 3, 4, true, true};
    const std::uint32_t here = Core::GetSystemVolumeSerialNumber();
    const auto record = [](std::uint32_t version, std::uint32_t computer) {
        return ByteBuilder().U32(version).U32(computer).U8(1).U8(1).I32(-1).I32(2).I32(3).I32(4).U8(1).Bytes();
    };

    UISettings settings;
    settings.SetPlacement("Window", identifier, placement);
    EXPECT_EQ(Tests::ToVector(settings.GetValue(name).value()), record(1, here));
    EXPECT_EQ(settings.GetPlacement("Window", identifier), placement);
    EXPECT_FALSE(settings.GetPlacement("window", identifier));
    // Each block breaks one condition: another record version, the serial number of another
    // volume, and three bytes where a record takes 27.
    for (const auto& bytes : {record(2, here), record(1, here + 1), Tests::ByteVector(3)}) {
        settings.SetValue(name, bytes);
        EXPECT_FALSE(settings.GetPlacement("Window", identifier));
    }
}

TEST(UISettingsTest, TheFirstOfEqualTreeKeysWinsAndTheStreamKeepsTheOrder) {
    StreamingContext context;
    const auto element = BlockTree::Create("UISettings");
    element->PutByte(context, "b", 1);
    element->AddChild("a");
    element->PutByte(context, "b", 2);
    UISettings settings;
    settings.Load(context, *element);

    Buffer buffer;
    Core::IO::MemoryStreamWriter writer(buffer);
    settings.WriteStream(writer);
    // The second "b" is dropped and "a", a child without a value, becomes an empty block, so two
    // entries remain in tree order.
    EXPECT_EQ(Tests::ToVector(buffer.Bytes()),
              ByteBuilder().U32(2).String("b").U32(1).U8(1).String("a").U32(0).Bytes());

    // Both the count and the first block's length claim far more than the few bytes that follow,
    // and the reader must end in an error.
    const auto lying = ByteBuilder().U32(0xFFFFFFFF).String("a").U32(0xFFFFFFFF);
    Core::IO::MemoryStreamReader reader(lying);
    settings.ReadStream(reader);
    EXPECT_TRUE(reader.HasError());
}

} // namespace
} // namespace Model::Base
