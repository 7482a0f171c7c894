/*
 * Adds the light of the lit sets to the frame, one full-screen draw for each set. Blending is
 * additive and nothing is cleared here, so the target must already hold the ambient pass's result.
 */
#include "UI/Gx/Frame/Passes/DirectLightPass.h"

#include "UI/Gx/Bodies/ProjectRenderer.h"
#include "UI/Gx/Lights/LightSources.h"

namespace UI::Gx {

DirectLightPass::DirectLightPass(RenderResources& resources)
    : m_beams(GetScreenProgram(resources, "DeferredLightingFS")),
      m_lasers(GetScreenProgram(resources, "DeferredLaserLightingFS")),
      m_spheres(GetScreenProgram(resources, "DeferredOmniLightingFS")) {}

void DirectLightPass::Record(const LitFrame& frame) const {
    CommandRecorder recorder = frame.Begin({.Colors = {&frame.Light}});
    recorder.SetBlendState(Blends::Additive);
    frame.BindSurfaces(recorder);
    for (const LightSet* set : frame.Scene.GetLightSources().GetLitSets()) {
        // Spheres are tested first, so a set that holds them never gets the laser program.
        recorder.SetProgram(set->HoldsSpheres() ? m_spheres : set->HoldsLasers() ? m_lasers : m_beams);
        set->Bind(recorder);
        recorder.DrawFullScreen();
    }
}

} // namespace UI::Gx
