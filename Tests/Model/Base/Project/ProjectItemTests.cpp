/*
 * Checks how the base class of project items stores what every item has, an identifier and custom
 * properties. The binary form is compared with bytes written out by hand and then read back, so
 * both directions are tied to one fixed layout. The tree form is checked by a round trip alone.
 * The two forms differ in that the binary one keeps empty values and the tree one drops them.
 */
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Model/Base/Project/ProjectItem.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"

namespace Model::Base {
namespace {

/// An item with nothing of its own.
class PlainItem final : public ProjectItem {
public:
    explicit PlainItem(Project* project) : ProjectItem(project, 0x990000) {}
};

using ProjectItems = Tests::ProjectTest;

constexpr const char* Identifier = "00112233-4455-6677-8899-aabbccddeeff";
// No two bytes of the key are equal, so any reordering on the way to the stream is visible.
constexpr const char* Key = "01020304-0506-0708-090a-0b0c0d0e0f10";

TEST_F(ProjectItems, StoreTheirIdentifierAndCustomPropertiesInTheOrderOfTheirText) {
    // The stream holds the 16 identifier bytes in the order of their text, then a 16-bit count.
    // Each property follows as a 16-byte key, a 32-bit length and the data. Numbers have their low
    // byte first, so 0200 is a count of 2 and 01000000 a length of 1.
    const struct {
        std::vector<std::vector<std::uint8_t>> Values;
        const char* Stream;
    } cases[] = {
        {{}, "00112233 44556677 8899AABB CCDDEEFF  0000"},
        // An empty value and a repeated key survive.
        {{{0xAB}, {}},
         "00112233 44556677 8899AABB CCDDEEFF  0200"
         "01020304 05060708 090A0B0C 0D0E0F10  01000000 AB"
         "01020304 05060708 090A0B0C 0D0E0F10  00000000"},
    };
    for (const auto& [values, stream] : cases) {
        PlainItem item(&project);
        item.SetIdentifier(Uuid::FromString(Identifier));
        for (const auto& value : values)
            item.AddCustomProperty(Uuid::FromString(Key), value);

        StreamingContext context;
        Buffer buffer;
        Core::IO::MemoryStreamWriter writer(buffer);
        item.WriteBinary(context, writer);
        const Tests::ByteVector bytes(buffer.Bytes().begin(), buffer.Bytes().end());
        EXPECT_EQ(bytes, Tests::Hex(stream));

        PlainItem read(&project);
        Core::IO::MemoryStreamReader reader(bytes);
        read.ReadBinary(context, reader);
        EXPECT_FALSE(context.Failed(reader));
        EXPECT_EQ(read.GetIdentifier(), item.GetIdentifier());
        // Stops the test on a wrong count, as the loop below indexes by the expected size.
        ASSERT_EQ(read.GetCustomProperties().size(), values.size());
        for (std::size_t index = 0; index < values.size(); ++index) {
            EXPECT_EQ(read.GetCustomProperties()[index].Key, Uuid::FromString(Key));
            EXPECT_EQ(read.GetCustomProperties()[index].Data, values[index]);
        }
    }
}

TEST_F(ProjectItems, FailOnAValueLongerThanTheStream) {
    // The value claims four gigabytes and has one byte.
    const auto bytes = Tests::Hex("00112233 44556677 8899AABB CCDDEEFF  0100"
                                  "01020304 05060708 090A0B0C 0D0E0F10  FFFFFFFF AB");
    StreamingContext context;
    Core::IO::MemoryStreamReader reader(bytes);
    // The item itself is thrown away, since failure is reported through the context and reader,
    // not by a return value.
    PlainItem(&project).ReadBinary(context, reader);
    EXPECT_TRUE(context.Failed(reader));
}

TEST_F(ProjectItems, DropEmptyValuesInTheTreeForm) {
    PlainItem item(&project);
    item.AddCustomProperty(Uuid::FromString(Key), {1, 2});
    // Uses the same key as the property before it, so the test also shows that dropping this one
    // leaves its namesake alone.
    item.AddCustomProperty(Uuid::FromString(Key), {});
    StreamingContext context;
    BlockTree element("Item");
    item.WriteBlockTree(context, element);

    PlainItem read(&project);
    read.ReadBlockTree(context, element);
    EXPECT_EQ(read.GetIdentifier(), item.GetIdentifier());
    // One property is left of two, so the number of custom properties may shrink on a trip through
    // the tree.
    ASSERT_EQ(read.GetCustomProperties().size(), 1u);
    EXPECT_EQ(read.GetCustomProperties()[0].Data, (std::vector<std::uint8_t>{1, 2}));
}

} // namespace
} // namespace Model::Base
