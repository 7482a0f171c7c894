/*
 * Takes D-Bus addresses apart and escapes values for them. Parse cuts at the separators first and
 * unescapes each value afterwards, so an escaped ';' or ',' stays inside its value. One malformed
 * entry refuses the whole address, while an empty address gives an empty list.
 */
#include "Platform/Desktop/BusAddress.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace Platform::Desktop {
namespace {

/// The bytes that a value may hold as they are; every other one is written as %XX.
bool MayStandAsItIs(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           std::string_view("-_/.\\*").find(byte) != std::string_view::npos;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (MayStandAsItIs(text[index])) {
            plain += text[index];
            continue;
        }
        // Both digits must lie within the text: in "ab%2" the index 2 + 2 reaches the size 4, and
        // the value is refused.
        if (text[index] != '%' || index + 2 >= text.size())
            return std::nullopt;
        std::uint8_t byte = 0;
        const char* const digits = text.data() + index + 1;
        // The conversion stops quietly at the first byte that is no hex digit, so "%2g" yields 2
        // without an error; only the comparison of `end` refuses it.
        const auto [end, error] = std::from_chars(digits, digits + 2, byte, 16);
        if (error != std::errc() || end != digits + 2)
            return std::nullopt;
        plain += static_cast<char>(byte);
        // Passes the two digits; the loop's own step passes the '%'.
        index += 2;
    }
    return plain;
}

} // namespace

std::string BusAddress::Escape(std::string_view value) {
    constexpr char Digits[] = "0123456789abcdef";
    std::string escaped;
    for (const char byte : value) {
        // The cast keeps a byte above 0x7F from being shifted as a negative number: 0xE9 becomes
        // "%e9". The low digit is masked and needs none.
        if (MayStandAsItIs(byte))
            escaped += byte;
        else
            escaped += {'%', Digits[static_cast<unsigned char>(byte) >> 4], Digits[byte & 0xF]};
    }
    return escaped;
}

std::optional<std::vector<BusAddress>> BusAddress::Parse(std::string_view address) {
    std::vector<BusAddress> entries;
    while (!address.empty()) {
        const std::size_t end = std::min(address.find(';'), address.size());
        std::string_view text = address.substr(0, end);
        // The bound covers the last entry, which has no ';' after it. A single ';' at the end
        // therefore adds no entry, but one at the start leaves an empty entry, which is refused
        // for want of a ':'.
        address.remove_prefix(std::min(end + 1, address.size()));

        BusAddress& entry = entries.emplace_back();
        entry.m_text = text;
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return std::nullopt;
        entry.m_transport = text.substr(0, colon);
        text.remove_prefix(colon + 1);
        while (!text.empty()) {
            const std::size_t comma = std::min(text.find(','), text.size());
            const std::string_view pair = text.substr(0, comma);
            text.remove_prefix(std::min(comma + 1, text.size()));
            const std::size_t equals = pair.find('=');
            // "path=" is refused here, so a value that Find returns is not empty. An entry with no
            // pairs at all, such as "autolaunch:", is accepted.
            if (equals == std::string_view::npos || equals == 0 || equals + 1 == pair.size())
                return std::nullopt;
            std::optional<std::string> value = Unescape(pair.substr(equals + 1));
            if (!value)
                return std::nullopt;
            entry.m_values.emplace_back(pair.substr(0, equals), std::move(*value));
        }
    }
    return entries;
}

std::optional<std::string> BusAddress::Find(std::string_view key) const {
    const auto found = std::ranges::find(m_values, key, &std::pair<std::string, std::string>::first);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

} // namespace Platform::Desktop
