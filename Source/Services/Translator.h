#pragma once

#include "Core/Vocabulary.h"

#include <memory>
#include <span>
#include <vector>

namespace Application {

/// Names a text that the user sees. Write both as literals, `Phrase{"Common", "Name"}`: a test finds every such pair in
/// the code and checks that it has a text.
struct Phrase {
    const char* Section = nullptr;
    const char* Key = nullptr;
};

/// Gives the texts that the user sees, in the language that the user or the locale asks for. It does not change once
/// it is made, so any thread may read it.
class Translator {
public:
    class Language;

    /// Reads the built-in phrase file. Null when there is neither the wanted language nor English.
    static std::unique_ptr<Translator> Create();

    /// Chooses the language whose ISO 639 code is exactly `wantedCode`, with English behind it. Null without either.
    static std::unique_ptr<Translator> Create(std::vector<Language> languages, const String& wantedCode);

    /// Makes `translator` the one that `Translate` asks. With null it asks one of its own, as in tools and tests.
    static void SetCurrent(const Translator* translator);
    static const Translator* GetCurrent();

    ~Translator();

    /// Empty when no language has the text.
    String GetPhrase(const String& section, const String& key) const;

    /// Sorted by name.
    std::span<const Language> GetLanguages() const;

    /// Null when only the fallback is in use.
    const Language* GetChosenLanguage() const { return m_chosen; }

private:
    explicit Translator(std::vector<Language> languages);

    const Language* FindLanguage(const String& isoCode) const;

    std::vector<Language> m_languages;
    const Language* m_chosen = nullptr;
    const Language* m_fallback = nullptr;
};

/// The current translator's text. As for a `Phrase`, write both names as literals.
String Translate(const String& section, const String& key);
String Translate(const Phrase& phrase);

} // namespace Application

namespace Vocabulary {
using Application::Phrase;
using Application::Translate;
} // namespace Vocabulary
