/*
 * Answers questions about the user's locale from the environment. The language is cut out of the
 * variables' text, while the other items come from a locale object that is opened for one question
 * and freed again.
 */
#include "Platform/System/Locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace Platform {

namespace {

/// Read from the locale's name, so that it is known even where that locale is not installed.
std::optional<std::string> UserLanguageCode() {
    // The order is the one in which the variables override each other, and an empty one counts as
    // unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view name = value;
        // "sv_SE.UTF-8" gives "sv", and "C.UTF-8" gives "C", which becomes "en".
        const std::string code(name.substr(0, name.find_first_of("_.@")));
        return code == "C" || code == "POSIX" ? "en" : code;
    }
    return "en";
}

std::optional<std::string> UserLocaleItem(int categoryMask, nl_item item) {
    const locale_t locale = newlocale(categoryMask, "", nullptr);
    if (!locale)
        return std::nullopt;
    // Copied first, because the text belongs to the locale that is freed next.
    std::string text = nl_langinfo_l(item, locale);
    freelocale(locale);
    return text;
}

std::optional<std::string> UserMeasurementSystem() {
    constexpr char UnitedStatesSystem = 2;
    const auto system = UserLocaleItem(LC_MEASUREMENT_MASK, _NL_MEASUREMENT_MEASUREMENT);
    if (!system)
        return std::nullopt;
    // The item is a byte with a numeric value, not a digit as text.
    return system->starts_with(UnitedStatesSystem) ? "imperial" : "metric";
}

} // namespace

std::optional<std::string> GetLocaleInfo(LocaleInfo info) {
    switch (info) {
    case LocaleInfo::LanguageCode: return UserLanguageCode();
    case LocaleInfo::MeasurementSystem: return UserMeasurementSystem();
    case LocaleInfo::DecimalSeparator: return UserLocaleItem(LC_NUMERIC_MASK, RADIXCHAR);
    }
    return std::nullopt;
}

} // namespace Platform
