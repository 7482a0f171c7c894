#pragma once

#include "Core/Types/Composite/Polygon3f.h"
#include "Model/Base/Bodies/Line.h"

#include <cstdint>

namespace Model::Base {

/// Receives an object's geometry, already transformed.
class GeometrySink {
public:
    virtual void AddLine(const Line& line) = 0;

    /// Bit e of `edgeBits` is set when the edge from corner e to the next is drawn.
    virtual void AddPolygon(const Core::Types::Composite::Polygon3f& polygon, std::uint8_t edgeBits) = 0;

protected:
    ~GeometrySink() = default;
};

} // namespace Model::Base
