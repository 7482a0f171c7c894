/*
 * Converts between UTF-16 strings and bytes in Latin-1, ASCII, UTF-8, hexadecimal and Base64. The
 * byte constructors write straight into a newly allocated block, while the decoders collect units
 * in a `std::u16string` first. A malformed sequence makes the UTF-8 decoder give up the whole
 * text, whereas the UTF-16 one keeps what came before it. In both, a character above U+FFFF
 * becomes a single U+FFFD.
 */
#include "Core/Types/String.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ostream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Core::Types {

namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;
constexpr std::uint8_t ContinuationMark = 0x80;
constexpr std::uint8_t ContinuationPayload = 0x3F;
constexpr int LongestSequence = 6;

/// How many bytes come before the first 0, or before `count` when that is not negative.
std::size_t CountBytes(const void* bytes, int count) {
    if (count < 0)
        return std::strlen(static_cast<const char*>(bytes));
    const void* zero = std::memchr(bytes, 0, static_cast<std::size_t>(count));
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - static_cast<const char*>(bytes))
                : static_cast<std::size_t>(count);
}

/// Each byte as the code unit of its value. A whole page goes through here, so sixteen bytes are widened at a time
/// where the processor can.
void Widen(const std::uint8_t* bytes, std::size_t count, char16_t* units) {
    std::size_t index = 0;
#if defined(__SSE2__)
    constexpr std::size_t Block = sizeof(__m128i);
    const __m128i zero = _mm_setzero_si128();
    // Runs only while sixteen bytes are left, so nothing is read or written past `count`. Of 35
    // bytes, two rounds take 32 and the last loop takes 3.
    for (; index + Block <= count; index += Block) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + index));
        // Interleaving with zero gives each little-endian unit a zero high byte: 0x41 becomes
        // 0x0041.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + index), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + index + Block / 2), _mm_unpackhi_epi8(block, zero));
    }
#endif
    for (; index < count; ++index)
        units[index] = bytes[index];
}

// Gives one byte per code unit, so positions carry over. A unit above `highest` becomes a space,
// and a surrogate pair therefore two.
std::string Narrow(std::u16string_view units, char16_t highest) {
    std::string bytes(units.size(), ' ');
    std::ranges::transform(units, bytes.begin(),
                           [&](char16_t unit) { return unit > highest ? ' ' : static_cast<char>(unit); });
    return bytes;
}

/// Takes one character off the front of `bytes`. Overlong forms are accepted, and 0xFE and 0xFF decode to 0.
std::optional<char32_t> TakeUtf8Character(std::string_view& bytes) {
    const auto take = [&] {
        const auto byte = static_cast<std::uint8_t>(bytes.front());
        bytes.remove_prefix(1);
        return byte;
    };
    const std::uint8_t lead = take();
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length > LongestSequence)
        return 0;
    // One leading 1 bit marks a continuation byte, which cannot start a character. The size is
    // checked before the loop because `take` must not call `front` on an empty view.
    if (length == 1 || std::ssize(bytes) < length - 1)
        return std::nullopt;

    // The mask keeps the payload bits of the lead. For E2 82 AC, 0xE2 & 0x0F is 2, and the loop
    // makes that 0x82 and then 0x20AC.
    char32_t character = lead & (0x7F >> length);
    for (int index = 1; index < length; ++index) {
        const std::uint8_t byte = take();
        if ((byte & ~ContinuationPayload) != ContinuationMark)
            return std::nullopt;
        character = character << 6 | (byte & ContinuationPayload);
    }
    return character;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

// Widens through the unsigned constructor, then gives units from 0x80 up the high byte a
// sign-extended char would have: 0xE9 ends as 0xFFE9. `FromLatin1` skips this step and keeps
// 0x00E9.
String::String(const char* bytes, int count) : String(reinterpret_cast<const std::uint8_t*>(bytes), count) {
    if (m_block) {
        for (char16_t& unit : std::span(m_block->Units(), m_block->Length)) {
            if (unit >= 0x80)
                unit |= 0xFF00;
        }
    }
}

String::String(const std::uint8_t* bytes, int count) {
    if (!bytes)
        return;
    // A 0 byte ends the text even within `count`. With a negative count the bytes must be
    // zero-terminated.
    const std::size_t length = CountBytes(bytes, count);
    *this = Allocate({}, length);
    if (length == 0)
        return;
    Widen(bytes, length, m_block->Units());
    // `Widen` fills the block directly, so terminator and length are set by hand. The block must
    // have room for one unit more than the text.
    m_block->Units()[length] = 0;
    m_block->Length = static_cast<std::uint32_t>(length);
}

String String::FromLatin1(std::string_view bytes) {
    // An empty view may hold a null pointer, for which the constructor returns before it
    // allocates, so `Empty` is given explicitly.
    return bytes.empty() ? Empty
                         : String(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

String String::FromUtf8(std::string_view bytes) {
    // Without a 0 byte `find` gives npos, and `substr` then keeps everything.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::u16string units;
    units.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::optional<char32_t> character = TakeUtf8Character(bytes);
        if (!character)
            return {};
        units += *character > 0xFFFF ? ReplacementCharacter : static_cast<char16_t>(*character);
    }
    return units;
}

String String::FromUtf8(std::span<const std::uint8_t> bytes) {
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

String String::FromUtf16(std::u16string_view units) {
    std::u16string decoded;
    for (std::size_t index = 0; index < units.size() && !IsLowSurrogate(units[index]); ++index) {
        if (!IsHighSurrogate(units[index]))
            decoded += units[index];
        else if (++index < units.size() && IsLowSurrogate(units[index]))
            decoded += ReplacementCharacter;
        else
            break;
    }
    return decoded;
}

// Encodes each unit on its own in one to three bytes: U+20AC becomes E2 82 AC. Surrogates are not
// joined, so each half takes three bytes.
std::string String::ToUtf8() const {
    std::string bytes;
    bytes.reserve(Length());
    const auto continuation = [](int bits) {
        return static_cast<char>(ContinuationMark | (bits & ContinuationPayload));
    };
    for (const char16_t unit : View()) {
        if (unit < 0x80)
            bytes += static_cast<char>(unit);
        else if (unit < 0x800)
            bytes += {static_cast<char>(0xC0 | unit >> 6), continuation(unit)};
        else
            bytes += {static_cast<char>(0xE0 | unit >> 12), continuation(unit >> 6), continuation(unit)};
    }
    return bytes;
}

std::string String::ToLatin1() const {
    return Narrow(View(), 0xFF);
}

std::string String::ToAscii() const {
    return Narrow(View(), 0x7F);
}

String String::FromHexBytes(std::span<const std::uint8_t> bytes) {
    constexpr std::u16string_view Digits = u"0123456789ABCDEF";
    std::u16string text;
    for (const std::uint8_t byte : bytes)
        text += {Digits[byte >> 4], Digits[byte & 0xF]};
    return text;
}

String String::Base64Encode(std::span<const std::uint8_t> bytes) {
    constexpr std::u16string_view Alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::u16string text;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < count; ++index)
            group |= bytes[start + index] << (16 - 8 * index);
        // `count` bytes fill `count` + 1 digits, and `=` pads the rest. The single byte 0x4D makes
        // the group 0x4D0000, whose digits 19 and 16 give "TQ==".
        for (std::size_t index = 0; index < 4; ++index)
            text += index <= count ? Alphabet[group >> (18 - 6 * index) & 0x3F] : u'=';
    }
    return text;
}

std::ostream& operator<<(std::ostream& stream, const String& text) {
    return stream << (text.IsNull() ? "(null)" : text.ToUtf8());
}

} // namespace Core::Types
