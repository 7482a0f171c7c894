#pragma once

#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Primitives/RenderingContext.h"

namespace Model::Base {
class RenderingSettings;
}

namespace UI::Gx {

class ProjectRenderer;

/// What the passes of one lit frame share. Like them, it needs the render lock and the document read lock.
struct LitFrame {
    /// Starts a pass that has the camera's view.
    CommandRecorder Begin(const OutputDescription& output) const;

    /// Has the scene draw itself for one mode.
    void RenderScene(CommandRecorder& recorder, RenderModes mode) const;

    /// Keeps a target at the frame's size over `divisor`. False when it cannot be made.
    bool Fit(Ref<Texture>& target, TextureFormats format, int divisor, std::string_view name) const;

    /// The whole frame in texels of `Light`, which holds all of it or a tile that starts at its top left corner.
    Support::PixelRectangle WholeFrame() const;

    /// Gives the following draws what "Frame/DeferredPoint.glsl" declares.
    void BindSurfaces(CommandRecorder& recorder) const;

    /// Gives the following draws what "Frame/FillLight.glsl" declares.
    void BindFillLight(CommandRecorder& recorder) const;

    CommandBuffer& Commands;
    RenderResources& Resources;
    ProjectRenderer& Scene;
    RenderingContext& Context;
    const CameraParameters& Camera;
    const Model::Base::RenderingSettings& Settings;

    // All of one size.
    const Texture& Albedo;
    const Texture& Normals;
    const Texture& Depth;
    const Texture& Light; ///< cd/m² in ACEScg. The passes add it up.
};

/// The program of a fragment shader that covers its target.
const Program* GetScreenProgram(RenderResources& resources, std::string_view fragmentShader,
                                std::initializer_list<std::string_view> defines = {});

/// Fills a depth target from one of any size.
void CopyDepth(CommandBuffer& commands, RenderResources& resources, const Texture& source, const Texture& target);

} // namespace UI::Gx
