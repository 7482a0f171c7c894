#pragma once

#include "Core/Collections/ValBuffer.h"
#include "Core/Types/Composite/Polygon3f.h"

namespace Core::Types::Composite {

/// A shared list of triangles.
struct Mesh final : ReferenceCounted {
    Collections::ValBuffer<Polygon3f> Polygons;
};

} // namespace Core::Types::Composite
