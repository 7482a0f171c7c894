#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {

/// Names the live media stream that a material or a fixture wants to show. Files hold only the stream's name.
struct MediaStreamBinding {
    Uuid StreamId{};                   ///< Nil when none is known. It lasts for one run.
    String StreamName = String::Empty; ///< The stream's path, as in "VideoPlayers/Intro".
    String SourceName = String::Empty; ///< The stream and its server, for display.

    bool IsBound() const { return !StreamName.IsEmpty(); }

    bool operator==(const MediaStreamBinding&) const = default;
};

} // namespace Model::Base
