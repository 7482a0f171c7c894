#pragma once

#include "Gx/Lights/Culling/LightCullingSet.h"

#include <functional>
#include <vector>

namespace UI::Gx {

/// Lets a full-screen pass over light sets go to the device in bands of rows of about the same work, as the sets' tile
/// lists estimate it (`LightCullingSet::EstimateWork`), so that a still can tell how far it is between them.
struct PassSteps {
    struct Band {
        Support::PixelRectangle Rows;
        double Work = 0;
    };

    /// In the measure of the pass's kind.
    double WorkOfAStep = 0;
    /// Hears the work of each band once it is recorded. It may submit the frame's commands.
    std::function<void(double work)> AfterStep;

    bool IsHeard() const { return static_cast<bool>(AfterStep); }

    /// The bands of whole rows of an area of a viewport in which a pass over a set, bound for the viewport's view, is
    /// drawn: each with about `WorkOfAStep`, or all of the area in one when nobody hears the steps, and none where the
    /// set's lights are not.
    std::vector<Band> Split(const LightCullingSet& set, LightCullingSet::Passes pass,
                            const Support::PixelRectangle& viewport, const Support::PixelRectangle& area) const;
};

} // namespace UI::Gx
