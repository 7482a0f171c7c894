/*
 * Keeps text in shared, reference-counted blocks and builds comparing, cutting, joining and
 * placeholder filling on them. Allocate makes a counted block with one reference, which Release
 * gives back. Methods that write into a block first make sure that no other string shares it. View
 * makes null and empty look alike, so a method that must keep them apart tests for null itself.
 */
#include "Core/Types/String.h"

#include "Core/Types/Characters.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <new>

namespace Core::Types {

namespace {

std::u16string_view UpToFirstZero(std::u16string_view units) {
    return units.substr(0, units.find(u'\0'));
}

/// The first run of digits, or of other units, of a text that is not empty.
std::u16string_view FirstRun(std::u16string_view text) {
    const bool digits = IsDigit(text.front());
    return {text.begin(), std::ranges::find_if(text, [&](char16_t unit) { return IsDigit(unit) != digits; })};
}

// The cap applies after every digit, so the next product stays far inside 64 bits however long the
// run is. Runs above 2147483647 therefore all count as equal.
std::int64_t SaturatedValue(std::u16string_view digits) {
    std::int64_t value = 0;
    for (const char16_t digit : digits)
        value = std::min<std::int64_t>(value * 10 + (digit - u'0'), std::numeric_limits<std::int32_t>::max());
    return value;
}

std::strong_ordering CompareFolded(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t left, char16_t right) { return ToLowerAscii(left) <=> ToLowerAscii(right); });
}

std::strong_ordering CompareRuns(std::u16string_view a, std::u16string_view b) {
    // false orders before true, so a run of digits sorts after any other run: "a" comes before
    // "1".
    if (IsDigit(a.front()) != IsDigit(b.front()))
        return IsDigit(a.front()) <=> IsDigit(b.front());
    return IsDigit(a.front()) ? SaturatedValue(a) <=> SaturatedValue(b) : CompareFolded(a, b);
}

int SignOf(std::strong_ordering order) {
    return (order > 0) - (order < 0);
}

struct Placeholder {
    std::size_t Start;
    std::size_t End; ///< Just after the "}".
    std::int64_t Number;
};

std::optional<Placeholder> FindLowestPlaceholder(std::u16string_view text) {
    std::optional<Placeholder> lowest;
    for (std::size_t open = text.find(u'{'); open != String::NotFound; open = text.find(u'{', open + 1)) {
        const std::size_t close = text.find_first_not_of(u"0123456789", open + 1);
        // No digits, as in "{}", or no "}" right after them means plain text. The search goes on
        // one unit later, so "{{0}" still yields the inner "{0}".
        if (close == String::NotFound || close == open + 1 || text[close] != u'}')
            continue;
        const std::int64_t number = SaturatedValue(text.substr(open + 1, close - open - 1));
        // The strict test keeps the leftmost of equal numbers: "{1} {0} {0}" gives the one that
        // starts at 4.
        if (!lowest || number < lowest->Number)
            lowest = Placeholder{open, close + 1, number};
    }
    return lowest;
}

String MapUnits(const String& text, char16_t (*map)(char16_t)) {
    if (text.IsEmpty())
        return text;
    std::u16string units = text.ToWideBuffer();
    std::ranges::transform(units, units.begin(), map);
    return units;
}

} // namespace

// Terminator has to come straight after Head, because Units looks for the text just behind the
// block. The zero Capacity keeps it from being counted or deleted.
struct String::EmptyBlock {
    Block Head;
    char16_t Terminator;

    static EmptyBlock Instance;
};

constinit String::EmptyBlock String::EmptyBlock::Instance{};
constinit const String String::Empty(Adopt{}, &EmptyBlock::Instance.Head);

String::String(const char16_t* units, int count) {
    if (units)
        *this = count < 0 ? std::u16string_view(units) : std::u16string_view(units, count);
}

String::String(std::u16string_view units) : String(Allocate(UpToFirstZero(units), 0)) {}

String String::Allocate(std::u16string_view units, std::size_t capacity) {
    capacity = std::max(capacity, units.size());
    if (capacity == 0)
        return Empty;
    assert(capacity < std::numeric_limits<std::uint32_t>::max());

    void* memory = ::operator new(sizeof(Block) + (capacity + 1) * sizeof(char16_t));
    auto* block = new (memory) Block{1, static_cast<std::uint32_t>(units.size()), static_cast<std::uint32_t>(capacity)};
    *std::ranges::copy(units, block->Units()).out = 0;
    return {Adopt{}, block};
}

// The acquire pairs with the release in another thread's Release, so that thread's last use of the
// text comes before any write here.
bool String::IsUnique() const {
    return IsCounted() && m_block->References.load(std::memory_order_acquire) == 1;
}

