#pragma once

#include "Core/Types/Composite/Matrix3f.h"
#include "Model/RealTime/MechanicalParameters.h"

#include <span>

namespace Model::RealTime {

/// The colours that a light source's LEDs can mix, and how. It never changes, so any thread may use it.
class MechanicalColorimetry final : public Core::ReferenceCounted {
public:
    using XyyColor = Core::Types::XyyColor;
    using EmitterParameters = MechanicalParameters::EmitterParameters;

    /// A level from 0 to 1 for each fitted LED, in the order of their bits and without gaps.
    using Weights = std::array<float, EmitterParameters::SlotCount>;

    explicit MechanicalColorimetry(const EmitterParameters& emitter);

    /// The rows are the XYZ of the three primaries at full weight.
    const Core::Types::Composite::Matrix3f& GetPrimariesMatrix() const { return m_primaries; }

    /// The light of each colour slot at full level, as a direct mix adds them up: the lamp's of slot 0 and the LEDs'
    /// of the others (`LampLight` and `LedLight`). Every evaluation of a direct mix needs them.
    const Vector3f& GetSlotLight(std::size_t slot) const { return m_slotLights[slot]; }

    /// The white that the primaries add up to, in kelvin.
    float GetReferenceTemperature() const { return m_referenceTemperature; }

    /// The convex hull of the LEDs' chromaticities, counter-clockwise.
    std::span<const Vector2f> GetGamut() const { return m_gamut; }

    /// Whether the LEDs can mix a chromaticity. True when there are none.
    bool Contains(float x, float y) const;

    /// Where the line from the white of `whiteKelvin` through the colour leaves the gamut.
    XyyColor ProjectOntoGamut(const XyyColor& color, float whiteKelvin) const;

    /// The brightest levels with which the LEDs in `mask` come nearest to the target's chromaticity. False when the
    /// search ended before it had settled; the levels are then the best that it found.
    bool SolveEmitterWeights(const XyyColor& target, std::uint16_t mask, Weights& weights) const;

    /// The luminance that the LEDs in `mask` reach in this chromaticity, as a share of all of them at full.
    float GetRelativeLuminance(const XyyColor& color, std::uint16_t mask) const;

private:
    struct Led {
        std::uint16_t Bit;
        float Luminance;
        Vector3f Ap0;
    };

    /// Dims the LED that brings the mix nearest to the target. False when none brings it nearer.
    bool DimBestLed(const Vector3f& target, float factor, Weights& weights) const;

    Core::Types::Composite::Matrix3f m_primaries;
    float m_referenceTemperature;
    std::vector<Led> m_leds;
    std::vector<Vector2f> m_gamut;
    std::array<Vector3f, EmitterParameters::SlotCount> m_slotLights;
};

} // namespace Model::RealTime
