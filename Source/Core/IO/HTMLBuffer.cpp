/*
 * Adds text to the page one UTF-16 unit at a time, so that with escaping the unit 233 comes out as
 * a reference of six characters.
 */
#include "Core/IO/HTMLBuffer.h"

namespace Core::IO {

void HTMLBuffer::Append(const String& text, bool escape) {
    constexpr char16_t LastPlainUnit = 0x80;

    for (const char16_t unit : text.View()) {
        if (escape && (unit == u'&' || unit == u'<' || unit == u'>' || unit > LastPlainUnit))
            m_page += "&#" + std::to_string(unit) + ';';
        else if (escape && unit == u'\r')
            m_page += "<BR>";
        else if (!escape || unit != u'\n')
            m_page += static_cast<char>(unit);
    }
}

} // namespace Core::IO
