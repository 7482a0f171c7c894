#pragma once

#include "Library/SuppliedItems.h"
#include "Model/Plots/PlotSymbol.h"

namespace Tools::Fixtures {

/// Drawn to scale, with the front down the page. It is drawn once, and shared by all callers.
Core::Types::Ref<Model::Plots::PlotSymbol> GetPlotSymbol(Library::SuppliedSymbols symbol);

} // namespace Tools::Fixtures
