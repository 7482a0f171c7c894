/*
 * Pins down how values written through the store look in the settings file under XDG_CONFIG_HOME
 * and how they read back. Values are kept as raw bytes without their type, so the getters decide
 * by form whether those bytes fit.
 */
#include "Core/RegistryStore.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Core {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RegistryStore, KeepsValuesAsBytesUnderTheirKeyPath) {
    const RegistryStore product("Maker", "Product", true, nullptr);
    const RegistryStore section("Maker", "Product", true, "Provider ]\n[");
    EXPECT_TRUE(product.SetString("Language", "sv"));
    EXPECT_TRUE(section.SetBinary("a=b", Bytes{1, 2, 3, 0xFF}));
    EXPECT_TRUE(section.SetBinary("Gone", Bytes{1}));
    section.DeleteValue("Gone");

    std::ifstream file(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Maker/Settings.ini");
    // "sv" is stored as UTF-16, low byte first, with its terminator: 7300 7600 0000. Brackets,
    // line breaks and equals signs in names are escaped, since they would otherwise break the INI
    // syntax.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
              "[Software\\Maker\\Product]\nLanguage=730076000000\n\n"
              "[Software\\Maker\\Product\\Provider %5d%0a%5b]\na%3db=010203ff\n");
    EXPECT_EQ(product.GetString("Language"), String("sv"));
    EXPECT_EQ(section.GetDWORD("a=b"), 0xFF030201);
    EXPECT_EQ(section.GetBinary("Language"), std::nullopt);
}

TEST(RegistryStore, AValueOfAnotherFormIsAbsent) {
    const RegistryStore store("Forms");
    // None is a string: no bytes, one unit without a terminator, and an odd length. None has the
    // four bytes of a DWORD either.
    for (const Bytes& bytes : {Bytes{}, Bytes{'a', 0}, Bytes{'a', 0, 0}}) {
        store.SetBinary("Value", bytes);
        EXPECT_EQ(store.GetBinary("Value"), bytes);
        EXPECT_EQ(store.GetString("Value"), std::nullopt);
        EXPECT_EQ(store.GetDWORD("Value"), std::nullopt);
    }
}

TEST(RegistryStore, WritersAtTheSameTimeLoseNothing) {
    constexpr int Writers = 8;
    const RegistryStore store("Shared");
    std::vector<std::jthread> writers;
    for (int index = 0; index < Writers; ++index)
        writers.emplace_back([&, index] { store.SetString(String::FromInt(index), "Written"); });
    // Destroying a jthread joins it, so the writes are finished before the first read.
    writers.clear();

    for (int index = 0; index < Writers; ++index)
        EXPECT_EQ(store.GetString(String::FromInt(index)), String("Written"));
}

} // namespace
} // namespace Core
