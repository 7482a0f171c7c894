#pragma once

namespace Core::Types {

// Classes of code units. They know ASCII only, so they answer alike in every locale.

constexpr bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

constexpr char16_t ToLowerAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

constexpr char16_t ToUpperAscii(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

inline constexpr char16_t WhiteSpace[] = u" \t\r\n";

} // namespace Core::Types
