#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"
#include "Primitives/ViewModes.h"

namespace Model::Base {
class Object;
}

// Whether and where an object appears in a view, for all scene renderers. They need the document read lock.
namespace UI::Gx {

struct RenderingContext;

/// `selected` is whether the view shows the object as selected.
bool IsObjectShownInView(const Model::Base::Object& object, const RenderingContext& context, bool selected);

/// The object's transformation. In a standard view of plot space it also takes the plot adjustment if `isAdjusted`,
/// and seen from the top a positive `plotScale`, both about the object's position.
Matrix4f ComputePlotObjectMatrix(const Model::Base::Object& object, ViewKinds viewKind, ModelSpaces space,
                                 bool isAdjusted, float plotScale);

/// How far the paper priority of the object's layer moves it along the viewing direction, in metres.
float GetPaperOffset(const Model::Base::Object& object, const RenderingContext& context);

/// Whether the view shows the object where a drag would move it.
bool IsPreviewed(const Model::Base::Object& object, const RenderingContext& context);

/// What follows the plot object matrix in a view that is not lit: the preview of a drag, the motion, and the paper
/// priority.
Matrix4f ComputeViewDisplacement(const Model::Base::Object& object, const RenderingContext& context);

} // namespace UI::Gx
