/*
 * Computes the light of an emitter from its channel levels. Mix picks a path by colour mode:
 * direct mode adds up the slots, while the others first find a chromaticity, then take its
 * luminance from the colorimetry and convert it to light. The paths through primaries drop
 * brightness when they find the chromaticity and restore it at the end from the largest weight.
 * The master intensity is left to the caller.
 */
#include "Model/RealTime/EmitterMixer.h"

#include "Core/Types/ColorSpaces.h"
#include "Model/RealTime/EmitterComponents.h"
#include "Model/RealTime/MechanicalColorimetry.h"

#include <bit>

namespace Model::RealTime {

namespace {

using Core::Types::XyyColor;
using EmitterParameters = MechanicalParameters::EmitterParameters;

// Scales so that full output peaks at 1 and keeps its hue. With a full output of (2, 4, 1), a
// light of (1, 2, 0.5) becomes (0.25, 0.5, 0.125). A full output of zero leaves the light
// undivided.
Vector3f RelativeToFullOutput(const Vector3f& light, const Vector3f& fullOutput) {
    const float peak = fullOutput.MaxComponent();
    return peak > 0 ? light / peak : light;
}

} // namespace

Vector3f LampLight(const XyyColor& color) {
    return Core::Types::XyzToAcesCg(color.ToXyz());
}

Vector3f LedLight(const XyyColor& color) {
    return Core::Types::AcesRrtSaturation(Max(LampLight(color), {0, 0, 0}));
}

Vector3f TungstenColor(const XyyColor& lamp, float level) {
    constexpr Vector3f Ember(1.9316729f, 0.6959884f, 0.092943847f);
    // Written this way round so that a level that is not a number also gives black.
    if (!(level > 0))
        return {};

    // Both curves are fits to the response of a dimmed lamp.
    const float heat = std::clamp(1.159f - 1.93f / std::pow(1 + std::pow(level / 0.09f, 33.5f), 0.031f), 0.0f, 1.0f);
    // The clamp matters at both ends: the cubic gives 1.01 at level 1 and is negative below about
    // 0.12, where the lamp is dark. Level 0.5 gives about 0.39.
    const float output = std::clamp(3.19f * level * level - 0.37f * level - 1.81f * level * level * level, 0.0f, 1.0f);
    const Vector3f full = LampLight(lamp);
    return RelativeToFullOutput((full * heat + Ember * (1 - heat)) * output, full);
}

Vector3f EmitterMixer::Mix() const {
    switch (m_channels.GetColorMode()) {
    case CommandMode::DirectColor: return MixDirect();
    case CommandMode::ColorTemperature:
    case CommandMode::AlternateColorTemperature: return MixColorTemperature();
    case CommandMode::Primaries:
    case CommandMode::AlternatePrimaries: return MixPrimaries(GetWeights(Control::Primary1));
    case CommandMode::Hsl:
    case CommandMode::AlternateHsl:
        // Lightness is halved because in HSL 0.5 is the pure colour and 1 is white. A hue of 0.5
        // with full saturation and lightness thus gives full cyan. Inversion does not apply in
        // this mode.
        return MixPrimaries(Core::Types::HslToRgb(m_channels.GetLevel(Control::Hue) * 360,
                                                  m_channels.GetLevel(Control::Saturation),
                                                  m_channels.GetLevel(Control::Lightness) * 0.5f));
    default: return {};
    }
}

Vector3f EmitterMixer::MixDirect() const {
    Vector3f full;
    Vector3f light;
    // Bit n stands for slot n, which the channel Led n drives. Slot 0 is the lamp and is added
    // further down.
    for (unsigned leds = m_emitter.LedFlags & EmitterParameters::AllSlots & ~EmitterParameters::LampSlot; leds != 0;
         leds &= leds - 1) {
        const int slot = std::countr_zero(leds);
        const Vector3f& led = m_colorimetry.GetSlotLight(slot);
        full += led;
        light += led * m_channels.GetLevel(Control::Led1 + (slot - 1));
    }

    // Inverting the sum equals inverting each level, as full holds every LED at 1. MixRgbLeds
    // inverts its weights itself and must not be inverted again.
    if ((m_emitter.LedFlags & ~EmitterParameters::LampSlot) == EmitterParameters::RgbSlots)
        light = MixRgbLeds();
    else if (m_invert)
        light = full - light;

    // Added after the inversion, so the lamp follows its intensity directly.
    if (m_emitter.LedFlags & EmitterParameters::LampSlot) {
        const Vector3f& lamp = m_colorimetry.GetSlotLight(0);
        full += lamp;
        light += lamp * m_channels.GetLevel(Control::Intensity);
    }
    return RelativeToFullOutput(light, full);
}

// Three LEDs are calibrated: their channels choose a colour among the primaries, which the LEDs then mix.
Vector3f EmitterMixer::MixRgbLeds() const {
    const Vector3f weights = GetWeights(Control::Led1);
    // Black has no chromaticity to compute.
    if (!(weights.MaxComponent() > 0))
        return {};

    XyyColor color = GetChromaticity(weights);
    // Brings the relative luminance to the scale of the summed slots, by which MixDirect divides.
    const float fullLuminance = m_emitter.Slots[1].Y + m_emitter.Slots[2].Y + m_emitter.Slots[3].Y;
    color.Y = m_colorimetry.GetRelativeLuminance(color, EmitterParameters::RgbSlots) * fullLuminance;
    return LedLight(color) * weights.MaxComponent();
}

Vector3f EmitterMixer::MixColorTemperature() const {
    constexpr float DaylightKelvin = 6503;

    float kelvin = m_channels.GetLevel(Control::ColorTemperature);
    if (kelvin == 0)
        kelvin = Core::Types::XyzToColorTemperature(m_emitter.Slots[0].ToXyz()).value_or(DaylightKelvin);

    XyyColor color = XyyColor::FromColorTemperature(kelvin);
    // Fewer than three corners enclose no area to take a luminance from, so the colour keeps the
    // one it has.
    if (m_colorimetry.GetGamut().size() >= 3)
        color.Y = m_colorimetry.GetRelativeLuminance(color, EmitterParameters::AllSlots);
    return LedLight(color);
}

Vector3f EmitterMixer::MixPrimaries(const Vector3f& weights) const {
    if (!(weights.MaxComponent() > 0))
        return {};

    XyyColor color = GetChromaticity(weights);
    if (!m_colorimetry.Contains(color.x, color.y)) {
        const float whitePoint = m_channels.GetLevel(Control::WhitePoint);
        color = m_colorimetry.ProjectOntoGamut(color,
                                               whitePoint != 0 ? whitePoint : m_colorimetry.GetReferenceTemperature());
    }
    // Looked up after the projection, which may have moved the colour. Weights of (0.5, 0.25, 0)
    // have the chromaticity of (1, 0.5, 0) and come out half as bright.
    color.Y = m_colorimetry.GetRelativeLuminance({color.x, color.y, 1}, EmitterParameters::AllSlots);
    return LedLight(color) * weights.MaxComponent();
}

Vector3f EmitterMixer::GetWeights(Control first) const {
    const Vector3f levels(m_channels.GetLevel(first), m_channels.GetLevel(first + 1), m_channels.GetLevel(first + 2));
    // An inverted level of 0.2 counts as 0.8, as with subtractive flags.
    return m_invert ? Vector3f(1, 1, 1) - levels : levels;
}

XyyColor EmitterMixer::GetChromaticity(const Vector3f& weights) const {
    Vector3f xyz = weights * m_colorimetry.GetPrimariesMatrix();
    if (const float whitePoint = m_channels.GetLevel(Control::WhitePoint); whitePoint != 0) {
        // The primaries are balanced for the reference temperature, so the adaptation runs from
        // that white to the chosen one.
        const Vector3f ownWhite = XyyColor::FromColorTemperature(m_colorimetry.GetReferenceTemperature()).ToXyz();
        xyz = xyz * Core::Types::BradfordAdaptationMatrix(ownWhite, XyyColor::FromColorTemperature(whitePoint).ToXyz());
    }
    const XyyColor color = XyyColor::FromXyz(xyz);
    // The luminance is only a placeholder of 1; callers set the real one.
    return {color.x, color.y, 1};
}

} // namespace Model::RealTime
