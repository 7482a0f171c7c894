#pragma once

#include "Gx/Lights/Beams/ApertureVertex.h"

namespace UI::Gx {

/// Where a picture lies in a beam's image: bottom left, top left, bottom right, top right.
using PictureCorners = std::array<Vector2f, 4>;

/// A projector's picture, letterboxed. `aspect` is its width over its height, and `keystone` runs from -1 to 1.
PictureCorners GetProjectedCorners(float aspect, Vector2f scale, Vector2f keystone);

/// A display's picture, of which it shows the part at `segment`.
PictureCorners GetSegmentCorners(Vector2f segment, Vector2f scale);

/// The strip that maps a picture onto the corners in true perspective.
std::array<ApertureVertex, 4> MapPicture(const PictureCorners& corners);

} // namespace UI::Gx
