#pragma once

#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {
enum class LocaleInfo;
}

namespace Core::Types {

enum class UnitKind : std::uint32_t;

/// The program's one text type: 16-bit code units that end at the first 0.
///
/// A string is null, empty or has text, and null differs from empty: ask `IsEmpty` when either will do. Copies share
/// their text, cost one atomic increment, and may go to other threads. One thread at a time changes one object.
class String {
public:
    /// Orders strings for sorts and sorted containers.
    struct Comparer {
        bool CaseSensitive = true;

        int Compare(const String& a, const String& b) const { return a.Compare(b, CaseSensitive); }
        bool operator()(const String& a, const String& b) const { return Compare(a, b) < 0; }
    };

    /// A count that means "up to the first 0".
    static constexpr int UpToTerminator = -1;

    /// A digit count that means "as many as the number needs".
    static constexpr int NoPadding = -1;

    static constexpr std::size_t NotFound = std::u16string_view::npos;

    /// The empty, not null, text. It is ready before any other static object is made.
    static const String Empty;

    // Making a string. A null pointer gives a null string.

    constexpr String() noexcept = default;
    constexpr String(std::nullptr_t) noexcept {}

    /// For ASCII: write any other literal as u"90°". Bytes from 0x80 are sign-extended, to U+FF80 and up.
    String(const char* bytes, int count = UpToTerminator);
    /// ISO 8859-1.
    String(const std::uint8_t* bytes, int count);
    /// The units as they are, with no check of surrogates.
    String(const char16_t* units, int count = UpToTerminator);
    String(std::u16string_view units);
    String(const std::u16string& units) : String(std::u16string_view(units)) {}
    explicit String(char16_t unit) : String(&unit, 1) {}

    String(const String& other) noexcept : m_block(other.m_block) {
        if (IsCounted())
            m_block->References.fetch_add(1, std::memory_order_relaxed);
    }
    String(String&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}

    String& operator=(String other) noexcept {
        std::swap(m_block, other.m_block);
        return *this;
    }

    ~String() {
        if (m_block)
            Release();
    }

    /// Null when the bytes are not UTF-8. Characters above U+FFFF become U+FFFD.
    static String FromUtf8(std::string_view bytes);
    static String FromUtf8(std::span<const std::uint8_t> bytes);

    /// Ends before the first unpaired surrogate. A pair becomes U+FFFD.
    static String FromUtf16(std::u16string_view units);

    static String FromLatin1(std::string_view bytes);

    /// Decimal, with leading zeros up to `digits` digits.
    static String FromInt(std::int64_t value, int digits = NoPadding);
    static String FromUInt(std::uint64_t value, int digits = NoPadding);

    /// As in "0xFF".
    static String FromHex(std::uint32_t value);

    /// Fixed notation, rounded, with a point in every locale.
    static String FromFloat(double value, int decimals);

    /// Two upper-case digits a byte.
    static String FromHexBytes(std::span<const std::uint8_t> bytes);

    /// RFC 4648, filled with "=" and without line breaks.
    static String Base64Encode(std::span<const std::uint8_t> bytes);

    /// As in "2026-03-07".
    static String FromDate(int year, int month, int day);

    /// Dotted, the most significant byte first.
    static String FromIPv4(std::uint32_t address);

    /// What the user's locale says, or null.
    static String FromLocaleInfo(Platform::LocaleInfo info);

    /// A value in the base unit of `kind` as the user reads it, in the units of `UnitSettings`. `showAlternative` adds
    /// the other system in brackets, as in "0.305m (1')"; `compound` allows "1m 250mm". Null for a ratio of 0 or less.
    static String FromQuantity(float value, UnitKind kind, bool showAlternative = false, bool compound = false);

    /// The items with `separator` between them; null when there are none.
    static String Join(const String& separator, std::span<const String> items);

    // Reading it. A null string reads as an empty one.

    /// Lasts until this string changes or goes.
    std::u16string_view View() const { return {Text(), Length()}; }
    /// The units and a closing 0.
    const char16_t* Text() const { return m_block ? m_block->Units() : u""; }
    char16_t operator[](std::size_t index) const { return View()[index]; }

    std::size_t Length() const { return m_block ? m_block->Length : 0; }
    bool IsNull() const { return m_block == nullptr; }
    bool IsNotNull() const { return m_block != nullptr; }
    /// True for a null string too.
    bool IsEmpty() const { return Length() == 0; }

    bool ContainsCharacter(char16_t unit) const { return View().find(unit) != NotFound; }
    bool Contains(const String& text) const { return Find(text) != NotFound; }
    bool StartsWith(const String& text) const { return View().starts_with(text.View()); }
    bool EndsWith(const String& text) const { return View().ends_with(text.View()); }
    std::size_t Find(const String& text, std::size_t start = 0) const { return View().find(text.View(), start); }

    std::u16string ToWideBuffer() const { return std::u16string(View()); }
    std::string ToUtf8() const;
    /// Units above 0xFF become spaces.
    std::string ToLatin1() const;
    /// Units above 0x7F become spaces.
    std::string ToAscii() const;

