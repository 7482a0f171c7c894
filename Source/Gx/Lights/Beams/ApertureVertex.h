#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/Composite/Vector4f.h"
#include "Core/Vocabulary.h"
#include "Gx/Device/VertexLayout.h"

namespace UI::Gx {

/// A vertex of "ApertureColorVS".
struct ApertureVertex {
    Vector2f Position; ///< From -1 to 1 across a beam's image, with y up.
    Vector4f Value;    ///< A colour, or a projective texture coordinate.
};

inline constexpr VertexLayout ApertureVertexLayout{
    sizeof(ApertureVertex),
    {{VertexLayout::Semantics::Position, VertexLayout::Formats::Float2, 0},
     {VertexLayout::Semantics::Extra, VertexLayout::Formats::Float4, 8}}};

} // namespace UI::Gx
