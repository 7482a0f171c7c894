/*
 * Gives the passes of a frame their common steps: starting a recorder with the camera's view,
 * sizing targets, binding shared inputs, and finding where a tile lies in its frame. `Begin` sets
 * the view of `Context`, and the bind methods then add to the recorder that it returns. The free
 * functions serve passes that cover a whole target.
 */
#include "Gx/Frame/Passes/LitFrame.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Lights/LightSources.h"

namespace UI::Gx {
namespace {

// A type of its own lets `CopyDepth`, which has no members to keep a program in, ask for it
// through `RenderResources::Shared`.
struct DepthCopyProgram {
    explicit DepthCopyProgram(RenderResources& resources) : Copy(GetScreenProgram(resources, "DepthCopyFS")) {}
    const Program* Copy;
};

} // namespace

CommandRecorder LitFrame::Begin(const OutputDescription& output) const {
    CommandRecorder recorder(Commands, output);
    recorder.SetView(Context.View, Context.Projection);
    return recorder;
}

void LitFrame::RenderScene(CommandRecorder& recorder, RenderModes mode) const {
    // `Context` is a reference, so the mode stays set after this call. A pass that draws bodies in
    // another way has to set its own.
    Context.Mode = mode;
    Scene.Render(recorder, Context);
}

bool LitFrame::Fit(Ref<Texture>& target, TextureFormats format, int divisor, std::string_view name) const {
    // Rounds up, so that an odd last row or column still has a texel: 1081 over 2 is 541.
    const auto reduce = [divisor](int size) { return (size + divisor - 1) / divisor; };
    return Resources.GetRenderer().EnsureTexture(
        target, {.Format = format, .Width = reduce(Light.Width()), .Height = reduce(Light.Height())}, name);
}

Support::PixelRectangle LitFrame::WholeFrame() const {
    const Support::PixelRectangle frame = Context.GetFrame();
    const Support::PixelRectangle& viewport = Context.Viewport;
    // Scales from the viewport's pixels to the light's texels, multiplying first to keep
    // precision. With a viewport 1000 wide and a light 500 wide, a left of -1000 becomes -500. An
    // empty viewport counts as 1, against a division by zero.
    const auto across = [&](int pixels) { return pixels * Light.Width() / std::max(viewport.Width, 1); };
    const auto down = [&](int pixels) { return pixels * Light.Height() / std::max(viewport.Height, 1); };
    return {across(frame.Left), down(frame.Top), across(frame.Width), down(frame.Height)};
}

void LitFrame::BindSurfaces(CommandRecorder& recorder) const {
    // `TransparencyPass::Bind` uses slots 1 and 2 as well, so on one recorder the later call wins.
    recorder.SetTexture(0, &Albedo, Samplers::Nearest);
    recorder.SetTexture(1, &Normals, Samplers::Nearest);
    recorder.SetTexture(2, &Depth, Samplers::Nearest);
}

void LitFrame::BindFillLight(CommandRecorder& recorder) const {
    const FillLightingRenderer& fill = Scene.GetLightSources().GetFillLighting();
    // The constants are set even without fill light, as the shader reads them either way.
    fill.SetClusterConstants(recorder, Camera.FillLighting && fill.IsLit());
}

const Program* GetScreenProgram(RenderResources& resources, std::string_view fragmentShader,
                                std::initializer_list<std::string_view> defines) {
    return resources.Shaders().Get("ScreenspaceVS", fragmentShader, defines);
}

void CopyDepth(CommandBuffer& commands, RenderResources& resources, const Texture& source, const Texture& target) {
    // A device copies texels of one size faster than it draws them.
    if (source.Width() == target.Width() && source.Height() == target.Height() &&
        source.Description().Format == target.Description().Format) {
        CommandRecorder(commands, {.Depth = &target})
            .CopyArea(source, {0, 0, source.Width(), source.Height()}, target, 0);
        return;
    }
    CommandRecorder recorder(commands, {.Depth = &target});
    // Each pixel passes and is written, so the target's old depths do not matter and need no
    // clearing.
    recorder.SetDepthMode(DepthModes::Always, true);
    recorder.SetProgram(resources.Shared<DepthCopyProgram>().Copy);
    recorder.SetTexture(0, &source, Samplers::Nearest);
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
