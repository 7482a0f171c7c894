/*
 * Cuts a line into views on construction and turns arguments into numbers only when asked. The
 * constructor takes the keyword and has Split fill the arguments, which ParseFloat then reads by
 * index. A missing argument reads as 0 instead of failing.
 */
#include "Interoperability/LightWave/Statement.h"

#include "Core/Types/Color.h"
#include "Core/Types/DecimalNumber.h"

#include <cmath>
#include <limits>

namespace Interoperability::LightWave {

Statement::Statement(const String& line, std::uint32_t lineNumber)
    : m_line(line.TrimStart()), m_lineNumber(lineNumber) {
    // The views must point into the member, not into the parameter, which may be gone before they
    // are used.
    const std::u16string_view text = m_line.View();
    const std::size_t space = text.find(u' ');
    if (space == text.npos)
        return;
    m_keyword = text.substr(0, space);
    Split(text.substr(space),
          m_keyword == u"mtllib" || m_keyword == u"usemtl" || m_keyword == u"newmtl" || m_keyword == u"map_Kd");
}

void Statement::Split(std::u16string_view text, bool withQuotes) {
    for (std::size_t start; (start = text.find_first_not_of(u' ')) != text.npos;) {
        // With quotes on, "my wood" 2 gives the tokens my wood and 2. A quote inside a token is an
        // ordinary character, and a missing closing quote lets the token run to the end of the
        // line.
        const bool isQuoted = withQuotes && text[start] == u'"';
        text.remove_prefix(isQuoted ? start + 1 : start);
        const std::u16string_view token = text.substr(0, text.find(isQuoted ? u'"' : u' '));
        m_arguments.push_back(token);
        text.remove_prefix(token.size());
        if (isQuoted && !text.empty())
            text.remove_prefix(1);
    }
    if (text.size() >= 2)
        m_arguments.emplace_back();
}

float Statement::ParseFloat(std::size_t argument) const {
    std::u16string_view token = argument < m_arguments.size() ? m_arguments[argument] : u"";
    const double value = Core::Types::TakeDecimalNumber(token).value_or(0);
    // The check comes before the cast because converting a double beyond float's range is
    // undefined. NaN fails the comparison and gives 0 as well.
    return std::abs(value) <= double{std::numeric_limits<float>::max()} ? static_cast<float>(value) : 0;
}

Color Statement::ParseColor() const {
    const auto channel = [&](std::size_t argument) {
        // 0.5 scales to 127.5 and is cut to 127; 2 scales to 510 and wraps to 254. The step
        // through a 32-bit integer makes the wrap well defined, and what does not fit in it
        // becomes 0.
        const double scaled = double{ParseFloat(argument)} * 255;
        const bool fits = std::abs(scaled) <= std::numeric_limits<std::int32_t>::max();
        return static_cast<std::uint8_t>(fits ? static_cast<std::int32_t>(scaled) : 0);
    };
    return {channel(0), channel(1), channel(2)};
}

} // namespace Interoperability::LightWave
