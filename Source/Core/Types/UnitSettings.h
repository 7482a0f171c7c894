#pragma once

#include <atomic>

namespace Core::Types {

/// How the user reads and types quantities. Start-up sets both before any window exists; any thread may read them.
struct UnitSettings {
    /// Feet, inches and pounds in place of metres and kilograms.
    static inline std::atomic<bool> Imperial = false;

    static inline std::atomic<char16_t> DecimalSeparator = u'.';

    /// Takes both from the user's locale. Where that is silent they are metric and a point.
    static void ReadFromLocale();
};

} // namespace Core::Types
