#pragma once

#include "Core/IO/StoredValue.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace Tests {

using ByteVector = std::vector<std::uint8_t>;

/// The bytes of hexadecimal digits, as in `Hex("52 00 ff")`. Blanks and dashes are ignored.
ByteVector Hex(std::string_view digits);

/// Writes stored data by hand, with none of the program's writers. Numbers are little-endian unless a name says BE.
///
///     const auto bytes = ByteBuilder().U32(1).Uuid("00112233-4455-6677-8899-aabbccddeeff").String("Spot").F32(0.5f);
///     Core::IO::MemoryStreamReader reader(bytes);
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t value) { return Value(value); }
    ByteBuilder& U16(std::uint16_t value) { return Value(value); }
    ByteBuilder& U32(std::uint32_t value) { return Value(value); }
    ByteBuilder& U64(std::uint64_t value) { return Value(value); }
    ByteBuilder& I16(std::int16_t value) { return Value(value); }
    ByteBuilder& I32(std::int32_t value) { return Value(value); }
    ByteBuilder& F32(float value) { return Value(value); }
    ByteBuilder& F64(double value) { return Value(value); }
    ByteBuilder& U16BE(std::uint16_t value);
    ByteBuilder& U32BE(std::uint32_t value);
    ByteBuilder& Floats(std::initializer_list<float> values) { return Raw(Core::IO::BytesOf(values)); }

    /// Any value as it lies in memory.
    template <typename T>
    ByteBuilder& Value(const T& value) {
        return Raw(Core::IO::BytesOf(std::span(&value, 1)));
    }

    ByteBuilder& Raw(Core::IO::ByteSpan bytes);
    ByteBuilder& Hex(std::string_view digits) { return Raw(Tests::Hex(digits)); }
    ByteBuilder& Fill(std::size_t count, std::uint8_t value = 0) { return Raw(ByteVector(count, value)); }

    /// A u32 length, then the bytes.
    ByteBuilder& Block(Core::IO::ByteSpan bytes);

    /// The stored form of the UUID with this text.
    ByteBuilder& Uuid(std::string_view text) { return Hex(text); }

    /// The characters alone.
    ByteBuilder& Text(std::string_view text) { return Raw(Core::IO::BytesOf(text)); }

    /// Text with a terminating 0 unit. The wide form is also that of a string in a block tree.
    ByteBuilder& CString(std::string_view text) { return Text(text).U8(0); }
    ByteBuilder& WideCString(std::u16string_view text) { return Raw(Core::IO::BytesOf(text)).U16(0); }

    /// The stream form of a string: a u32 of the length plus one, then the UTF-8.
    ByteBuilder& String(std::string_view utf8);
    ByteBuilder& NullString() { return U32(0); }

    /// The head of a block-tree node, which `childCount` further nodes must follow.
    ByteBuilder& Node(std::string_view name, std::uint32_t childCount, Core::IO::ByteSpan data = {});

    /// A block-tree node that has data and no children.
    ByteBuilder& Leaf(std::string_view name, Core::IO::ByteSpan data) { return Node(name, 0, data); }

    const ByteVector& Bytes() const { return m_bytes; }
    operator Core::IO::ByteSpan() const { return m_bytes; }

private:
    ByteVector m_bytes;
};

/// A copy that compares with `==` and prints well.
inline ByteVector ToVector(Core::IO::ByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

} // namespace Tests
