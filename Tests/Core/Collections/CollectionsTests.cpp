/*
 * Checks when the list, array and map containers delete what they hold, how the set orders and
 * limits its entries, and how raw values turn into bytes and back. The fixture's objects append
 * their names to one shared string as they are destroyed, so one comparison shows which have gone
 * and in what order. Objects passed as unique_ptr belong to the container, while the fixture's own
 * member is only lent.
 */
#include "Core/Collections/PtrArrayList.h"
#include "Core/Collections/PtrList.h"
#include "Core/Collections/RefList.h"
#include "Core/Collections/SortedSet.h"
#include "Core/Collections/ValBuffer.h"
#include "Core/Collections/ValPtrMap.h"

#include <gtest/gtest.h>

namespace Core::Types::Collections {
namespace {

/// Writes its name into a list of the deleted when it goes.
struct Probe : ReferenceCounted {
    Probe(char name, std::string& deleted) : Name(name), Deleted(deleted) {}
    ~Probe() override { Deleted += Name; }

    char Name;
    std::string& Deleted;
};

class Containers : public testing::Test {
protected:
    std::unique_ptr<Probe> Make(char name) { return std::make_unique<Probe>(name, m_deleted); }

    static bool WithoutCase(const Probe& a, const Probe& b) { return std::tolower(a.Name) < std::tolower(b.Name); }

    static std::string Names(const auto& container) {
        std::string names;
        for (const auto& probe : container)
            names += probe->Name;
        return names;
    }

    // Declared before m_borrowed, because members are destroyed in reverse order and that probe
    // still writes here as it goes.
    std::string m_deleted;
    Probe m_borrowed{'B', m_deleted};
};

TEST_F(Containers, PtrListSortsStablyAndSurvivesRemovalInALoop) {
    PtrList<Probe> list;
    EXPECT_EQ(list.Append(nullptr), nullptr);
    list.AddOwned(Make('b'));
    list.Append(&m_borrowed);
    list.AddOwned(Make('a'));
    list.PrependOwned(Make('c'));
    // The order here is c, b, B, a. The comparison treats b and B as equal, so a stable sort must
    // leave b ahead of B.
    list.Sort(WithoutCase);
    EXPECT_EQ(Names(list), "abBc");
    EXPECT_TRUE(list.Contains(&m_borrowed));

    // Holds c past the final check, so only a and b have been deleted by then.
    const std::unique_ptr<Probe> kept = list.Unlink(list.Last());
    for (const Probe* probe : list)
        list.Remove(probe);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(m_deleted, "ab");
}

TEST_F(Containers, RefListKeepsARemovedItemAliveForItsRound) {
    RefList<Probe> list;
    list.Append(nullptr);
    for (const char name : {'a', 'b'})
        list.Append(MakeRef<Probe>(name, m_deleted));

    for (const Ref<Probe>& probe : list) {
        // The item leaves the list at once but is destroyed only when its round ends, so each dot
        // precedes the name.
        list.Remove(probe.Get());
        m_deleted += '.';
    }
    EXPECT_EQ(m_deleted, ".a.b");
}

TEST_F(Containers, PtrArrayListMovesOwnershipWithItsItems) {
    PtrArrayList<Probe> list;
    list.AddOwned(Make('c'));
    list.Add(&m_borrowed);
    list.AddOwned(Make('b'));
    EXPECT_TRUE(list.Insert(Make('a'), 3));
    // Index 3 equalled the count and was accepted, but 5 lies beyond the four items. The refused
    // probe is deleted here, which puts x first in m_deleted.
    EXPECT_FALSE(list.Insert(Make('x'), 5));
    list.Sort(WithoutCase);
    EXPECT_EQ(Names(list), "aBbc");
    EXPECT_EQ(list.FindFirst([](const Probe* probe) { return probe->Name == 'B'; }), &m_borrowed);
    EXPECT_EQ(list.Get(4), nullptr);

    const std::unique_ptr<Probe> kept = list.ReleaseAt(0);
    list.RemoveAt(2);
    EXPECT_EQ(m_deleted, "xc");
    list.Clear();
    EXPECT_EQ(m_deleted, "xcb");
}

TEST_F(Containers, ValPtrMapFindsTheFirstPairAndNeverANullKey) {
    ValPtrMap<String, Probe> map;
    map.Add("key", &m_borrowed);
    map.AddOwned("key", Make('a'));
    map.AddOwned(nullptr, Make('b'));
    EXPECT_EQ(map.GetCount(), 3u);
    EXPECT_EQ(map.Find("key"), &m_borrowed);
    EXPECT_EQ(map.Find("Key"), nullptr);
    // The pair with the null key is stored and counted, yet a lookup with null does not match it.
    EXPECT_EQ(map.Find(nullptr), nullptr);
    map.Clear();
    EXPECT_EQ(m_deleted, "ab");
}

TEST(SortedSet, HoldsEachObjectOnceUpToItsLimit) {
    std::vector<int> objects(SortedSet<int>::MaximumCount + 1);
    SortedSet<int> set;
    EXPECT_TRUE(set.Insert(&objects[1], -1));
    EXPECT_FALSE(set.Insert(&objects[1], 5));
    // objects[1] is refused again as a duplicate, the others fill the set, and the last object
    // finds it full.
    for (int& object : objects)
        set.Insert(&object);
    EXPECT_FALSE(set.Contains(&objects.back()));

    set.RemoveUnless([&](const int* object) { return object < &objects[3]; });
    EXPECT_EQ(set.GetCount(), 3u);
    EXPECT_EQ(set.begin()->Object, &objects[0]);
    EXPECT_EQ(set.SortedByValue().front().Object, &objects[1]);
}

TEST(ValBuffer, StoresItsRawElementsInANode) {
    IO::StreamingContext context;
    IO::BlockTree node("Node");
    ValBuffer<std::uint16_t> buffer{0x0102};
    buffer.Append(std::array<std::uint16_t, 2>{3, 4});
    EXPECT_EQ(buffer.IndexOf(4), 2);
    EXPECT_TRUE(buffer.Save(context, node));
    EXPECT_TRUE(std::ranges::equal(node.Data(), std::array{2, 1, 3, 0, 4, 0}));

    ValBuffer<std::uint32_t> wider{7, 8};
    EXPECT_TRUE(wider.Load(context, node));
    // Six stored bytes make one whole 32-bit element, 02 01 03 00 read as little-endian. The two
    // left over are dropped, and the earlier 7 and 8 are replaced.
    EXPECT_EQ(wider, ValBuffer<std::uint32_t>{0x00030102});
    EXPECT_FALSE(ValBuffer<String>().Save(context, node));
}

} // namespace
} // namespace Core::Types::Collections
