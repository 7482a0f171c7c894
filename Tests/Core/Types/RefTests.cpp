/*
 * Checks that Ref deletes an object once, when its last owner lets go. Link counts its deletions
 * in a variable of the test, which outlives the object.
 */
#include "Core/Vocabulary.h"

#include <gtest/gtest.h>

namespace Core {
namespace {

struct Link : ReferenceCounted {
    explicit Link(int& deletions) : Deletions(deletions) {}
    ~Link() override { ++Deletions; }

    int& Deletions;
    Ref<Link> Next;
};

TEST(Ref, DeletesOnceWhenTheLastOwnerLetsGo) {
    int deletions = 0;
    Ref<Link> first = MakeRef<Link>(deletions);
    Ref<const ReferenceCounted> base = first;
    // The count is kept in the object, so a Ref made from a bare pointer joins the existing
    // owners.
    Ref<Link> fromPointer = first.Get();
    EXPECT_TRUE(base == first && first == first.Get() && first != nullptr);

    first.Release();
    base = nullptr;
    EXPECT_EQ(deletions, 0);
    fromPointer.Release();
    EXPECT_EQ(deletions, 1);
}

TEST(Ref, TakesTheNewObjectBeforeItDropsTheOld) {
    int deletions = 0;
    Ref<Link> head = MakeRef<Link>(deletions);
    head = head.Get();
    EXPECT_EQ(deletions, 0);

    head->Next = MakeRef<Link>(deletions);
    // The new object is owned solely by Next of the old one. Dropping the old one first would
    // delete both.
    head = head->Next;
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(head->GetReferenceCount(), 1);
}

TEST(Ref, IsCopiedAndDestroyedWithoutItsClass) {
    struct OnlyDeclared;
    Ref<OnlyDeclared> first;
    Ref<OnlyDeclared> second = first;
    first = std::move(second);
    first.Release();
    EXPECT_FALSE(first.IsSet());
}

} // namespace
} // namespace Core
