/*
 * Checks how number, choice, address and colour properties hold, compare and store their values. A
 * counting handler stands in for the owner, so a test can tell a reported change from a silent
 * one. The last test runs a saved and a loaded property through one registry value and one tree
 * node, first with data of the wrong length and then with real data.
 */
#include "Core/RegistryStore.h"
#include "Core/Windows/Properties/AlternativesProperty.h"
#include "Core/Windows/Properties/ColorProperty.h"
#include "Core/Windows/Properties/ExpressionProperty.h"
#include "Core/Windows/Properties/IPAddressProperty.h"
#include "Core/Windows/Properties/IntProperty.h"

#include <gmock/gmock.h>

namespace Core::Types {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ChangeCounter final : PropertyHandler {
    void OnValueChanged(Property&) override { ++Changes; }

    int Changes = 0;
};

TEST(Property, NumbersKeepWithinLimitsThatDiffer) {
    ChangeCounter counter;
    // Equal limits mean no limits: free has 0 and 0 and keeps -600, while channel cuts 600 down to
    // 512.
    IntProperty channel("", 1, 1, 512, &counter), free("", 0, 0, 0);
    channel.SetValue(600);
    free.SetValue(-600);
    EXPECT_EQ(channel.GetValue(), 512);
    EXPECT_EQ(free.GetValue(), -600);

    ExpressionProperty angle("", UnitKind::Angle, 15, 2, 30, &counter);
    // The shared counter ends at 1, which is channel's change, so a call with true as second
    // argument goes unreported.
    angle.SetValue(0, true);
    EXPECT_EQ(angle.GetValue(), 2);
    EXPECT_EQ(angle.GetPreviousValue(), 15);
    EXPECT_EQ(counter.Changes, 1);
}

TEST(Property, OfEqualAlternativesTheFirstIsShownAndTheLastSorts) {
    ChangeCounter counter;
    AlternativesProperty twice("", 0, &counter), other("", 5), unnamed("", 0);
    twice.AddAlternative("A", 1);
    twice.AddAlternative("Z", 1);
    other.AddAlternative("M", 5);

    twice.SetValue(1);
    // No alternative has the value 9, so the value stays 1 and nothing is reported.
    twice.SetValue(9);
    EXPECT_EQ(counter.Changes, 1);
    EXPECT_EQ(twice.GetValue(), 1);
    EXPECT_EQ(twice.GetText(), "A");
    EXPECT_EQ(twice.Compare(other), 1);
    EXPECT_EQ(unnamed.Compare(other), -1);
}

TEST(Property, AddressesCompareWithoutSign) {
    // Read as a signed number, 0xC0A80001 would be negative and would sort first.
    EXPECT_EQ(IPAddressProperty("", 0xC0A80001).Compare(IPAddressProperty("", 0x0A000001)), 1);
}

TEST(Property, ValuesAreTheSameFourBytesInTheStoreAndInATree) {
    const RegistryStore store("Property test");
    const auto check = [&](auto&& saved, auto&& loaded, const Bytes& bytes) {
        ChangeCounter counter;
        loaded.AddHandler(&counter);
        StreamingContext context;
        BlockTree node("Value");
        store.SetBinary("Value", Bytes{1, 2});
        node.SetData(Bytes{1, 2, 3, 4, 5});
        const auto before = loaded.GetValue();
        EXPECT_FALSE(loaded.LoadFromRegistry(store, "Value"));
        EXPECT_FALSE(loaded.Load(context, node));
        EXPECT_EQ(loaded.GetValue(), before);

        saved.SaveToRegistry(store, "Value");
        saved.Save(context, node);
        EXPECT_EQ(store.GetBinary("Value"), bytes);
        EXPECT_EQ(node.DataAs<std::uint8_t>(), bytes);
        EXPECT_TRUE(loaded.Load(context, node));
        EXPECT_EQ(loaded.GetValue(), saved.GetValue());
        EXPECT_EQ(counter.Changes, 0);
    };
    // 258 is 0x0102, so the lowest byte, 2, comes first.
    check(IntProperty("", 258, 0, 0), IntProperty("", 0, 0, 0), {2, 1, 0, 0});
    check(ColorProperty("", Color::FromArgb(0x80112233)), ColorProperty("", {}), {0x11, 0x22, 0x33, 0x80});
    check(ExpressionProperty("", UnitKind::Number, -2, 0, 0), ExpressionProperty("", UnitKind::Number, 0, 0, 0),
          {0, 0, 0, 0xC0});

    IPAddressProperty("", 0x0A000007).SaveToRegistry(store, "Value");
    EXPECT_EQ(store.GetBinary("Value"), (Bytes{7, 0, 0, 10}));
}

} // namespace
} // namespace Core::Types
