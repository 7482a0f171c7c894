/*
 * Copies a camera's settings, and two rendering settings of its project, into plain values, so
 * that a frame can go on without reading the camera again. Enumerations become numbers on the way.
 */
#include "Gx/Bodies/CameraParameters.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Materials/MaterialColor.h"

namespace UI::Gx {

namespace {

float GetAspectRatio(const Model::Base::Camera& camera) {
    switch (camera.AspectRatio.Get()) {
    case Model::Base::Camera::AspectRatios::FourToThree: return 4.0f / 3;
    case Model::Base::Camera::AspectRatios::SixteenToNine: return 16.0f / 9;
    default: return camera.GetViewAspect();
    }
}

// The value is an index into the table, so the third to fifth choices all give 4. A value beyond
// the table gives 1, which is full resolution.
std::int32_t GetScaleDivisor(Model::Base::RenderingSettings::AtmosphericResolutions resolution) {
    constexpr std::array Divisors{1, 2, 4, 4, 4, 8};
    const auto index = static_cast<std::size_t>(resolution);
    return index < Divisors.size() ? Divisors[index] : 1;
}

} // namespace

// Members are set in the order of their declaration, and Eye and Target need those before them. At
// the origin, unrotated, a focal distance of 20 puts the target at (0, 0, -20). An ambient setting
// of 0.5 is stored as 0.25. FarPlane keeps its default.
CameraParameters::CameraParameters(const Model::Base::Camera& camera)
    : Transformation(camera.Transformation.Get()),
      Eye(Transformation.GetTranslation()),
      Target(Eye - Transformation.GetAxis(2) * camera.GetFocalDistance()),
      Up(camera.GetUpDirection()),
      VerticalFieldOfView(camera.VerticalFieldOfView.Get()),
      FixedAspect(camera.AspectRatio.Get() != Model::Base::Camera::AspectRatios::ViewControlled),
      AspectRatio(GetAspectRatio(camera)),
      ClampToSRgb(camera.ClampToSRgb.Get()),
      AmbientLighting(camera.AmbientLighting.Get() * camera.AmbientLighting.Get()),
      AmbientColor(Model::Base::MaterialColor::FromColor(camera.AmbientLightingColor.Get()).ToACEScg()),
      FillLighting(camera.FillLighting.Get()),
      FillLightingAdjustment(camera.FillLightingAdjustment.Get()),
      AutomaticExposure(camera.AutomaticExposure.Get()),
      ExposureAdjustment(camera.Exposure_v2.Get()),
      WhiteBalance(camera.WhiteBalance.Get()),
      HueClamp(camera.HueClamp.Get()),
      BloomAmount(camera.BloomAmount.Get()) {
    const Model::Base::RenderingSettings& settings = *camera.GetProject()->RenderingSettings;
    ResolutionLimit = static_cast<std::int32_t>(settings.ResolutionLimit.Get());
    AtmosphericScaleDivisor = GetScaleDivisor(settings.AtmosphericResolution.Get());
}

} // namespace UI::Gx