    /// The decimal number that the text starts with, after any white space and a sign. What follows it is ignored, and
    /// an integer saturates. Nothing when there is no finite number.
    std::optional<std::int32_t> ToInt() const;
    std::optional<std::uint32_t> ToUInt() const;
    std::optional<double> ToDouble() const;

    /// The address in four fields below 256 with dots between them, or nothing.
    static std::optional<std::uint32_t> ParseIPv4(const String& text);

    // Comparing. Only A to Z fold, and null sorts before empty.

    /// -1, 0 or 1.
    int Compare(const String& other, bool caseSensitive = true) const;

    /// -1, 0 or 1, in the order in which people list names: without case, and "item2" before "item10".
    static int CompareNatural(const String& a, const String& b);

    /// Unlike `!=`, true whenever either string is null.
    bool NotEquals(const String& other) const { return IsNull() || other.IsNull() || View() != other.View(); }

    friend bool operator==(const String& a, const String& b) {
        return a.IsNull() == b.IsNull() && a.View() == b.View();
    }
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.Compare(b) <=> 0; }

    // Pieces of it.

    /// The units from `first` to `last` INCLUSIVE; null when that is no range within the text.
    [[nodiscard]] String Substring(std::size_t first, std::size_t last) const;

    /// Without spaces, tabs and line ends on that side; null when the text holds only those.
    [[nodiscard]] String TrimStart() const;
    [[nodiscard]] String TrimEnd() const;

    [[nodiscard]] String ToLower() const;
    [[nodiscard]] String ToUpper() const;

    /// Cuts off what comes before the first space, and that space. A side with no text is null. Without a space the
    /// result is null and nothing changes.
    String TakeFirstWord();

    // Changing it.

    /// Appending null changes nothing.
    String& Append(const String& text);
    String& operator+=(const String& text) { return Append(text); }
    String& operator+=(char16_t unit);
    friend String operator+(String a, const String& b) { return std::move(a.Append(b)); }

    /// Makes the string null.
    void Clear() { *this = nullptr; }

    /// Gives the string a text that no other shares.
    void MakeUnique();

    String& ReplaceCharacter(char16_t from, char16_t to);

    /// Fills one placeholder: the leftmost "{n}" with the lowest n, even if an earlier argument brought it in.
    /// A null argument fills nothing.
    String& Substitute(const String& argument);
    String& SubstituteUInt16(std::uint16_t value, int digits = NoPadding) { return SubstituteUInt(value, digits); }
    String& SubstituteInt(std::int32_t value, int digits = NoPadding) { return Substitute(FromInt(value, digits)); }
    String& SubstituteUInt(std::uint32_t value, int digits = NoPadding) { return Substitute(FromUInt(value, digits)); }
    String& SubstituteHex(std::uint32_t value) { return Substitute(FromHex(value)); }
    String& SubstituteFloat(float value, int decimals) { return Substitute(FromFloat(value, decimals)); }
    /// ISO 8859-1.
    String& SubstituteChars(const char* bytes) { return bytes ? Substitute(FromLatin1(bytes)) : *this; }

private:
    /// The head of a text; the units and a closing 0 follow it in the same allocation.
    struct Block {
        std::atomic<std::int32_t> References;
        std::uint32_t Length;
        std::uint32_t Capacity; ///< 0 only in the static block that all empty texts share, which is not counted.

        char16_t* Units() { return reinterpret_cast<char16_t*>(this + 1); }
    };
    struct EmptyBlock;
    struct Adopt {};

    constexpr String(Adopt, Block* block) noexcept : m_block(block) {}

    static String Allocate(std::u16string_view units, std::size_t capacity);
    bool IsCounted() const { return m_block && m_block->Capacity != 0; }
    bool IsUnique() const;
    void Release() noexcept;
    void AppendUnits(std::u16string_view units);

    Block* m_block = nullptr;
};

/// Writes UTF-8, or "(null)". It is also how a failed test shows a string.
std::ostream& operator<<(std::ostream& stream, const String& text);

/// What `Format` takes: a text, or a whole number. A float needs its decimals, so pass `String::FromFloat(value, 2)`.
template <typename T>
concept FormatArgument = std::convertible_to<const T&, String> || std::integral<T>;

/// `pattern` with each argument substituted in turn: `Format("{0} of {1}", index, name)`.
template <FormatArgument... Arguments>
[[nodiscard]] String Format(String pattern, const Arguments&... arguments) {
    [[maybe_unused]] const auto toText = []<typename T>(const T& argument) -> String {
        if constexpr (std::same_as<T, char> || std::same_as<T, char16_t>)
            return String(&argument, 1);
        else if constexpr (std::signed_integral<T>)
            return String::FromInt(argument);
        else if constexpr (std::integral<T>)
            return String::FromUInt(argument);
        else
            return argument;
    };
    (pattern.Substitute(toText(arguments)), ...);
    return pattern;
}

} // namespace Core::Types

template <>
struct std::hash<Core::Types::String> {
    std::size_t operator()(const Core::Types::String& text) const noexcept {
        return std::hash<std::u16string_view>()(text.View());
    }
};
