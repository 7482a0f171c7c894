/*
 * Works out how a fixture is drawn as a symbol on a plot: whether a symbol applies in a direction,
 * which texts and accessory go with it, how it is turned and where its tail starts. The symbol's
 * use setting decides first, and without a usable symbol the tail is measured from the body
 * instead. Lengths on symbols come from their bounds, and rotations from the placement, snapped to
 * the steps chosen for the fixture.
 */
#include "Core/Types/Angles.h"
#include "Core/Types/UnitKind.h"
#include "Library/SuppliedItems.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/LightingFixture.h"

namespace Model::Base {

namespace {

// Null for an accessory without a symbol, which leaves the information without one.
Ref<Plots::PlotSymbol> FindAccessorySymbol(LightingFixture::AccessoryTypes accessory) {
    using Symbols = Library::SuppliedSymbols;
    const auto load = [](Symbols symbol) { return Plots::PlotSymbol::FromLibrary(static_cast<std::int32_t>(symbol)); };
    switch (accessory) {
        using enum LightingFixture::AccessoryTypes;
    case Barndoors: return load(Symbols::Barndoors);
    case TopHat: return load(Symbols::TopHat);
    case HalfHat: return load(Symbols::HalfHat);
    case ColorExtender: return load(Symbols::ColorExtender);
    case SoftBox: return load(Symbols::SoftBox);
    case Gitter: return load(Symbols::Gitter);
    default: return nullptr;
    }
}

/// For an angle from 0 to 2 pi.
float SnapSymbolAngle(float angle, LightingFixture::PlotSymbolSnaps snap) {
    using Core::Types::Pi;
    // Truncating after adding half a step rounds to the nearest step, which holds only while the
    // sum is not negative. The offset shifts the grid: 100 degrees snaps to 90 in plain steps of
    // 90, but with an offset of 45 it gives trunc(190 / 90) * 90 - 45 = 135.
    const auto toSteps = [&](float step, float offset = 0) {
        return std::trunc((angle + offset + step / 2) / step) * step - offset;
    };
    switch (snap) {
        using enum LightingFixture::PlotSymbolSnaps;
    case Degrees30: return toSteps(Pi / 6);
    case Degrees45: return toSteps(Pi / 4);
    case Degrees90: return toSteps(Pi / 2);
    case Degrees90Diagonal: return toSteps(Pi / 2, Pi / 4);
    case Degrees180: return toSteps(Pi);
    case Degrees180Across: return toSteps(Pi, Pi / 2);
    // Other settings still round, to a tenth of a radian, or about 5.7 degrees.
    default: return toSteps(0.1f);
    }
}

bool WantsPlotSymbol(const LightingFixture& fixture, PlotDirections direction) {
    using Uses = LightingFixture::PlotSymbolUses;
    const Uses use = fixture.PlotSymbolUse.Get();
    return (use == Uses::Always && IsStandard(direction)) || (use == Uses::TopOnly && direction == PlotDirections::Top);
}

} // namespace

bool LightingFixture::UsesPlotSymbol(PlotDirections direction) const {
    return PlotSymbol.Get() && WantsPlotSymbol(*this, direction);
}

Plots::SymbolInformation LightingFixture::GetSymbolInformation(PlotDirections direction) const {
    constexpr float SymbolGap = 0.01f;
    Plots::SymbolInformation information = Fixture::GetSymbolInformation(direction);
    // Moves a front mount's symbol clear of its host's. With the host's lower bound at -0.3, the
    // offset is 0.01 + 0.3 = 0.31.
    if (Type == Types::FrontMount && Host && Host->PlotSymbol.Get() && WantsPlotSymbol(*this, direction))
        information.VerticalOffset = SymbolGap - Host->PlotSymbol.Get()->Bounds.Min.y;
    information.AccessorySymbol = FindAccessorySymbol(ExternalAccessory.Get());
    // Adds to the height from the base class, with one gap on each side: a mount symbol 0.4 high
    // adds 0.42.
    if (FrontMount && FrontMount->PlotSymbol.Get())
        information.AccessoryHeight += FrontMount->PlotSymbol.Get()->Bounds.GetSize().y + 2 * SymbolGap;

    information.FocusText = PlotSymbolFocus.Get();
    if (SlotFrames)
        information.SlotFramesText = SlotFrames->GetFramesText(true, true);
    if (const LightingFixtureOptics* optics = GetActiveOptics()) {
        const bool isProjector = LightSources.GetAt(0)->Kind == LightingFixtureLightSource::Kinds::VideoProjector;
        if (PlotSymbolShowOptics.Get())
            information.OpticsText = optics->GetDescription(isProjector);
        if (PlotSymbolShowWattage.Get())
            information.WattageText = String::FromQuantity(optics->Rating, Core::Types::UnitKind::Power);
    }
    return information;
}

// Front and side views count from a half turn, so an angle of 0 gives a rotation of pi there but
// none from the top. Other directions get a default matrix.
Matrix4f LightingFixture::GetSymbolRotation(PlotDirections direction) const {
    const Matrix4f& placement = Transformation.Get();
    const auto snapped = [&](float angle) { return SnapSymbolAngle(angle, PlotSymbolSnap.Get()); };
    switch (direction) {
    case PlotDirections::Top: return Matrix4f::RotationY(-snapped(placement.GetAngleAboutY()));
    case PlotDirections::Front: return Matrix4f::RotationZ(Core::Types::Pi - snapped(placement.GetAngleAboutZ()));
    case PlotDirections::Side: return Matrix4f::RotationX(Core::Types::Pi - snapped(placement.GetAngleAboutX()));
    default: return {};
    }
}

Vector3f LightingFixture::GetTailAnchor(PlotDirections direction, const Matrix4f& matrix) const {
    using Tails = Plots::PlotSymbol::TailPositions;
    if (UsesPlotSymbol(direction))
        return Fixture::GetTailAnchor(direction, matrix);

    constexpr float GapBeside = 0.2f;
    constexpr float GapAbove = 0.09f;
    const Box3f bounds = GetBodyBounds(Transformation.Get() * matrix);
    const Vector3f position = GetPosition();
    // A symbol that is not used in this direction still chooses the tail's side.
    switch (PlotSymbol.Get() ? PlotSymbol.Get()->FixtureTailPosition : Tails::Above) {
    // The anchor is relative to the fixture's position. With the position at x = 2 and the body
    // reaching 2.15, it lies 0.15 + 0.2 = 0.35 to the right.
    case Tails::Right: return {std::abs(bounds.Max.x - position.x) + GapBeside, 0, 0};
    case Tails::Left: return {-std::abs(bounds.Min.x - position.x) - GapBeside, 0, 0};
    default: return {0, std::abs(bounds.Min.y - position.y) + GapAbove, 0};
    }
}

} // namespace Model::Base
