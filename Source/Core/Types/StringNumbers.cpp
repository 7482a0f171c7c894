/*
 * Writes numbers, dates and IPv4 addresses as text and reads numbers and addresses back. Number
 * output goes through `NumberText`, which uses `std::to_chars` and so does not depend on the
 * locale. Integer input goes through `LeadingInteger`, which ignores what follows the digits and
 * limits the result to the range of its type.
 */
#include "Core/Types/String.h"

#include "Core/Types/Characters.h"
#include "Core/Types/DecimalNumber.h"
#include "Platform/System/Locale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace Core::Types {

namespace {

constexpr int MostDecimals = 60;

template <typename... Arguments>
String NumberText(Arguments... arguments) {
    // The longest result is a sign, 309 digits, a point and `MostDecimals` decimals, 371
    // characters in all, so `to_chars` cannot run out of room.
    std::array<char, std::numeric_limits<double>::max_exponent10 + MostDecimals + 4> field;
    const char* end = std::to_chars(field.data(), field.data() + field.size(), arguments...).ptr;
    return {field.data(), static_cast<int>(end - field.data())};
}

template <typename Integer>
std::optional<Integer> LeadingInteger(std::u16string_view text) {
    // In text of nothing but white space the search gives npos, and `min` turns that into removing
    // everything.
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;

    using Limits = std::numeric_limits<Integer>;
    std::int64_t value = 0;
    for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
        const int digit = text.front() - u'0';
        // Clamping after each digit keeps `value` within 32 bits for both callers' types, so the
        // next multiplication cannot overflow. Negative digits are subtracted, which lets
        // -2147483648 be reached exactly; for an unsigned type "-5" gives 0.
        value = std::clamp<std::int64_t>(value * 10 + (negative ? -digit : digit), Limits::min(), Limits::max());
    }
    return static_cast<Integer>(value);
}

} // namespace

String String::FromInt(std::int64_t value, int digits) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Negating in unsigned arithmetic also works for the lowest value, whose positive counterpart
    // does not fit an `int64_t`. The sign does not count towards `digits`: -5 with 2 digits is
    // "-05".
    return value < 0 ? "-" + FromUInt(0 - bits, digits) : FromUInt(bits, digits);
}

String String::FromUInt(std::uint64_t value, int digits) {
    const String text = NumberText(value);
    const int missing = digits - static_cast<int>(text.Length());
    return missing > 0 ? String(std::u16string(missing, u'0')) + text : text;
}

String String::FromHex(std::uint32_t value) {
    // Only the digits are raised to upper case, so 255 gives "0xFF".
    return "0x" + NumberText(value, 16).ToUpper();
}

String String::FromFloat(double value, int decimals) {
    return NumberText(value, std::chars_format::fixed, std::clamp(decimals, 0, MostDecimals));
}

String String::FromDate(int year, int month, int day) {
    return Format("{0}-{1}-{2}", FromInt(year, 4), FromInt(month, 2), FromInt(day, 2));
}

String String::FromIPv4(std::uint32_t address) {
    return Format("{0}.{1}.{2}.{3}", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
}

String String::FromLocaleInfo(Platform::LocaleInfo info) {
    const std::optional<std::string> text = Platform::GetLocaleInfo(info);
    return text ? FromUtf8(*text) : String();
}

std::optional<std::int32_t> String::ToInt() const {
    return LeadingInteger<std::int32_t>(View());
}

std::optional<std::uint32_t> String::ToUInt() const {
    return LeadingInteger<std::uint32_t>(View());
}

std::optional<double> String::ToDouble() const {
    std::u16string_view text = View();
    return TakeDecimalNumber(text);
}

std::optional<std::uint32_t> String::ParseIPv4(const String& text) {
    const std::u16string_view units = text.View();
    std::uint32_t address = 0;
    int fields = 0;
    for (std::size_t start = units.find_first_not_of(u'.'); start != NotFound; ++fields) {
        const std::int32_t value = LeadingInteger<std::int32_t>(units.substr(start)).value_or(0);
        if (value < 0 || value > 0xFF)
            return std::nullopt;
        address = address << 8 | value;
        // Skips a whole run of dots. After the last field both searches give npos, which ends the
        // loop.
        start = units.find_first_not_of(u'.', units.find(u'.', start));
    }
    return fields == 4 ? std::optional(address) : std::nullopt;
}

} // namespace Core::Types
