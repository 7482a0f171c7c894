/*
 * Places a flat drawing in the model and in plots, and keeps its annotation in step with it.
 * GetSymbolTransformation is the centre: it turns, scales and shifts the drawing for a view, and
 * GetExtent builds on it. EnumerateGeometry does without it and lays the lines flat itself. The
 * annotation is a child node that the constructor creates, so cloning, selecting and visiting each
 * deal with it separately.
 */
#include "Model/Base/Scene/Markers/Symbol.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Bodies/GeometrySink.h"
#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

namespace {

// The half turn about X takes y to -y and z to -z, and the side view adds a quarter turn about Y.
// The default quarter turn lays the drawing's XY plane into the XZ plane.
Matrix4f TurnSymbolTowards(PlotDirections direction) {
    using Core::Types::HalfPi;
    using Core::Types::Pi;
    switch (direction) {
    case PlotDirections::Front: return Matrix4f::RotationX(Pi);
    case PlotDirections::Side: return Matrix4f::RotationX(Pi) * Matrix4f::RotationY(HalfPi);
    default: return Matrix4f::RotationX(HalfPi);
    }
}

} // namespace

Symbol::Symbol(Project* project)
    : Object(ObjectKinds::Symbol, PlotAdjustable::Yes, project, Kind),
      Annotation(*this, AnnotationId, std::make_unique<SymbolAnnotation>(*this)) {}

float Symbol::GetScale(const Plots::PlotStyle* style) const {
    return Scale.Get() * (style ? style->SymbolScale.Get() : 1);
}

Matrix4f Symbol::GetSymbolTransformation(PlotDirections direction, ModelSpaces space,
                                         const Plots::PlotStyle* style) const {
    Matrix4f matrix = TurnSymbolTowards(direction);
    if (const auto* adjustment = FindPlotTransformation(ToTransformView(direction))) {
        const bool isPlot = space == ModelSpaces::Plot;
        // The style's scale counts in plots alone. A symbol scale of 2 and a style scale of 1.5
        // give 3 in a plot and 2 in the model.
        const float scale = GetScale(isPlot ? style : nullptr);
        matrix *= Matrix4f::Scaling(scale, scale, scale);
        if (isPlot)
            matrix *= adjustment->Get();
    }
    // The position is applied last, so that the scale does not move the symbol away from its place
    // and the plot adjustment acts relative to that place.
    return matrix * Matrix4f::Translation(GetPosition());
}

std::unique_ptr<Selectable> Symbol::Clone(Project* project) const {
    auto clone = CloneAs<Symbol>(project);
    CopyProperties(*clone, *this, &Symbol::PlotSymbol, &Symbol::Scale, &Symbol::Name, &Symbol::Rating, &Symbol::Weight,
                   &Symbol::AnnotationText, &Symbol::ShowCoordinate, &Symbol::CoordinatePrecision);
    // The clone already owns an annotation that refers back to it, so the values are copied and
    // not the node.
    clone->Annotation->CopyPropertiesFrom(*Annotation);
    return clone;
}

void Symbol::SetSelected(bool selected, bool includeAnnotation) {
    if (includeAnnotation)
        Annotation->SetSelected(selected);
    Object::SetSelected(selected);
}

void Symbol::GetOperationFlags(OperationsMask& mask) const {
    Object::GetOperationFlags(mask);
    mask.Support(EditOperations::SelectOnlyAnnotations);
}

Box3f Symbol::GetExtent(const ExtentQuery& query) const {
    if (!PlotSymbol.Get())
        return {};
    const Matrix4f matrix = GetSymbolTransformation(query.Direction, query.Space, query.Style) * query.Matrix;
    return PlotSymbol.Get()->GetTransformedBounds(0, matrix);
}

void Symbol::EnumerateGeometry(GeometrySink& sink) const {
    if (!PlotSymbol.Get())
        return;
    // Uses the symbol's own scale without a style's, and adds no position. At scale 2 the point
    // (1, 3) becomes (2, 0, -6).
    const auto onFloor = [&](const Vector2f& point) { return Scale.Get() * Vector3f(point.x, 0, -point.y); };
    for (const auto& [type, points] : PlotSymbol.Get()->Shapes) {
        if (type != Plots::PlotSymbol::Shape::Types::Line)
            continue;
        // Starting at 1 pairs each point with the one before it: three points give two lines, and
        // none or one gives no line. The outline is not closed.
        for (std::size_t index = 1; index < points.size(); ++index)
            sink.AddLine({.Start = onFloor(points[index - 1]), .End = onFloor(points[index])});
    }
}

void Symbol::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

bool Symbol::AcceptChildren(ProjectVisitor& visitor) {
    const bool matches = visitor.Matches(*this);
    // This depends on the order of the Scopes values: the annotation is walked only for scopes
    // that come before Objects. The result speaks for the symbol alone.
    if (visitor.Scope < ProjectVisitor::Scopes::Objects)
        Annotation->Walk(visitor);
    return matches;
}

void Symbol::NotifyChanged(PropertyId id, ChangeFlags flags) {
    Object::NotifyChanged(id, flags);
    if (!IsAttached())
        return;
    // The derived notices pass through this method again and end there, as their identifiers match
    // none of these cases.
    if (id == ScaleId)
        NotifyChanged(AppearanceChangedId, flags);
    else if (id == AnnotationTextId || id == ShowCoordinateId || id == CoordinatePrecisionId)
        NotifyChanged(PlotAppearanceChangedId, flags);
}

} // namespace Model::Base
