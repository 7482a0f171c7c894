#pragma once

#include "Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

class LightSet;

/// Shades the G-buffer with beams, lasers and spheres: one draw for each lit set.
class DirectLightPass {
public:
    explicit DirectLightPass(RenderResources& resources);

    void Record(const LitFrame& frame) const;

private:
    const Program* ChooseProgram(const LightSet& set) const;

    const Program* m_beams;
    const Program* m_singleApertureBeams;
    const Program* m_separateApertureBeams;
    const Program* m_lasers;
    const Program* m_spheres;
};

} // namespace UI::Gx
