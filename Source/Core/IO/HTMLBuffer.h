#pragma once

#include "Core/IO/StoredValue.h"

#include <string>
#include <string_view>

namespace Core::IO {

/// Collects an HTML page, one byte for each character.
class HTMLBuffer {
public:
    /// Appends the low byte of each unit. With `escape`, "&", "<", ">" and all above 0x80 become character references,
    /// a carriage return becomes "<BR>" and a line feed is dropped.
    void Append(const String& text, bool escape);

    /// Appends the bytes as they are.
    void AppendMarkup(std::string_view markup) { m_page += markup; }

    std::string_view Text() const { return m_page; }
    ByteSpan Bytes() const { return BytesOf(m_page); }

private:
    std::string m_page;
};

} // namespace Core::IO
