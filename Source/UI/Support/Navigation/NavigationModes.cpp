/*
 * Maps each navigation mode to its translated name.
 */
#include "UI/Support/Navigation/NavigationModes.h"

#include "Services/Translator.h"

namespace UI::Support {

String GetNavigationModeName(NavigationModes mode) {
    // Without a default label, compilers can warn when a new mode is left out here.
    switch (mode) {
    case NavigationModes::FreeFlight: return Translate("Navigator", "FreeFlightNavigation");
    case NavigationModes::Orbit: return Translate("Navigator", "OrbitNavigation");
    case NavigationModes::LookAround: return Translate("Navigator", "LookAroundNavigation");
    }
    return "";
}

} // namespace UI::Support
