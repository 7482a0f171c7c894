#pragma once

#include "Core/Windows/WindowTypes.h"

namespace UI::Support {

enum class NavigationModes : std::int32_t { FreeFlight = 0, Orbit = 1, LookAround = 2 };

/// Empty for a value that is no mode.
String GetNavigationModeName(NavigationModes mode);

/// Which mode a drag takes with each modifier key.
struct NavigationModeTable {
    NavigationModes Plain = NavigationModes::Orbit;
    NavigationModes Shift = NavigationModes::Orbit;
    NavigationModes Control = NavigationModes::Orbit;

    /// The table of a view, by the user's preference.
    static constexpr NavigationModeTable ForView(bool freeFlightNavigation) {
        using enum NavigationModes;
        return {freeFlightNavigation ? FreeFlight : Orbit, freeFlightNavigation ? Orbit : FreeFlight, LookAround};
    }

    constexpr NavigationModes Select(Core::Windows::Modifiers held) const {
        return held.Shift == held.Control ? Plain : held.Shift ? Shift : Control;
    }
};

} // namespace UI::Support
