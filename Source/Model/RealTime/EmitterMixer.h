#pragma once

#include "Model/RealTime/MechanicalParameters.h"

namespace Model::RealTime {

class EmitterComponents;
class MechanicalColorimetry;

/// The light of a filament at a dimmer level from 0 to 1, in ACEScg. It reddens as it dims.
Vector3f TungstenColor(const Core::Types::XyyColor& lamp, float level);

/// The light of a lamp of this colour, in ACEScg.
Vector3f LampLight(const Core::Types::XyyColor& color);

/// The same for an LED, which can lie outside the working gamut: it is clipped and then drawn slightly inwards.
Vector3f LedLight(const Core::Types::XyyColor& color);

/// Turns an emitter's colour channels into light, by its colour mode, with the emitter's own colorimetry. It lives
/// for one evaluation.
class EmitterMixer {
public:
    EmitterMixer(const EmitterComponents& channels, const MechanicalParameters::EmitterParameters& emitter,
                 const MechanicalColorimetry& colorimetry, bool invertColorMix)
        : m_channels(channels), m_emitter(emitter), m_colorimetry(colorimetry), m_invert(invertColorMix) {}

    /// In ACEScg, at full master intensity.
    Vector3f Mix() const;

private:
    Vector3f MixDirect() const;
    Vector3f MixRgbLeds() const;
    Vector3f MixColorTemperature() const;
    Vector3f MixPrimaries(const Vector3f& weights) const;

    /// The levels of three channels with consecutive codes.
    Vector3f GetWeights(Control first) const;

    /// The chromaticity of a mix of the primaries, moved to the chosen white point.
    Core::Types::XyyColor GetChromaticity(const Vector3f& weights) const;

    const EmitterComponents& m_channels;
    const MechanicalParameters::EmitterParameters& m_emitter;
    const MechanicalColorimetry& m_colorimetry;
    bool m_invert;
};

} // namespace Model::RealTime
