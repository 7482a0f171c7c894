#include "Model/Base/Lighting/LightingFixtureDescription.h"

#include "Core/Types/ColorSpaces.h"

namespace Model::Base {

namespace {

FilterColor MakeFlagColor(const Vector3f& srgb) {
    constexpr float ReferenceTemperature = 6500;
    return FilterColor(Core::Types::XyyColor::FromXyz(Core::Types::SrgbToXyz(srgb)), ReferenceTemperature);
}

} // namespace

LightingFixtureDescription::LightingFixtureDescription()
    : CyanFlagColor(MakeFlagColor({0, 1, 1})),
      MagentaFlagColor(MakeFlagColor({1, 0, 1})),
      YellowFlagColor(MakeFlagColor({1, 1, 0})),
      WarmFlagColor(MakeFlagColor({0, 0.36f, 0.69f})),
      ColdFlagColor(MakeFlagColor({0.5f, 0.25f, 0})) {}

} // namespace Model::Base
