/*
 * Helpers that fill an emitter's auxiliary LED slots, give such an LED a screen colour, and read a
 * cell's shutter.
 */
#include "Model/Base/Lighting/Emitters.h"

#include "Core/Types/ColorSpaces.h"

namespace Model::Base {

void SetAuxiliarySlots(RealTime::MechanicalParameters::EmitterParameters& emitter,
                       std::span<const Core::Types::XyyColor> auxiliaryColors) {
    constexpr std::size_t FirstAuxiliarySlot = 4;
    // Slots 0 to 3 are left alone. Two colours fill slots 4 and 5, later slots keep their values,
    // and surplus colours are dropped.
    const auto slots = std::span(emitter.Slots).subspan(FirstAuxiliarySlot);
    std::copy_n(auxiliaryColors.begin(), std::min(slots.size(), auxiliaryColors.size()), slots.begin());
}

std::optional<Color> GetAuxiliaryLedColor(FixtureFeature feature,
                                          std::span<const Core::Types::XyyColor> auxiliaryColors) {
    // For a feature before `Led4` this wraps to a huge index, so the range is tested before the
    // index is used.
    const auto index = static_cast<std::size_t>(feature - FixtureFeature::Led4);
    if (!IsBetween(feature, FixtureFeature::Led4, FixtureFeature::Led8) || index >= auxiliaryColors.size())
        return std::nullopt;
    const Core::Types::XyyColor& color = auxiliaryColors[index];
    // Only the chromaticity goes in, so a dim LED gets the same colour as a bright one.
    const Vector3f rgb = Core::Types::LinearToSrgb(Core::Types::XyToLinearRgbNormalized(color.x, color.y));
    return Color::FromUnit(rgb.x, rgb.y, rgb.z);
}

float GetShutterReading(const RealTime::MechanicalState::CellState& cell) {
    using Cell = RealTime::MechanicalState::CellState;
    // A closed indicator is overruled when the closure is 0, and the reading is then open. Other
    // indicator values pass unchanged.
    const bool seemsClosedButIsNot = cell.StrobeIndicator == Cell::ShutterClosed && cell.ShutterClosure == 0;
    return seemsClosedButIsNot ? Cell::ShutterOpen : cell.StrobeIndicator;
}

} // namespace Model::Base
