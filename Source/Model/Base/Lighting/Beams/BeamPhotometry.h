#pragma once

#include "Model/Base/Lighting/Beams/LightBeamRealTimeParameters.h"

namespace Model::Base {

class LightingFixtureOptics;
class PhotometricDataImageCache;

/// Fills the narrow and the wide image of `parameters`: from the optics' measured data if it has any, or else from the
/// built-in profile of the aperture type. Data without a beam angle leave both as they are.
void SelectBeamPhotometry(ApertureTypes type, const LightingFixtureOptics& optics, PhotometricDataImageCache& cache,
                          LightBeamRealTimeParameters& parameters);

} // namespace Model::Base
