#include "Gx/Frame/Passes/DirectLightPass.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Lights/LightSources.h"

namespace UI::Gx {

DirectLightPass::DirectLightPass(RenderResources& resources)
    : m_beams(GetScreenProgram(resources, "DeferredLightingFS")),
      m_singleApertureBeams(GetScreenProgram(resources, "DeferredLightingFS", {"USE_SHARED_APERTURE_ONLY"})),
      m_separateApertureBeams(GetScreenProgram(resources, "DeferredLightingFS", {"USE_SEPARATE_APERTURES_ONLY"})),
      m_lasers(GetScreenProgram(resources, "DeferredLaserLightingFS")),
      m_spheres(GetScreenProgram(resources, "DeferredOmniLightingFS")) {}

void DirectLightPass::Record(const LitFrame& frame, const PassSteps& steps) const {
    const auto begin = [&] {
        CommandRecorder recorder = frame.Begin({.Colors = {&frame.Light}});
        recorder.SetBlendState(Blends::Additive);
        frame.BindSurfaces(recorder);
        return recorder;
    };
    CommandRecorder recorder = begin();
    const PixelRectangle viewport = recorder.Viewport();
    for (const LightSet* set : frame.Scene.GetLightSources().GetLitSets()) {
        // A set's lights may reach a small part of the view, as in a tile of a still where each light has a set.
        set->Bind(recorder);
        const LightCullingSet& lights = set->GetCullingSet();
        for (const PassSteps::Band& band : steps.Split(lights, LightCullingSet::Passes::Shading, viewport, viewport)) {
            recorder.SetProgram(ChooseProgram(*set));
            for (const PixelRectangle& area : lights.GetReach(viewport, band.Rows)) {
                recorder.SetScissor(area);
                recorder.DrawFullScreen();
            }
            if (steps.IsHeard()) {
                steps.AfterStep(band.Work);
                recorder = begin();
                set->Bind(recorder);
            }
        }
    }
}

// The software renderer runs every path of a shader for all pixels, so a set is shaded without the paths that none of
// its beams takes.
const Program* DirectLightPass::ChooseProgram(const LightSet& set) const {
    if (set.HoldsSpheres())
        return m_spheres;
    if (set.HoldsLasers())
        return m_lasers;
    if (set.GetApertureMaximum() == 1)
        return m_singleApertureBeams;
    return set.SeparatesAllApertures() ? m_separateApertureBeams : m_beams;
}

} // namespace UI::Gx
