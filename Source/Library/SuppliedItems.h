#pragma once

#include "Library/TableEntry.h"

#include <vector>

// The fixed list of what comes with the program. The build writes the files (Tools/LibraryFiles).

namespace Library {

class Table;

/// A fixture's library identifier derives from its number, so the numbers never change.
enum class SuppliedFixtures : std::uint32_t {
    MovingSpot = 1,
    MovingWash = 2,
    MovingHead = 3,
    Fresnel = 4,
    Profile = 5,
    LedBar = 6,
    Strobe = 7,
    Scanner = 8,
    Projector = 9,
    Laser = 10,
    Scroller = 11,
    MovingYoke = 12,
    Bulb = 13,
};

/// The numbers are the symbols' types, by which files and fixtures ask for them.
enum class SuppliedSymbols : std::int32_t {
    Fresnel = 4500,
    MovingSpot = 8003,
    MovingWash = 10004,
    Projector = 23002,
    Strobe = 25000,
    Barndoors = 26000,
    TopHat = 26010,
    HalfHat = 26011,
    ColorExtender = 26020,
    SoftBox = 26030,
    Gitter = 26040,
    Profile = 90001,
    LedBar = 90002,
    Scanner = 90003,
    Laser = 90004,
    Scroller = 90005,
    MovingYoke = 90006,
    Bulb = 90007,
};

/// The folder of the files, inside the program's own.
inline constexpr const char* SuppliedFolderName = "Library";

std::vector<SuppliedFixtures> ListSuppliedFixtures();
std::vector<SuppliedSymbols> ListSuppliedSymbols();

/// The entries, without their folder.
EntryDescription Describe(SuppliedFixtures fixture);
EntryDescription Describe(SuppliedSymbols symbol);

/// Adds an entry for every supplied item. It opens no file.
void AddSuppliedItems(Table& table, const String& programFolder);

} // namespace Library