void String::Release() noexcept {
    if (IsCounted() && m_block->References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        ::operator delete(m_block);
}

void String::MakeUnique() {
    if (!IsEmpty() && !IsUnique())
        *this = Allocate(View(), 0);
}

void String::AppendUnits(std::u16string_view units) {
    const std::size_t length = Length() + units.size();
    String previous; // Outlives the copy, as `units` may be this string's own.
    if (!IsUnique() || length > m_block->Capacity)
        previous = std::exchange(*this, Allocate(View(), std::max(length, 2 * Length())));
    // The block may be the static empty one here, which must not be written to.
    if (units.empty())
        return;
    *std::ranges::copy(units, m_block->Units() + m_block->Length).out = 0;
    m_block->Length = static_cast<std::uint32_t>(length);
}

String& String::Append(const String& text) {
    if (IsNull())
        *this = text;
    else if (!text.IsEmpty())
        AppendUnits(text.View());
    return *this;
}

String& String::operator+=(char16_t unit) {
    AppendUnits(UpToFirstZero({&unit, 1}));
    return *this;
}

String& String::ReplaceCharacter(char16_t from, char16_t to) {
    if (!ContainsCharacter(from))
        return *this;
    MakeUnique();
    std::replace(m_block->Units(), m_block->Units() + Length(), from, to);
    // When "to" is 0, the text ends at the first replacement: "a-b" with "-" replaced becomes "a".
    m_block->Length = static_cast<std::uint32_t>(UpToFirstZero(View()).size());
    return *this;
}

String& String::Substitute(const String& argument) {
    const std::u16string_view text = View();
    const auto placeholder = argument.IsNull() ? std::nullopt : FindLowestPlaceholder(text);
    if (!placeholder)
        return *this;

    // The view still points into this string's block, so the result is built apart and assigned
    // last. "{1} of {0}" with "7" becomes "{1} of 7", ready for the next argument.
    String filled = Allocate(text.substr(0, placeholder->Start), text.size() + argument.Length());
    filled.AppendUnits(argument.View());
    filled.AppendUnits(text.substr(placeholder->End));
    return *this = std::move(filled);
}

String String::Join(const String& separator, std::span<const String> items) {
    if (items.empty())
        return {};
    // Starting from Empty makes the result non-null even for a single null item, so null is left
    // to mean no items.
    String joined = Empty + items.front();
    for (const String& item : items.subspan(1))
        joined.Append(separator).Append(item);
    return joined;
}

int String::Compare(const String& other, bool caseSensitive) const {
    if (IsNull() || other.IsNull())
        return SignOf(IsNotNull() <=> other.IsNotNull());
    return SignOf(caseSensitive ? View() <=> other.View() : CompareFolded(View(), other.View()));
}

// "item2" against "Item10" finds the first runs equal, then 2 below 10, and gives -1. A result of
// 0 does not mean equal texts: "a01" and "a1" tie.
int String::CompareNatural(const String& a, const String& b) {
    std::u16string_view left = a.View();
    std::u16string_view right = b.View();
    while (!left.empty() && !right.empty()) {
        const std::u16string_view leftRun = FirstRun(left);
        const std::u16string_view rightRun = FirstRun(right);
        if (const auto order = CompareRuns(leftRun, rightRun); order != 0)
            return SignOf(order);
        left.remove_prefix(leftRun.size());
        right.remove_prefix(rightRun.size());
    }
    return SignOf(left.size() <=> right.size());
}

String String::Substring(std::size_t first, std::size_t last) const {
    // NotFound fails this test in either place, on which TrimStart and TrimEnd rely for a text of
    // white space alone. A valid range holds at least one unit, so an empty piece comes out as
    // null.
    if (first > last || last >= Length())
        return {};
    const std::size_t length = last - first + 1;
    return length == Length() ? *this : String(View().substr(first, length));
}

String String::TrimStart() const {
    return IsEmpty() ? *this : Substring(View().find_first_not_of(WhiteSpace), Length() - 1);
}

String String::TrimEnd() const {
    return IsEmpty() ? *this : Substring(0, View().find_last_not_of(WhiteSpace));
}

String String::ToLower() const {
    return MapUnits(*this, ToLowerAscii);
}

String String::ToUpper() const {
    return MapUnits(*this, ToUpperAscii);
}

// "set speed 5" gives "set" and leaves "speed 5". "stop " gives "stop" and leaves null, as nothing
// follows the space.
String String::TakeFirstWord() {
    const std::size_t space = View().find(u' ');
    if (space == NotFound)
        return {};
    String word = space == 0 ? String() : Substring(0, space - 1);
    *this = Substring(space + 1, Length() - 1);
    return word;
}

} // namespace Core::Types
