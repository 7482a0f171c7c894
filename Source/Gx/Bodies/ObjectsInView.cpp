/*
 * Decides whether an object appears in a view and where it is put there. Visibility is a chain of
 * tests, from the object's own flags through layer and universe to the mode of the view. Placement
 * comes in two matrices: the object's own with its plot changes, and a displacement that follows
 * it for previews, live motion and paper priority.
 */
#include "Gx/Bodies/ObjectsInView.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Primitives/RenderingContext.h"

namespace UI::Gx {

namespace {

// An empty mask filters nothing. Otherwise a fixture goes out of view only when each of its
// controllers is patched to a universe that is not shown; one unpatched controller keeps it in.
bool IsPatchedOutOfView(const Model::Base::Object& object, const RenderingContext& context) {
    const Model::Base::Fixture* fixture = context.UniverseMask.empty() ? nullptr : Model::Base::Fixture::From(object);
    if (!fixture)
        return false;
    for (const Model::Base::FixtureController& controller : fixture->Controllers) {
        const Model::Base::Universe* universe = controller.Patch.Universe.Get();
        if (!universe || context.ShowsUniverse(universe->ListIndex))
            return false;
    }
    // Without controllers the loop proves nothing, so such a fixture stays in view.
    return fixture->Controllers.GetCount() > 0;
}

/// Null for a view that is not a standard one.
const Matrix4f* FindPlotAdjustment(const Model::Base::Object& object, ViewKinds viewKind) {
    const auto* property = object.FindPlotTransformation(Model::Base::Object::ToTransformView(viewKind));
    return property ? &property->Get() : nullptr;
}

} // namespace

bool IsObjectShownInView(const Model::Base::Object& object, const RenderingContext& context, bool selected) {
    if ((object.Hidden.Get() && !context.HiddenObjects) || (object.Marked.Get() && context.HideMarkedObjects))
        return false;
    if ((object.Layer && !context.ShowsLayer(object.Layer->Index)) || IsPatchedOutOfView(object, context))
        return false;

    // Picking is settled here, so the tests of the mode below do not apply to it.
    if (context.IsPicking())
        return context.PickLockedLayers || !context.LockedLayersUnselectable || !object.IsOnLockedLayer();
    if (context.Mode == RenderModes::PlotGhost) {
        const Matrix4f* adjustment = FindPlotAdjustment(object, context.ViewKind);
        // A ghost is shown only for a selected object whose plot adjustment differs from the
        // default matrix.
        return selected && adjustment && !Model::Base::HaveSameBytes(*adjustment, {});
    }
    return selected || context.Mode != RenderModes::SelectionOutline;
}

Matrix4f ComputePlotObjectMatrix(const Model::Base::Object& object, ViewKinds viewKind, ModelSpaces space,
                                 bool isAdjusted, float plotScale) {
    Matrix4f matrix = object.Transformation.Get();
    if (space != ModelSpaces::Plot || !IsStandard(viewKind))
        return matrix;

    // The position is taken out and put back last, so that adjustment and scale act about the
    // object. At x = 5 with a scale of 2 and no rotation, a point 1 along x from the origin lands
    // at 7, not at 12.
    matrix.SetTranslation({});
    // The pointer can be followed because views that are not standard have returned above.
    if (isAdjusted)
        matrix *= *FindPlotAdjustment(object, viewKind);
    if (viewKind == ViewKinds::Top && plotScale > 0)
        matrix *= Matrix4f::Scaling(plotScale, plotScale, plotScale);
    return matrix * Matrix4f::Translation(object.GetPosition());
}

float GetPaperOffset(const Model::Base::Object& object, const RenderingContext& context) {
    using Priority = Model::Base::Layer::Priority;
    if (!object.Layer || context.ModelSpace != ModelSpaces::Plot || context.ViewKind == ViewKinds::Perspective)
        return 0;
    const Priority priority = object.Layer->PaperPriority.Get();
    // With a depth range of 30, low priority moves the object 10 along the viewing direction,
    // behind the others, and high priority 10 against it.
    if (priority == Priority::Low)
        return context.DepthRange / 3;
    return priority == Priority::High ? -context.DepthRange / 3 : 0;
}

bool IsPreviewed(const Model::Base::Object& object, const RenderingContext& context) {
    return !context.HideSelection &&
           ((context.PreviewSelected && object.Selected.Get()) || (context.PreviewMarked && object.Marked.Get()));
}

Matrix4f ComputeViewDisplacement(const Model::Base::Object& object, const RenderingContext& context) {
    Matrix4f matrix = IsPreviewed(object, context) ? context.PreviewMatrix : Matrix4f();
    if (context.ModelSpace == ModelSpaces::Live)
        matrix *= object.LiveMotionTransformation.Get();
    // Added to the finished translation, so that neither the preview nor the motion turns or
    // scales the offset.
    matrix.SetTranslation(matrix.GetTranslation() + context.ViewDirection * GetPaperOffset(object, context));
    return matrix;
}

} // namespace UI::Gx
