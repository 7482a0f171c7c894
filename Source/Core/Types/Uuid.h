#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

namespace Core::Types {

class String;

/// The identity of a project item, a provider, a session or a library entry. `Uuid()` is the nil UUID.
struct Uuid {
    /// Network order, which is also how streams and block trees store it and how its text reads.
    using Bytes = std::array<std::uint8_t, 16>;

    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4 = {};

    /// A new random identity (version 4).
    static Uuid Create();

    /// The identity that `value` always has under `namespaceUuid` (version 5 of its four little-endian bytes).
    static Uuid CreateNameBased(const Uuid& namespaceUuid, std::uint32_t value);

    /// A constant, as in `Uuid::FromLiteral("4e2d9867-229c-5d93-9554-08d22972ebe6")`. A slip does not compile.
    static consteval Uuid FromLiteral(std::string_view text) { return Parse(text).value(); }

    /// Reads what `ToString` writes, in either case. Any other text gives the nil UUID.
    static Uuid FromString(const String& text);

    static constexpr Uuid FromBytes(std::span<const std::uint8_t, 16> bytes) {
        const auto word = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]); };
        return {std::uint32_t{word(0)} << 16 | word(2),
                word(4),
                word(6),
                {bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]}};
    }

    /// 8-4-4-4-12 lower-case hexadecimal digits, without braces.
    String ToString() const;
    Bytes ToBytes() const;

    constexpr bool IsNil() const { return *this == Uuid(); }

    friend constexpr std::strong_ordering operator<=>(const Uuid&, const Uuid&) = default;

private:
    static constexpr std::string_view Layout = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

    static constexpr std::optional<Uuid> Parse(std::string_view text) {
        if (text.size() != Layout.size())
            return std::nullopt;
        Bytes bytes = {};
        for (std::size_t index = 0, digit = 0; index < text.size(); ++index) {
            if (Layout[index] == '-' && text[index] == '-')
                continue;
            const std::size_t found = std::string_view("0123456789abcdef0123456789ABCDEF").find(text[index]);
            if (Layout[index] == '-' || found == std::string_view::npos)
                return std::nullopt;
            std::uint8_t& byte = bytes[digit++ / 2];
            byte = static_cast<std::uint8_t>(byte << 4 | found % 16);
        }
        return FromBytes(bytes);
    }
};

std::ostream& operator<<(std::ostream& stream, const Uuid& uuid);

} // namespace Core::Types

template <>
struct std::hash<Core::Types::Uuid> {
    std::size_t operator()(const Core::Types::Uuid& uuid) const noexcept {
        const auto bytes = std::bit_cast<std::array<char, 16>>(uuid);
        return std::hash<std::string_view>()({bytes.data(), bytes.size()});
    }
};
