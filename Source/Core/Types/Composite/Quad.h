#pragma once

#include "Core/Types/Composite/Vector2f.h"

#include <array>

namespace Core::Types::Composite {

/// Four corners in the order of the outline.
using Quad = std::array<Vector2f, 4>;

/// By the even-odd rule. A point on an edge that two quads share is in exactly one of them.
bool PointInQuad(Vector2f point, const Quad& quad);

} // namespace Core::Types::Composite
