#pragma once

#include "Core/Vocabulary.h"

#include <chrono>

namespace Core::Windows {

struct GxAdapterDescription {
    String Name;
    bool HasDriverInformation = false; ///< Both the date and the version are known.
    std::chrono::year_month_day DriverDate{};
    String DriverVersion;
};

/// A graphics card.
class GxAdapter {
public:
    virtual ~GxAdapter() = default;

    virtual GxAdapterDescription Describe() const = 0;
};

} // namespace Core::Windows
