/*
 * Works out how far frost and prisms widen a beam, and how bright it is. GetWidening gathers both
 * factors from the slots and wheels, and the blur amount and the spread are computed from them.
 * The intensity is the flux at the present zoom divided by the solid angle that the light fills.
 */
#include "Gx/Lights/Beams/BeamOptics.h"

#include "Core/Types/Angles.h"
#include "Gx/Lights/Beams/LaserGeometry.h"

namespace UI::Gx {
namespace {

struct Widening {
    float Frost = 1;
    float Prism = 1;
};

Widening GetWidening(const BeamParameters& parameters) {
    Widening widening{parameters.Frost + 1};
    const auto add = [&](const SlotFrame& frame, float weight, bool takesPrism) {
        if (frame.Kind == SlotFrame::Kinds::Filter)
            widening.Frost *= (frame.HorizontalFrost + frame.VerticalFrost) / 2 * weight + 1;
        else if (frame.Kind == SlotFrame::Kinds::Gobo && takesPrism)
            widening.Prism *= (Model::Base::Gobo::GetFacetTable(frame.GoboType).Scale - 1) * weight + 1;
    };
    for (const SlotFrame& frame : parameters.SlotFrames)
        add(frame, 1, widening.Prism == 1);
    for (std::size_t wheel = 0; wheel < BeamParameters::WheelSlotCount; ++wheel) {
        // Read once for both frames, so that a prism fading out does not shut out the one fading
        // in. At a crossfade of 0.25, two prisms of scale 1.4 give 1.3 × 1.1 = 1.43.
        const bool takesPrism = widening.Prism == 1;
        add(parameters.WheelCurrentFrames[wheel], 1 - parameters.WheelCrossfades[wheel], takesPrism);
        add(parameters.WheelNextFrames[wheel], parameters.WheelCrossfades[wheel], takesPrism);
    }
    return widening;
}

} // namespace

float AtZoom(const BeamParameters& parameters, float BeamParameters::BeamImage::*figure) {
    return std::lerp(parameters.WideImage.*figure, parameters.NarrowImage.*figure, parameters.Zoom);
}

float GetBeamFrostAmount(const BeamParameters& parameters) {
    const float amount = (1 - parameters.Focus) * 0.75f + std::clamp(GetWidening(parameters).Frost - 1, 0.0f, 1.0f);
    return amount > 0 ? std::min(amount, 1.0f) : 0;
}

float GetBeamSpreadFactor(const BeamParameters& parameters) {
    const Widening widening = GetWidening(parameters);
    return ((widening.Frost - 1) * 0.45f + 1) * widening.Prism;
}

float GetBeamIntensity(const LightBeam::State& snapshot, int resolution) {
    using Core::Types::Pi;
    const BeamParameters& parameters = snapshot.Parameters;
    const float angle = Core::Types::ToRadians(AtZoom(parameters, &BeamParameters::BeamImage::BeamAngle));

    // Equals 2π(1 − cos(angle / 2)), the solid angle of a cone, in a form that stays precise for
    // narrow beams.
    float solidAngle = 4 * Pi * std::sin(angle / 4) * std::sin(angle / 4);
    if (snapshot.LaserSource) {
        // The light spreads along the lit path, in a line that is 1 mrad wide.
        const float litPixels = 0.5f * LaserGeometry(*snapshot.LaserSource).GetLitPathLength() * resolution;
        // For small angles this is 0.001 × angle / resolution for each lit pixel. A scan of dots
        // alone has no length and counts as one pixel.
        solidAngle =
            4 * Pi * 1.2732f * std::sin(0.00025f) * std::sin(angle / resolution / 4) * (litPixels > 0 ? litPixels : 1);
    } else if (parameters.WideImage.Image && parameters.NarrowImage.Image) {
        // A disc fills π/4 of its square, so an image with that mean leaves the solid angle
        // unchanged.
        solidAngle *=
            std::lerp(parameters.WideImage.Image->Mean, parameters.NarrowImage.Image->Mean, parameters.Zoom) / (Pi / 4);
    }
    const float intensity = AtZoom(parameters, &BeamParameters::BeamImage::Lumen) * parameters.Intensity / solidAngle;
    // A solid angle of zero gives infinity or NaN here, and both end as no light.
    return std::isfinite(intensity) && intensity > 0 ? intensity : 0;
}

} // namespace UI::Gx
