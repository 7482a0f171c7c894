#pragma once

#include "Core/Vocabulary.h"

#include <chrono>

namespace Core::Windows {

struct GxAdapterDescription {
    String Name;
    bool HasDriverInformation = false; ///< Both the date and the version are known.
    std::chrono::year_month_day DriverDate{};
    String DriverVersion;

    /// As in "2026-03-07".
    String GetDriverDateText() const {
        return String::FromDate(int{DriverDate.year()}, static_cast<int>(unsigned{DriverDate.month()}),
                                static_cast<int>(unsigned{DriverDate.day()}));
    }
};

/// A graphics card.
class GxAdapter {
public:
    virtual ~GxAdapter() = default;

    virtual GxAdapterDescription Describe() const = 0;
};

} // namespace Core::Windows
