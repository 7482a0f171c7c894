/*
 * Computes where an object lies in the model and in each plot view, and applies edits to either
 * place. A plot view keeps only an adjustment, which acts between the object's orientation and its
 * model position, so a move in the model carries the plot places along. Vectors are rows here: in
 * a product the left matrix acts first, and both the edits and the view placement rely on that
 * order.
 */
#include "Model/Base/Scene/Objects/Object.h"

#include <cstring>

namespace Model::Base {

namespace {

// A pure shift from the position to its image: (1, 2, 3) under a scaling by 2 goes to (2, 4, 6),
// so the result moves by (1, 2, 3).
Matrix4f MovePosition(const Vector3f& position, const Matrix4f& matrix) {
    return Matrix4f::Translation(position * matrix - position);
}

std::optional<Matrix4f> TransformInModel(const Matrix4f& placement, const Matrix4f& matrix, TransformModes mode) {
    const Vector3f position = placement.GetTranslation();
    switch (mode) {
    case TransformModes::World: return placement * matrix;
    case TransformModes::AboutOwnPosition:
        return placement * Matrix4f::Translation(-position) * matrix * Matrix4f::Translation(position);
    case TransformModes::PositionOnly: return placement * MovePosition(position, matrix);
    }
    return std::nullopt;
}

std::optional<Matrix4f> TransformInPlot(const Matrix4f& adjustment, const Vector3f& position, const Matrix4f& matrix,
                                        TransformModes mode) {
    const Matrix4f toWorld = Matrix4f::Translation(position);
    const Matrix4f toObject = Matrix4f::Translation(-position);
    switch (mode) {
    // `GetViewTransformation` ends with the shift to the position, which cancels `toObject`, so
    // the view's placement becomes the old one followed by `matrix`.
    case TransformModes::World: return adjustment * toWorld * matrix * toObject;
    // The matrix acts first, while the object still lies at the origin, so it does not turn or
    // scale the adjustment's own shift.
    case TransformModes::AboutOwnPosition: return matrix * adjustment * toWorld * toObject;
    // Starts from the plotted place: position 10 and shift 2 under a scaling by 2 go from 12 to
    // 24, so the shift grows by 12 to 14, and 10 + 14 is 24.
    case TransformModes::PositionOnly: return adjustment * MovePosition(position + adjustment.GetTranslation(), matrix);
    }
    return std::nullopt;
}

} // namespace

bool HaveSameBytes(const Matrix4f& a, const Matrix4f& b) {
    return std::memcmp(&a, &b, sizeof(Matrix4f)) == 0;
}

void Object::Transform(TransformViews view, const Matrix4f& matrix, TransformModes mode, bool undoable) {
    if (view == TransformViews::Model) {
        if (const auto moved = TransformInModel(Transformation.Get(), matrix, mode))
            Transformation.Set(*moved, undoable);
    } else if (auto* adjustment = FindPlotTransformation(view)) {
        if (const auto moved = TransformInPlot(adjustment->Get(), GetPosition(), matrix, mode))
            adjustment->Set(*moved, undoable);
    }
}

void Object::ResetPlotTransformation(TransformViews view, bool undoable) {
    if (auto* adjustment = FindPlotTransformation(view))
        adjustment->Set(Matrix4f::Identity(), undoable);
}

DocumentProperty<Matrix4f>* Object::FindPlotTransformation(TransformViews view) {
    return const_cast<DocumentProperty<Matrix4f>*>(std::as_const(*this).FindPlotTransformation(view));
}

const DocumentProperty<Matrix4f>* Object::FindPlotTransformation(TransformViews view) const {
    switch (view) {
    case TransformViews::PlotTop: return &PlotTopTransformation;
    case TransformViews::PlotFront: return &PlotFrontTransformation;
    case TransformViews::PlotSection: return &PlotSectionTransformation;
    default: return nullptr;
    }
}

TransformViews Object::ToTransformView(PlotDirections direction) {
    switch (direction) {
    case PlotDirections::Top: return TransformViews::PlotTop;
    case PlotDirections::Front: return TransformViews::PlotFront;
    case PlotDirections::Side: return TransformViews::PlotSection;
    default: return TransformViews::Model;
    }
}

PlotDirections Object::ToPlotDirection(TransformViews view) {
    switch (view) {
    case TransformViews::PlotTop: return PlotDirections::Top;
    case TransformViews::PlotFront: return PlotDirections::Front;
    case TransformViews::PlotSection: return PlotDirections::Side;
    default: return PlotDirections::Orthographic;
    }
}

Matrix4f Object::GetViewTransformation(PlotDirections direction, ModelSpaces space, bool applyPlotAdjustment) const {
    const auto* adjustment = FindPlotTransformation(ToTransformView(direction));
    if (space != ModelSpaces::Plot || !applyPlotAdjustment || !adjustment)
        return Transformation.Get();

    // Without its translation the object turns and scales about its own position: at 5, an
    // adjustment that doubles sizes leaves it at 5, where doubling after the full transformation
    // would give 10.
    Matrix4f orientation = Transformation.Get();
    orientation.SetTranslation({});
    return orientation * adjustment->Get() * Matrix4f::Translation(GetPosition());
}

Matrix4f Object::GetExtentTransformation(const ExtentQuery& query) const {
    Matrix4f placement = GetViewTransformation(query.Direction, query.Space);
    if (query.Space == ModelSpaces::Live)
        placement *= MotionTransformation.Get();
    return placement * query.Matrix;
}

} // namespace Model::Base
