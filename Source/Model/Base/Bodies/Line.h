#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

namespace Model::Base {

/// A coloured segment. It is stored and hashed as it lies in memory.
struct Line {
    Vector3f Start;
    Vector3f End;
    Core::Types::Color Color;

    bool operator==(const Line&) const = default;
};

static_assert(sizeof(Line) == 28);

} // namespace Model::Base
