#pragma once

#include "Model/Base/Lighting/LightingFixture.h"

// The oldest elements of lighting fixtures have neither parts nor light sources, but describe both with keys of their
// own. These functions build them for a fixture that is being read.

namespace Model::Base::LegacyLightingFixture {

/// The cells as a grid. A grid that is too large to address sets the context's error flag, and counts as empty.
struct CellGrid {
    std::uint32_t Rows = 0;
    std::uint32_t Columns = 0;
};

CellGrid ReadCellGrid(StreamingContext& context, const BlockTree& element);

/// The part that carries a light source which does not name one.
std::int32_t GetDefaultHostPartIndex(const LightingFixture& fixture);

void AddLightSource(LightingFixture& fixture, StreamingContext& context, const BlockTree& element,
                    const std::vector<Core::Types::XyyColor>& auxiliaryColors);

/// Also moves the fixture, whose position used to be that of its head.
void AddParts(LightingFixture& fixture, StreamingContext& context, const BlockTree& element);

/// From the angle in degrees that was stored for it.
LightingFixture::PlotSymbolSnaps ToPlotSymbolSnap(float angle);

} // namespace Model::Base::LegacyLightingFixture
