#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

#include <string_view>
#include <vector>

namespace Interoperability::LightWave {

/// One line of a model or a material library, cut into tokens. Only spaces separate them, and two or more at the end
/// make one more, empty token.
class Statement {
public:
    /// `lineNumber` counts from 1.
    Statement(const String& line, std::uint32_t lineNumber);

    std::uint32_t LineNumber() const { return m_lineNumber; }

    /// What comes before the first space; empty when the line has no space.
    std::u16string_view Keyword() const { return m_keyword; }

    /// All that follows the keyword and its space.
    String Rest() const { return m_line.View().substr(m_keyword.size() + 1); }

    /// The tokens after the keyword. In statements that name something, double quotes keep a token together.
    const std::vector<std::u16string_view>& Arguments() const { return m_arguments; }

    /// The number that an argument starts with; 0 when it starts with none, or with one that no float can hold.
    float ParseFloat(std::size_t argument) const;
    Vector2f ParseVector2f() const { return {ParseFloat(0), ParseFloat(1)}; }
    Vector3f ParseVector3f() const { return {ParseFloat(0), ParseFloat(1), ParseFloat(2)}; }

    /// Opaque. Channels outside 0 to 1 wrap around.
    Color ParseColor() const;

private:
    void Split(std::u16string_view text, bool withQuotes);

    String m_line; ///< Holds the text that the views refer to.
    std::uint32_t m_lineNumber;
    std::u16string_view m_keyword;
    std::vector<std::u16string_view> m_arguments;
};

} // namespace Interoperability::LightWave
