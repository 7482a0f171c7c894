#include "Core/Vocabulary.h"

#include <gtest/gtest.h>

namespace Core {
namespace {

TEST(String, FormatsWithTheLowestPlaceholderFirst) {
    EXPECT_EQ(Format("{1} of {0}", 3u, "a"), "a of 3");
    EXPECT_EQ(Format("{1} {0}", 'a'), "{1} a");
    EXPECT_EQ(Format("{0}-{00}", -1, u"é"), u"-1-é");
    EXPECT_EQ(Format("{1{0}", "a"), "{1a");
    EXPECT_EQ(Format("{} {x} {1", "a"), "{} {x} {1");
    EXPECT_EQ(Format("{0}|{1}", String(), ""), "|{1}");
    EXPECT_EQ(Format("{0} {1}", "{0}!", "b", "surplus"), "b! surplus");
}

} // namespace
} // namespace Core
