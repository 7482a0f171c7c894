/*
 * Picks the language that answers requests for interface text. Creating a translator gathers the
 * built-in languages, takes the code stored in the settings or else the locale's, and points at
 * the matching language and at English. Looking up a phrase asks those two in that order. The free
 * functions go through one process-wide pointer, and when it is null they use a translator that is
 * made on first need.
 */
#include "Services/Translator.h"

#include "Core/BuiltInFiles.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/Log.h"
#include "Core/RegistryStore.h"
#include "Platform/System/Locale.h"
#include "Services/TranslatorLanguage.h"

#include <algorithm>
#include <atomic>

namespace Application {
namespace {

// Holds only an address, so whoever sets it keeps ownership and must clear it before destroying
// the translator. Constant initialisation makes it usable from the constructors of other static
// objects.
constinit std::atomic<const Translator*> currentTranslator = nullptr;

std::vector<Translator::Language> ReadBuiltInLanguages() {
    std::vector<Translator::Language> languages;
    if (const Core::EmbeddedFile* file = Core::BuiltInFiles::Find("Texts/English.qvl")) {
        Core::IO::MemoryStreamReader reader(file->Data);
        if (auto language = Translator::Language::Read(reader, String::Empty))
            languages.push_back(std::move(*language));
    }
    return languages;
}

} // namespace

// Sorting comes before any search, because m_chosen and m_fallback point into this vector and
// moving its elements later would leave them at the wrong language.
Translator::Translator(std::vector<Language> languages) : m_languages(std::move(languages)) {
    std::ranges::stable_sort(m_languages, {}, &Language::Name);
}

Translator::~Translator() = default;

std::unique_ptr<Translator> Translator::Create() {
    std::vector<Language> languages = ReadBuiltInLanguages();
    const String localeCode = String::FromLocaleInfo(Platform::LocaleInfo::LanguageCode);
    Log::Information("User's locale language is {0}", localeCode);

    // A missing setting becomes a null string, which the test below treats like an empty one, so
    // the locale decides.
    const String chosenCode = Core::RegistryStore("Configuration").GetString("Language").value_or(nullptr);
    if (chosenCode.IsEmpty())
        return Create(std::move(languages), localeCode);
    Log::Information("User's chosen language is {0}", chosenCode);
    return Create(std::move(languages), chosenCode);
}

std::unique_ptr<Translator> Translator::Create(std::vector<Language> languages, const String& wantedCode) {
    std::unique_ptr<Translator> translator(new Translator(std::move(languages)));
    translator->m_chosen = translator->FindLanguage(wantedCode);
    translator->m_fallback = translator->FindLanguage("en");
    if (translator->m_chosen)
        Log::Information("Found covering language {0}", translator->m_chosen->SourceName);
    if (translator->m_fallback)
        Log::Information("Fallback language is {0}", translator->m_fallback->SourceName);
    if (!translator->m_chosen && !translator->m_fallback)
        return nullptr;
    return translator;
}

void Translator::SetCurrent(const Translator* translator) {
    currentTranslator = translator;
}

const Translator* Translator::GetCurrent() {
    if (const Translator* translator = currentTranslator)
        return translator;
    // Made once, on the first call that finds no current translator, and kept from then on, so a
    // later change of the stored language does not reach it. It may hold null, in which case
    // Translate gives an empty string.
    static const std::unique_ptr<Translator> builtIn = Create();
    return builtIn.get();
}

String Translator::GetPhrase(const String& section, const String& key) const {
    // An empty text counts as missing, so a phrase that the chosen language leaves blank still
    // appears in English.
    for (const Language* language : {m_chosen, m_fallback}) {
        if (String text = language ? language->Find(section, key) : nullptr; !text.IsEmpty())
            return text;
    }
    return String::Empty;
}

std::span<const Translator::Language> Translator::GetLanguages() const {
    return m_languages;
}

const Translator::Language* Translator::FindLanguage(const String& isoCode) const {
    const auto found = std::ranges::find(m_languages, isoCode, &Language::IsoCode);
    return found != m_languages.end() ? &*found : nullptr;
}

String Translate(const String& section, const String& key) {
    const Translator* translator = Translator::GetCurrent();
    return translator ? translator->GetPhrase(section, key) : String::Empty;
}

String Translate(const Phrase& phrase) {
    return Translate(phrase.Section, phrase.Key);
}

} // namespace Application
