#pragma once

#include "Model/Plots/PlotSymbol.h"

#include <optional>
#include <vector>

namespace Interoperability::LightWave {

/// Imports a model as seen from above: its x stays x, and its z becomes y.
class PlotSymbolImporter {
public:
    /// A polygon for each face and a line for each segment. Nothing when there is no such built-in file.
    static std::optional<std::vector<Model::Plots::PlotSymbol::Shape>> ImportResource(const String& name);
};

} // namespace Interoperability::LightWave
