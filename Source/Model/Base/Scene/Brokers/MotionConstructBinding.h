#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {

/// Names the tracked object that a motion fixture wants to follow. Files hold only the construct's name.
struct MotionConstructBinding {
    Uuid ConstructId{};                   ///< Nil when none is known. It lasts for one run.
    String ConstructName = String::Empty; ///< The construct's path.
    String SourceName = String::Empty;    ///< For display.

    bool IsBound() const { return !ConstructName.IsEmpty(); }

    bool operator==(const MotionConstructBinding&) const = default;
};

} // namespace Model::Base
