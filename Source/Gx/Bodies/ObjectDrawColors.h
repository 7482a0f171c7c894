#pragma once

#include "Core/Types/Color.h"
#include "Core/Vocabulary.h"

#include <optional>

namespace Model::Base {
class Object;
}

namespace UI::Gx {

struct RenderingContext;

/// The colours of an object in the views that are not lit: its layer's, for the screen or for paper. All are opaque.
struct ObjectDrawColors {
    ObjectDrawColors(const Model::Base::Object& object, const RenderingContext& context, bool selected,
                     bool highlighted);

    Color Edges{255, 255, 255};
    Color Faces{255, 255, 255};
    Color Labels{255, 255, 255};
    float LineFactor = 0.75f;      ///< Times the context's `LineWidthScale` it gives pixels.
    std::optional<Color> Override; ///< Of a highlighted or a selected object.

    Color GetEdgeColor() const { return Override.value_or(Edges); }
};

} // namespace UI::Gx
