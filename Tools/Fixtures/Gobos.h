#pragma once

#include "Model/Base/Fixtures/Gobo.h"

namespace Tools::Fixtures {

/// The numbers are the gobos' codes.
enum class Gobos {
    Rays = 1,    ///< Eight wedges.
    Cone = 2,    ///< A ring of beams around a thin circle.
    Spiral = 3,  ///< Five swept arms.
    Dots = 4,    ///< The seeds of a sunflower.
    Orbits = 5,  ///< Broken concentric rings.
    Shards = 6,  ///< Cracked glass.
    Foliage = 7, ///< Light through leaves.
    Bars = 8,    ///< Five parallel slits, along the image's x.
    Star = 9,
    Window = 10, ///< An arched window, which shows which way is up.
    ThreeFacetPrism = 21,
    EightFacetPrism = 22,
    LinearPrism = 23,
};

/// White where the light passes. It is drawn once, and shared by all callers. Null for a prism.
Core::Types::Ref<Core::Imaging::Image> GetGoboImage(Gobos gobo);

/// Equal gobos share their identifier. `project` may be null.
std::unique_ptr<Model::Base::Gobo> CreateGobo(Model::Base::Project* project, Gobos gobo);

} // namespace Tools::Fixtures
