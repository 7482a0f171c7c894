#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"

namespace Model::Base {
class Camera;
}

namespace UI::Gx {

/// All that one frame needs of a camera: its place, its lens and the settings of its picture.
struct CameraParameters {
    CameraParameters() = default;

    /// The camera belongs to a project, whose read lock the caller holds.
    explicit CameraParameters(const Model::Base::Camera& camera);

    Matrix4f Transformation; ///< From the camera to the world. It looks along -z.
    Vector3f Eye;
    Vector3f Target{0, 0, -20}; ///< The focal distance ahead of the eye.
    Vector3f Up{0, 1, 0};
    float FarPlane = 2000;          ///< Metres.
    float VerticalFieldOfView = 45; ///< Degrees.
    bool FixedAspect = false;
    float AspectRatio = 1;

    bool ClampToSRgb = false;
    float AmbientLighting = 0; ///< The square of the camera's setting.
    Vector3f AmbientColor;     ///< ACEScg.
    bool FillLighting = true;
    float FillLightingAdjustment = 1;
    bool AutomaticExposure = true;
    float ExposureAdjustment = 0; ///< Stops.
    float WhiteBalance = 6500;    ///< Kelvins.
    float HueClamp = 0.25f;
    float BloomAmount = 0.1f;

    std::int32_t ResolutionLimit = 900; ///< The greatest height to render at; -1 for none.
    std::int32_t AtmosphericScaleDivisor = 1;

    /// The ambient light on any surface, in lux.
    Vector3f GetAmbientIlluminance() const { return AmbientColor * (100 * AmbientLighting); }
};

} // namespace UI::Gx
