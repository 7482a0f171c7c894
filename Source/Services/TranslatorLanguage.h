#pragma once

#include "Services/Translator.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace Application {

/// The content of one phrase file.
class Translator::Language {
public:
    /// Parses UTF-16 lines of a keyword, a space and a value: "Language", "ISO", "Version" and "Author" in this order,
    /// then any number of "Section NAME" and "Phrase KEY TEXT". Nothing without the byte-order mark or the header.
    static std::optional<Language> Read(StreamReader& reader, const String& sourceName);

    /// Null when the file has no such phrase. Of two sections or phrases with one name, the first counts.
    String Find(const String& section, const String& key) const;

    String SourceName; ///< Empty for the built-in file.
    String Name;
    String IsoCode;
    std::int32_t Version = 0;
    String Author;

private:
    using Section = std::unordered_map<String, String>;

    void ReadSections(StreamReader& reader);

    std::unordered_map<String, Section> m_sections;
};

} // namespace Application
