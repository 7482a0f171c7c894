/*
 * Checks the patch of a device, which is a universe and a channel: its text form, the notices it
 * sends to universes and its stored forms. Channels count from 0 in the code and from 1 in text,
 * so the expected numbers differ by one between the two. The device under test sits in a rack,
 * which places it in the project's tree.
 */
#include "Tests/Model/Base/Project/PatchedDevice.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {
namespace {

class PatchTest : public Tests::ProjectTest {
protected:
    Universe& first = Tests::AddUniverse(project, 1, "Stage");
    // The name is a number other than the universe's own, so that the parser can be seen to accept
    // both 2 and 7 for it.
    Universe& second = Tests::AddUniverse(project, 2, "7");
    DeviceRack rack{project};
    UniversePatchProperty& patch = rack.Add({}).Patch;
};

TEST_F(PatchTest, ShowsItsAddressInTheStyleOfTheUniverse) {
    EXPECT_EQ(patch.GetAddressText(), "Unpatched");
    patch.Set({&first, 9}, WithUndo);
    EXPECT_EQ(patch.GetAddressText(), "Stage.10");
    first.PatchBase.Set(3, WithUndo);
    first.PatchStyle.Set(Universe::PatchStyles::Contiguous, WithUndo);
    // Contiguous addresses run on through universes of 512 channels: (3 - 1) * 512 + 9 + 1 = 1034.
    EXPECT_EQ(patch.GetAddressText(), "1034");
}

TEST_F(PatchTest, ParsesAddresses) {
    // A single number is a contiguous address: 513 is one past the first universe and gives
    // channel 0 of the second, while 1025 would need a third. Two parts are a universe, by number
    // or exact name, and a channel from 1 to 512; extra separators are skipped. Three parts are
    // not read as universe and channel, since 1.2.3 gives channel 0, not 1. An empty address means
    // unpatched, and no address at all means that the text was rejected.
    const std::pair<String, std::optional<PatchAddress>> cases[] = {{String(), PatchAddress()},
                                                                    {"", PatchAddress()},
                                                                    {"513", {{&second, 0}}},
                                                                    {"512", {{&first, 511}}},
                                                                    {"2/10", {{&second, 9}}},
                                                                    {"7:1", {{&second, 0}}},
                                                                    {"-Stage,,512", {{&first, 511}}},
                                                                    {"1.2.3", {{&first, 0}}},
                                                                    {"stage.1", {}},
                                                                    {"1.513", {}},
                                                                    {"1.0", {}},
                                                                    {"abc", {}},
                                                                    {"0", {}},
                                                                    {"1025", {}},
                                                                    {"...", {}}};
    for (const auto& [text, address] : cases)
        EXPECT_EQ(UniversePatchProperty::ParseAddressText(text, project), address) << text;
}

TEST_F(PatchTest, TellsTheUniversesThatItLeavesAndJoins) {
    // Set before the logs start, so that joining the first universe is not counted.
    patch.Universe.Set(&first, WithUndo);
    Tests::ChangeLog left(first);
    Tests::ChangeLog joined(second);
    patch.Universe.Set(&second, WithUndo);
    patch.Channel.Set(5, WithUndo);
    // The universe that is left hears of it once. The other hears twice, first of the joining and
    // then of the new channel.
    EXPECT_EQ(left.Take(), std::vector(1, Universe::PatchChangedId));
    EXPECT_EQ(joined.Take(), std::vector(2, Universe::PatchChangedId));
}

TEST_F(PatchTest, AnUnknownUniverseIsNoErrorInAnyStoredForm) {
    second.SetIdentifier(Uuid::FromLiteral("00112233-4455-6677-8899-aabbccddeeff"));
    for (const bool known : {true, false}) {
        const auto identifier = known ? Tests::Hex("00112233445566778899aabbccddeeff") : Tests::ByteVector(16, 1);
        // 258 is 0x0102; with its bytes swapped it would read as 513, so a wrong byte order shows.
        const PatchAddress expected{known ? &second : nullptr, 258};
        StreamingContext context;

        PatchedDevice fromStream(&project);
        const auto bytes = Tests::ByteBuilder().U16(258).Raw(identifier);
        Core::IO::MemoryStreamReader reader(bytes);
        fromStream.Patch.ReadBinary(context, reader);
        EXPECT_EQ(fromStream.Patch.Get(), expected);

        const auto element = BlockTree::Create("Device");
        // The element gets both sets of keys, plain and prefixed, so that Load and
        // ReadDMXPatchKeys can read the same one.
        for (const String prefix : {"", "DMXPatch"}) {
            element->PutArray(context, prefix + "Universe", identifier);
            element->PutUInt16(context, prefix + "Channel", 258);
        }
        PatchedDevice fromTree(&project);
        fromTree.Patch.Load(context, *element);
        EXPECT_EQ(fromTree.Patch.Get(), expected);

        PatchedDevice fromOldKeys(&project);
        fromOldKeys.Patch.ReadDMXPatchKeys(context, *element);
        // The old keys drop the channel together with an unknown universe, whereas the other two
        // forms keep 258 without one.
        EXPECT_EQ(fromOldKeys.Patch.Get(), known ? expected : PatchAddress());
        // One context served all three readings, so this covers errors from each of them.
        EXPECT_FALSE(context.Failed(reader));
    }
}

} // namespace
} // namespace Model::Base
