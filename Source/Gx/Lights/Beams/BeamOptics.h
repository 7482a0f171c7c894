#pragma once

#include "Model/Base/Lighting/Beams/LightBeam.h"

namespace UI::Gx {

using Model::Base::LightBeam;
using Model::Base::SlotFrame;
using BeamParameters = Model::Base::LightBeamRealTimeParameters;

/// How far frost blurs a beam's image to each side, in texels.
inline constexpr float FullFrostTexels = 10;

/// A figure of the photometry at the present zoom.
float AtZoom(const BeamParameters& parameters, float BeamParameters::BeamImage::*figure);

/// From 0 to 1, with the lack of focus.
float GetBeamFrostAmount(const BeamParameters& parameters);

/// How many times frost and a prism widen the cone.
float GetBeamSpreadFactor(const BeamParameters& parameters);

/// The peak in candela, for a white cell.
float GetBeamIntensity(const LightBeam::State& snapshot, int resolution);

/// Calls `function` with the frame of each slot, and with the nearer frame of each wheel, and the frame's angle.
template <typename Function>
void ForEachShownFrame(const BeamParameters& parameters, Function function) {
    for (const SlotFrame& frame : parameters.SlotFrames)
        function(frame, -parameters.SlotFramesAngle);
    for (std::size_t wheel = 0; wheel < BeamParameters::WheelSlotCount; ++wheel)
        function((parameters.WheelCrossfades[wheel] < 0.5f ? parameters.WheelCurrentFrames
                                                           : parameters.WheelNextFrames)[wheel],
                 parameters.WheelAngles[wheel]);
}

} // namespace UI::Gx
