/*
 * Checks how identifiers are read, written and created, with the standard DNS namespace as the
 * sample.
 */
#include "Core/Vocabulary.h"

#include <gtest/gtest.h>

namespace Core {
namespace {

constexpr Uuid DnsNamespace = Uuid::FromLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8");

TEST(Uuid, ReadsAndWritesItsText) {
    EXPECT_EQ(DnsNamespace, (Uuid{0x6BA7B810, 0x9DAD, 0x11D1, {0x80, 0xB4, 0x00, 0xC0, 0x4F, 0xD4, 0x30, 0xC8}}));
    EXPECT_EQ(DnsNamespace.ToString(), "6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(Uuid::FromString("6BA7B810-9DAD-11D1-80B4-00C04FD430C8"), DnsNamespace);

    // The last two texts have the right length of 36, but one ends in a g and the other has digits
    // in place of the hyphens.
    for (const String& text :
         std::initializer_list<String>{nullptr, "", "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}",
                                       "6ba7b810-9dad-11d1-80b4-00c04fd430cg", "6ba7b81009dad011d1080b4000c04fd430c8"})
        EXPECT_TRUE(Uuid::FromString(text).IsNil()) << text;
}

TEST(Uuid, NameBasedIsVersionFiveOfTheLittleEndianValue) {
    // Python: uuid.uuid5(uuid.NAMESPACE_DNS, "abcd")
    EXPECT_EQ(Uuid::CreateNameBased(DnsNamespace, 0x64636261).ToString(), "73ee125b-19ac-549c-9f5d-9dc9c198112b");
}

TEST(Uuid, NewOnesAreRandomAndOfVersionFour) {
    const Uuid uuid = Uuid::Create();
    EXPECT_NE(uuid, Uuid::Create());
    // The version is the top four bits of Data3, and the variant, binary 10, the top two of Data4.
    EXPECT_EQ(uuid.Data3 >> 12, 4);
    EXPECT_EQ(uuid.Data4[0] >> 6, 0b10);
}

} // namespace
} // namespace Core
