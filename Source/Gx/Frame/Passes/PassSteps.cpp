#include "Gx/Frame/Passes/PassSteps.h"

#include <algorithm>

namespace UI::Gx {

auto PassSteps::Split(const LightCullingSet& set, LightCullingSet::Passes pass, const Support::PixelRectangle& viewport,
                      const Support::PixelRectangle& area) const -> std::vector<Band> {
    if (!IsHeard()) {
        const double work = set.EstimateWork(pass, viewport, area);
        return work > 0 ? std::vector<Band>{{area, work}} : std::vector<Band>();
    }

    // The work is even along the rows of a tile of the lists, so a few hundred strips of rows weigh it finely enough.
    constexpr int Strips = 256;
    const int strip = std::max(1, area.Height / Strips);
    std::vector<Band> bands;
    Band band{{area.Left, area.Top, area.Width, 0}, 0};
    for (int top = area.Top; top < area.Bottom(); top += strip) {
        const Support::PixelRectangle rows{area.Left, top, area.Width, std::min(strip, area.Bottom() - top)};
        const double work = set.EstimateWork(pass, viewport, rows);
        if (band.Work > 0 && band.Work + work / 2 > WorkOfAStep) {
            bands.push_back(band);
            band = {{area.Left, top, area.Width, 0}, 0};
        }
        band.Rows.Height += rows.Height;
        band.Work += work;
    }
    if (band.Work > 0)
        bands.push_back(band);
    else if (!bands.empty())
        bands.back().Rows.Height = area.Bottom() - bands.back().Rows.Top;
    return bands;
}

} // namespace UI::Gx
