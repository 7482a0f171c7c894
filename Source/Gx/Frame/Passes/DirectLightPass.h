#pragma once

#include "Gx/Frame/Passes/LitFrame.h"
#include "Gx/Frame/Passes/PassSteps.h"

namespace UI::Gx {

class LightSet;

/// Shades the G-buffer with beams, lasers and spheres: a draw for each lit set, over the rows of tiles that its lights
/// reach.
class DirectLightPass {
public:
    explicit DirectLightPass(RenderResources& resources);

    /// With steps that are heard, each set is drawn in bands of about their work, each followed by their call.
    void Record(const LitFrame& frame, const PassSteps& steps = {}) const;

private:
    const Program* ChooseProgram(const LightSet& set) const;

    const Program* m_beams;
    const Program* m_singleApertureBeams;
    const Program* m_separateApertureBeams;
    const Program* m_lasers;
    const Program* m_spheres;
};

} // namespace UI::Gx
