/*
 * Parses a phrase file into a map of sections, each a map from key to text, and looks texts up in
 * it. Reading is strict about the byte-order mark and the four header lines, then lenient: the
 * body's unknown keywords and incomplete lines are passed over. The same split at the first space
 * serves a whole line and, a second time, the value of a phrase line.
 */
#include "Services/TranslatorLanguage.h"

#include "Core/IO/StreamReader.h"

namespace Application {
namespace {

constexpr std::uint16_t ByteOrderMark = 0xFEFF;

struct KeywordLine {
    String Keyword;
    String Value;
};

// Taking the first word leaves the rest in `text`. "Phrase Close Close window" gives "Phrase" and
// "Close Close window", and splitting that value again gives the key "Close" and the text "Close
// window".
std::optional<KeywordLine> SplitAtFirstSpace(String text) {
    if (!text.ContainsCharacter(u' '))
        return std::nullopt;
    String keyword = text.TakeFirstWord();
    return KeywordLine{keyword, text.IsNull() ? String::Empty : text};
}

/// Passes over the lines that carry nothing.
std::optional<KeywordLine> ReadKeywordLine(StreamReader& reader) {
    // Only a null string ends the file. An empty line is not null, so the loop goes on past it.
    for (String text = reader.ReadUtf16Line(); text.IsNotNull(); text = reader.ReadUtf16Line()) {
        if (auto line = SplitAtFirstSpace(text.TrimStart()))
            return line;
    }
    return std::nullopt;
}

bool ReadHeaderLine(StreamReader& reader, const String& keyword, String& value) {
    const auto line = ReadKeywordLine(reader);
    if (!line || line->Keyword != keyword)
        return false;
    value = line->Value;
    return true;
}

} // namespace

std::optional<Translator::Language> Translator::Language::Read(StreamReader& reader, const String& sourceName) {
    Language language;
    String version;
    // Each call consumes a line, so the left-to-right order of && is the order of the format, and
    // the first mismatch stops the reading.
    const bool hasHeader =
        reader.Read<std::uint16_t>() == ByteOrderMark && ReadHeaderLine(reader, "Language", language.Name) &&
        ReadHeaderLine(reader, "ISO", language.IsoCode) && ReadHeaderLine(reader, "Version", version) &&
        ReadHeaderLine(reader, "Author", language.Author);
    if (!hasHeader)
        return std::nullopt;

    language.SourceName = sourceName;
    // A version that is not a number becomes 0 and does not reject the file.
    language.Version = version.ToInt().value_or(0);
    language.ReadSections(reader);
    return language;
}

void Translator::Language::ReadSections(StreamReader& reader) {
    Section* section = nullptr;
    while (const auto line = ReadKeywordLine(reader)) {
        if (line->Keyword == "Section") {
            // A repeated section name leaves the pointer null, so its phrases are dropped until
            // the next new section. Pointers to map elements stay valid when the map grows.
            const auto [entry, isFirst] = m_sections.try_emplace(line->Value);
            section = isFirst ? &entry->second : nullptr;
        } else if (line->Keyword == "Phrase" && section) {
            // A key without text is not stored, so Find gives null and the translator can turn to
            // its fallback.
            if (const auto phrase = SplitAtFirstSpace(line->Value))
                section->try_emplace(phrase->Keyword, phrase->Value);
        }
    }
}

String Translator::Language::Find(const String& section, const String& key) const {
    const auto phrases = m_sections.find(section);
    if (phrases == m_sections.end())
        return nullptr;
    const auto phrase = phrases->second.find(key);
    return phrase != phrases->second.end() ? phrase->second : nullptr;
}

} // namespace Application
