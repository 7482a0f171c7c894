#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Fixtures/FixtureFeature.h"
#include "Model/RealTime/MechanicalParameters.h"
#include "Model/RealTime/MechanicalState.h"

#include <span>

// What lighting fixtures and lighting shapes do alike with their emitters.

namespace Model::Base {

/// Gives the LEDs after red, green and blue as many of the colours as there is room for.
void SetAuxiliarySlots(RealTime::MechanicalParameters::EmitterParameters& emitter,
                       std::span<const Core::Types::XyyColor> auxiliaryColors);

/// How the LED of a feature looks on a screen. None unless the feature is one of the auxiliary LEDs in the list.
std::optional<Color> GetAuxiliaryLedColor(FixtureFeature feature,
                                          std::span<const Core::Types::XyyColor> auxiliaryColors);

/// The value of `FixtureFeature::Shutter`.
float GetShutterReading(const RealTime::MechanicalState::CellState& cell);

} // namespace Model::Base
