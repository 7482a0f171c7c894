#pragma once

#include <optional>
#include <string>

namespace Platform {

enum class LocaleInfo {
    LanguageCode,      ///< ISO 639, as in "sv".
    MeasurementSystem, ///< "metric" or "imperial".
    DecimalSeparator,
};

/// What the user's locale says, in UTF-8, or nothing when it is silent. The process's own locale is not touched.
std::optional<std::string> GetLocaleInfo(LocaleInfo info);

} // namespace Platform
