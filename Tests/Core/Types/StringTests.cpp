/*
 * Checks the string type: filling in placeholders, sharing text between copies, converting
 * encodings and numbers, comparing and cutting. A string can be null, empty or have text, and null
 * and empty compare as different, so an expected nullptr and an expected "" are two separate
 * outcomes. Many of the cases settle which of the two an operation gives when there is nothing to
 * return.
 */
#include "Core/Vocabulary.h"

#include <gtest/gtest.h>

namespace Core {
namespace {

TEST(String, FormatsWithTheLowestPlaceholderFirst) {
    EXPECT_EQ(Format("{1} of {0}", 3u, "a"), "a of 3");
    EXPECT_EQ(Format("{1} {0}", 'a'), "{1} a");
    // Both placeholders have the number 0. One argument fills one placeholder, and of equals the
    // leftmost goes first.
    EXPECT_EQ(Format("{0}-{00}", -1, u"é"), u"-1-é");
    EXPECT_EQ(Format("{1{0}", "a"), "{1a");
    EXPECT_EQ(Format("{} {x} {1", "a"), "{} {x} {1");
    EXPECT_EQ(Format("{0}|{1}", String(), ""), "|{1}");
    // Inserted text is searched again: the first argument gives "{0}! {1}", b takes the new {0},
    // and the third argument is left with {1}.
    EXPECT_EQ(Format("{0} {1}", "{0}!", "b", "surplus"), "b! surplus");
}

TEST(String, NullDiffersFromEmpty) {
    const String null;
    EXPECT_TRUE(null.IsEmpty() && String("").IsEmpty() && String("").IsNotNull());
    EXPECT_LT(null, String::Empty);
    EXPECT_NE(null, String::Empty);
    // NotEquals is not the opposite of ==, under which two nulls are equal.
    EXPECT_TRUE(null.NotEquals(null));
    EXPECT_FALSE(String::Empty.NotEquals(""));
    EXPECT_EQ(null + null, null);
    EXPECT_EQ(null + "", "");
    EXPECT_EQ(String(static_cast<const char*>(nullptr)), null);
    EXPECT_EQ(String::Join(", ", {}), null);
    EXPECT_EQ(String::Join(", ", std::array<String, 3>{null, "a", null}), ", a, ");
}

TEST(String, ChangingOneCopyLeavesTheOthersAlone) {
    String text = "ab";
    text += u'c';
    const String before = text;
    // Compares addresses, not characters: a copy shares the buffer until one of the two changes.
    EXPECT_EQ(before.Text(), text.Text());
    EXPECT_EQ(text.Append("d"), "abcd");
    EXPECT_EQ(String(before).ReplaceCharacter(u'b', u'x'), "axc");
    EXPECT_EQ(before, "abc");

    // The source lies in the string's own buffer, so it must be read before that buffer is given
    // up.
    text = text.Text();
    // The first call leaves 8 letters in text, and the second appends those 8, which makes 16.
    EXPECT_EQ(text.Append(text).Append(text), "abcdabcdabcdabcd");
    EXPECT_EQ(text.ReplaceCharacter(u'c', 0), "ab");
}

TEST(String, WidensEveryByteOfALongText) {
    // Longer than the blocks that are widened at once, with bytes from 0x80 at all places.
    std::array<std::uint8_t, 40> bytes{};
    // A byte of 0 would end the text early, so it is raised to 1. That happens at index 19, where
    // 65 + 19 * 37 = 768 is a multiple of 256.
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(std::max<std::size_t>(1, (0x41 + index * 37) % 256));
    const auto* chars = reinterpret_cast<const char*>(bytes.data());
    for (int count = 0; count <= static_cast<int>(bytes.size()); ++count) {
        std::u16string latin1, signExtended;
        for (int index = 0; index < count; ++index) {
            latin1 += static_cast<char16_t>(bytes[index]);
            // As char, a byte from 0x80 is widened with its sign: 0xE9 becomes 0xFFE9.
            signExtended += static_cast<char16_t>(bytes[index] < 0x80 ? bytes[index] : 0xFF00 | bytes[index]);
        }
        EXPECT_EQ(String(bytes.data(), count), latin1) << count;
        EXPECT_EQ(String(chars, count), signExtended) << count;
    }

    // A 0 ends the text, with or without a count.
    std::array<char, 41> terminated{};
    std::copy_n(chars, 40, terminated.begin());
    terminated[33] = 0;
    EXPECT_EQ(String(terminated.data()).Length(), 33u);
    EXPECT_EQ(String(terminated.data(), 40).Length(), 33u);
    EXPECT_EQ(String(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(String(terminated.data(), 0), String::Empty);
}

TEST(String, DecodesAndEncodes) {
    // Decoding stops at the first malformed sequence and keeps what came before it, or gives null
    // if that is nothing. A character beyond 16 bits becomes a single U+FFFD. The pair C1 81
    // carries the bits 1 and 000001, which make 0x41, an A.
    const std::pair<String, String> cases[] = {
        {String::FromUtf8("\xC3\xA9\xE2\x82\xAC"), u"é€"},
        {String::FromUtf8("\xF0\x9F\x98\x80"), u"\uFFFD"},
        {String::FromUtf8("\xC1\x81"), "A"},
        {String::FromUtf8("a\xFFz"), "a"},
        {String::FromUtf8(std::string_view("a\0\x80", 3)), "a"},
        {String::FromUtf8("\x80"), nullptr},
        {String::FromUtf8("\xC3\x41"), nullptr},
        {String::FromUtf8("\xE2\x82"), nullptr},
        {String::FromUtf16(u"\xD83D\xDE00!"), u"\uFFFD!"},
        {String::FromUtf16(u"A\xDC00Z"), "A"},
        {String::FromUtf16(u"A\xD800Z"), "A"},
        {String::FromLatin1("\xE9"), u"é"},
        {String("\xE9xy", 2), u"\uFFE9x"},
        {String(u"a\0b", 3), "a"},
    };
    for (const auto& [decoded, expected] : cases)
        EXPECT_EQ(decoded, expected);

    // U+0800 is the first character that takes three bytes in UTF-8. In Latin-1 and ASCII, a
    // character that does not fit becomes a space.
    const String text = u"aé\u0800";
    EXPECT_EQ(text.ToUtf8(), "a\xC3\xA9\xE0\xA0\x80");
    EXPECT_EQ(text.ToLatin1(), "a\xE9 ");
    EXPECT_EQ(text.ToAscii(), "a  ");

    const std::array<std::uint8_t, 4> bytes = {'a', 'b', 'c', 0xFB};
    const char* base64[] = {"", "YQ==", "YWI=", "YWJj", "YWJj+w=="};
    for (std::size_t count = 0; count <= bytes.size(); ++count)
        EXPECT_EQ(String::Base64Encode(std::span(bytes).first(count)), base64[count]);
}

TEST(String, WritesAndReadsNumbers) {
    EXPECT_EQ(
        String("{0} {1} {2} {3}").SubstituteUInt(7, 3).SubstituteInt(-7, 3).SubstituteHex(255).SubstituteFloat(1.5f, 2),
        "007 -007 0xFF 1.50");
    // The smallest value has no positive counterpart in 64 bits, so it cannot simply be negated
    // before its digits are written.
    EXPECT_EQ(String::FromInt(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(String::FromDate(2026, 3, 7), "2026-03-07");

    // Reading skips leading space and stops at the first character that does not belong to the
    // number. Too large a value is clamped, and text without a leading number gives no value.
    EXPECT_EQ(String(" -12ab").ToInt(), -12);
    EXPECT_EQ(String("99999999999999999999").ToInt(), INT32_MAX);
    EXPECT_EQ(String("x1").ToUInt(), std::nullopt);
    EXPECT_EQ(String("+1.5e2m").ToDouble(), 150);

    EXPECT_EQ(String::FromIPv4(0xC0A80001), "192.168.0.1");
    // Empty parts are skipped and a part counts by its leading digits, so 168x is 168 and y is 0.
    EXPECT_EQ(String::ParseIPv4(".192..168x.y.1."), 0xC0A80001);
    // 4294967297 is 2^32 + 1 and would pass as 1 if it wrapped around in 32 bits.
    for (const char* text : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "1.2.3.4294967297"})
        EXPECT_EQ(String::ParseIPv4(text), std::nullopt) << text;
}

TEST(String, OrdersNamesNaturally) {
    const String ascending[] = {"abc", "abcd", "item2", "Item10", "item010b", "1", "99999999999"};
    for (int a = 0; a < std::ssize(ascending); ++a) {
        // Compares each pair in both orders; the expected sign follows from the positions in the
        // array.
        for (int b = 0; b < std::ssize(ascending); ++b)
            EXPECT_EQ(String::CompareNatural(ascending[a], ascending[b]), (a > b) - (a < b)) << a << ", " << b;
    }
    EXPECT_EQ(String::CompareNatural("File007", "file7"), 0);
    EXPECT_EQ(String::CompareNatural(nullptr, ""), 0);

    EXPECT_EQ(String("a").Compare("Z"), 1);
    EXPECT_EQ(String("a").Compare("Z", false), -1);
    EXPECT_EQ(String(u"É").Compare(u"é", false), -1);
}

TEST(String, PiecesWithoutTextAreNull) {
    const String text = "abc";
    // The arguments are the first and the last index, both included. So 2 and 1 enclose nothing,
    // and 3 lies past the end of abc.
    EXPECT_EQ(text.Substring(1, 2), "bc");
    EXPECT_EQ(text.Substring(2, 1), nullptr);
    EXPECT_EQ(text.Substring(0, 3), nullptr);
    EXPECT_EQ(String("\r\n a ").TrimStart(), "a ");
    EXPECT_EQ(String(" \t").TrimStart(), nullptr);
    EXPECT_EQ(String(" \t").TrimEnd(), nullptr);

    const std::array<String, 3> splits[] = {
        {"a b c", "a", "b c"}, {" x", nullptr, "x"}, {"x ", "x", nullptr}, {"x", nullptr, "x"}};
    // Copies the entry, because TakeFirstWord removes the word from the line. Without a space
    // there is no word to take, and the line stays whole.
    for (auto [line, word, rest] : splits) {
        EXPECT_EQ(line.TakeFirstWord(), word);
        EXPECT_EQ(line, rest);
    }
}

} // namespace
} // namespace Core
