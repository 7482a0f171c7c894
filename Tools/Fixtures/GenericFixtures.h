#pragma once

#include "Library/SuppliedItems.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Tools/Fixtures/Channels.h"
#include "Tools/Fixtures/Filters.h"
#include "Tools/Fixtures/Gobos.h"

// The invented fixtures that the library, the demo show, the tests and the benchmarks share; Docs/GenericFixtures.md
// describes them. Each comes complete and unpatched, at the origin, shining along -y. `project` may be null.
//
//     LightingFixture& spot = project.Selectables.Add(CreateMovingSpot(&project));
//     spot.Patch(1, &universe, 0, WithoutUndo);

namespace Tools::Fixtures {

using FixturePointer = std::unique_ptr<Model::Base::LightingFixture>;

// What the wheels hold after their open slot, so that `SlotLevel(n)` shows item n - 1.
inline constexpr Filters WheelColors[] = {Filters::Red,    Filters::Orange,   Filters::Yellow, Filters::Green,
                                          Filters::Lagoon, Filters::DeepBlue, Filters::Magenta};
inline constexpr Gobos WheelGobos[] = {Gobos::Rays,   Gobos::Cone, Gobos::Spiral,
                                       Gobos::Orbits, Gobos::Bars, Gobos::Star};
inline constexpr Gobos WheelBreakups[] = {Gobos::Dots, Gobos::Shards, Gobos::Foliage, Gobos::Window};
inline constexpr Gobos WheelPrisms[] = {Gobos::ThreeFacetPrism, Gobos::EightFacetPrism, Gobos::LinearPrism};
inline constexpr Filters ScrollColors[] = {Filters::Straw,    Filters::Amber,   Filters::Red,
                                           Filters::Pink,     Filters::Magenta, Filters::Lavender,
                                           Filters::DeepBlue, Filters::SkyBlue, Filters::Green};

/// With colour mixing, four wheels, iris, zoom, frost and blades.
FixturePointer CreateMovingSpot(Model::Base::Project* project);

/// Seven RGBW lenses in one cell.
FixturePointer CreateMovingWash(Model::Base::Project* project);

/// A compact spot of 16 channels, so that 32 fill a universe.
FixturePointer CreateMovingHead(Model::Base::Project* project);

/// Tungsten, on one dimmer channel, with open barndoors and its zoom at the wide end.
FixturePointer CreateFresnel(Model::Base::Project* project);

/// Tungsten, on one dimmer channel, with a gobo slot, shutters and three lenses.
FixturePointer CreateProfile(Model::Base::Project* project);

/// A row of RGBW cells along x.
FixturePointer CreateLedBar(Model::Base::Project* project, std::uint16_t cellCount = LedBar::StandardCellCount);

FixturePointer CreateStrobe(Model::Base::Project* project);
FixturePointer CreateScanner(Model::Base::Project* project);

/// Both show their `VideoStream`, or else the test card.
FixturePointer CreateProjector(Model::Base::Project* project);
FixturePointer CreateLaser(Model::Base::Project* project);

/// The accessories of the fresnel and the profile. The scroller has one channel.
FixturePointer CreateScroller(Model::Base::Project* project);
FixturePointer CreateMovingYoke(Model::Base::Project* project);

/// A warm white globe on one dimmer channel, whose size and light the user may change.
std::unique_ptr<Model::Base::LightingShape> CreateBulb(Model::Base::Project* project);

std::unique_ptr<Model::Base::Fixture> CreateFixture(Model::Base::Project* project, Library::SuppliedFixtures item);

/// Adds to a fixture's slot frames, without undo.
void AddToSlot(Model::Base::LightingFixture& fixture, Filters filter);
void AddToSlot(Model::Base::LightingFixture& fixture, Gobos gobo);

} // namespace Tools::Fixtures
