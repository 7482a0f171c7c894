/*
 * Works out how a fixture appears on a plot: the texts for its symbol, the matrix that places the
 * symbol, and the box around it. GetExtent relies on the other methods: it puts the symbol's
 * bounds through GetSymbolTransformation, which combines SymbolPlaneOf with GetSymbolRotation.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

namespace {

/// Lays a symbol, which is drawn in the x-y plane, into the plane that a plot direction looks at.
Matrix4f SymbolPlaneOf(PlotDirections direction) {
    using Core::Types::HalfPi, Core::Types::Pi;
    switch (direction) {
    case PlotDirections::Top: return Matrix4f::RotationX(HalfPi);
    case PlotDirections::Front: return Matrix4f::RotationX(Pi);
    default: return Matrix4f::RotationX(Pi) * Matrix4f::RotationY(HalfPi);
    }
}

} // namespace

Plots::SymbolInformation Fixture::GetSymbolInformation(PlotDirections) const {
    Plots::SymbolInformation information;
    information.UnitNumberText = Unit.Get();
    information.PatchText = GetPatchText(false);
    information.CircuitText = Circuit.Get();
    // Channel 0 counts as no channel, so ChannelText keeps its initial value instead of showing a
    // 0.
    if (Channel.Get() != 0)
        information.ChannelText = String::FromInt(Channel.Get());
    return information;
}

Matrix4f Fixture::GetSymbolRotation(PlotDirections direction) const {
    const Matrix4f& transformation = Transformation.Get();
    // Each direction uses only the angle about the axis it looks along: y from the top, z from the
    // front, x from the side.
    switch (direction) {
    case PlotDirections::Top: return Matrix4f::RotationY(-transformation.GetAngleAboutY());
    case PlotDirections::Front: return Matrix4f::RotationZ(Core::Types::Pi - transformation.GetAngleAboutZ());
    case PlotDirections::Side: return Matrix4f::RotationX(Core::Types::Pi - transformation.GetAngleAboutX());
    default: return {};
    }
}

Vector3f Fixture::GetTailAnchor(PlotDirections, const Matrix4f&) const {
    return PlotSymbol.Get() ? PlotSymbol.Get()->GetTailAnchor() : Vector3f(0, 0.09f, 0);
}

Matrix4f Fixture::GetSymbolTransformation(PlotDirections direction, const Plots::PlotStyle* style) const {
    const float scale = (style ? style->SymbolScale.Get() : 1) * PlotSymbolScale.Get();
    const auto* adjustment = FindPlotTransformation(ToTransformView(direction));
    // The leftmost matrix acts first, so the symbol is laid into its plane and scaled around its
    // own origin, and moves to the fixture last. A style scale of 2 and a PlotSymbolScale of 0.5
    // give 1.
    return SymbolPlaneOf(direction) * Matrix4f::Scaling(scale, scale, scale) * GetSymbolRotation(direction) *
           (adjustment ? adjustment->Get() : Matrix4f::Identity()) * Matrix4f::Translation(GetPosition());
}

Box3f Fixture::GetExtent(const ExtentQuery& query) const {
    if (!PlotSymbol.Get() || query.Space != ModelSpaces::Plot || !IsStandard(query.Direction))
        return {};
    return PlotSymbol.Get()->GetTransformedBounds(GetSymbolInformation(query.Direction).VerticalOffset,
                                                  GetSymbolTransformation(query.Direction, query.Style) * query.Matrix);
}

} // namespace Model::Base
