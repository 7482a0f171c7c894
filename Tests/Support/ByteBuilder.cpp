/*
 * Turns hexadecimal text into bytes and appends values to a growing buffer. Each append returns
 * the builder, so larger forms are chains of smaller ones that all end in Raw.
 */
#include "Tests/Support/ByteBuilder.h"

#include <cassert>
#include <string>

namespace Tests {

ByteVector Hex(std::string_view digits) {
    std::string packed(digits);
    std::erase_if(packed, [](char character) { return character == ' ' || character == '-'; });
    // Two digits make one byte, so "52 00 ff" is packed to "5200ff" and read as three pairs.
    assert(packed.size() % 2 == 0);

    ByteVector bytes;
    for (std::size_t index = 0; index < packed.size(); index += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(packed.substr(index, 2), nullptr, 16)));
    return bytes;
}

ByteBuilder& ByteBuilder::U16BE(std::uint16_t value) {
    // High byte first: 0x1234 is stored as 12 34.
    return U8(static_cast<std::uint8_t>(value >> 8)).U8(static_cast<std::uint8_t>(value));
}

ByteBuilder& ByteBuilder::U32BE(std::uint32_t value) {
    return U16BE(static_cast<std::uint16_t>(value >> 16)).U16BE(static_cast<std::uint16_t>(value));
}

ByteBuilder& ByteBuilder::Raw(Core::IO::ByteSpan bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteBuilder& ByteBuilder::Block(Core::IO::ByteSpan bytes) {
    return U32(static_cast<std::uint32_t>(bytes.size())).Raw(bytes);
}

ByteBuilder& ByteBuilder::String(std::string_view utf8) {
    // The length counts one more than the bytes written, as no terminator follows: "Spot" gives 05
    // 00 00 00 and four characters. A length of 0 is left for the null string.
    return U32(static_cast<std::uint32_t>(utf8.size() + 1)).Text(utf8);
}

ByteBuilder& ByteBuilder::Node(std::string_view name, std::uint32_t childCount, Core::IO::ByteSpan data) {
    // The order is name, 0, data size, data, child count.
    return CString(name).Block(data).U32(childCount);
}

} // namespace Tests
