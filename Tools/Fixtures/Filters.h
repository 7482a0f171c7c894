#pragma once

#include "Model/Base/Fixtures/Filter.h"

namespace Tools::Fixtures {

/// A small swatch book. The numbers are the filters' codes.
enum class Filters {
    Red = 10,
    Orange = 20,
    Amber = 22,
    Straw = 25,
    Yellow = 30,
    Green = 40,
    Lagoon = 50,
    SkyBlue = 60,
    DeepBlue = 65,
    Lavender = 70,
    Magenta = 80,
    Pink = 85,
    TungstenToDaylight = 91,
    DaylightToTungsten = 92,
    Frost = 99,
};

/// `project` may be null.
std::unique_ptr<Model::Base::Filter> CreateFilter(Model::Base::Project* project, Filters filter);

} // namespace Tools::Fixtures
