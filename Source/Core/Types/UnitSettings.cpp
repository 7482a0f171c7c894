/*
 * Translates the platform's locale answers into the two shared settings that quantity formatting
 * reads.
 */
#include "Core/Types/UnitSettings.h"

#include "Core/Types/String.h"
#include "Platform/System/Locale.h"

namespace Core::Types {

void UnitSettings::ReadFromLocale() {
    Imperial = String::FromLocaleInfo(Platform::LocaleInfo::MeasurementSystem) == "imperial";
    const String separator = String::FromLocaleInfo(Platform::LocaleInfo::DecimalSeparator);
    // The setting holds one code unit, so only the first of the separator is kept.
    DecimalSeparator = separator.IsEmpty() ? u'.' : separator[0];
}

} // namespace Core::Types
