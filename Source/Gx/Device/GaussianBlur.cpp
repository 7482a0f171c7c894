/*
 * Records a separable Gaussian blur: one full-screen pass along x into a temporary texture, then
 * one along y out of it. The kernel is computed on the CPU for each radius and handed to the
 * fragment shader as constants, together with the step that gives the pass its direction. The
 * variant for areas runs the x pass over all of its areas before the first y pass, since the y
 * passes write back into the source.
 */
#include "Gx/Device/GaussianBlur.h"

#include "Core/Types/Composite/Vector2f.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"

#include <algorithm>
#include <cmath>

namespace UI::Gx {
namespace {

struct BlurPrograms {
    explicit BlurPrograms(RenderResources& resources)
        : Plain(resources.Shaders().Get("ScreenspaceVS", "GaussianBlurFS")),
          Clamping(resources.Shaders().Get("ScreenspaceVS", "GaussianBlurFS", {"FP16_CLAMP"})),
          Areas(resources.Shaders().Get("ScreenspaceVS", "GaussianBlurFS", {"AREAS"})) {}

    const Program* Plain;
    const Program* Clamping;
    const Program* Areas;
};

/// The block of "GaussianBlurFS". One filtered tap between two texels stands for both.
struct BlurConstants {
    static constexpr int MaxTaps = 32;

    // Aligned to 16 bytes because std140 gives array elements that stride; without it the shader
    // would read the wrong taps.
    struct alignas(16) Tap {
        float Offset = 0;
        float Weight = 0;
    };

    Vector2f Step;
    float CenterWeight = 1;
    std::int32_t TapCount = 0;
    std::array<Tap, MaxTaps> Taps;
    std::array<float, 4> Area{0, 0, 1, 1};
    std::array<float, 4> Bounds{0, 0, 1, 1};
};

BlurConstants MakeBlurKernel(int radius) {
    radius = std::clamp(radius, 0, 2 * BlurConstants::MaxTaps);
    const auto weightAt = [radius](int offset) {
        const float deviations = 2.0f * offset / radius;
        // An odd radius pairs its last texel with one beyond the radius; the zero here keeps that
        // tap exactly on the last texel.
        return offset <= radius ? std::exp(-deviations * deviations / 2) : 0;
    };

    BlurConstants kernel;
    float total = kernel.CenterWeight;
    for (int offset = 1; offset <= radius; offset += 2) {
        const float weight = weightAt(offset) + weightAt(offset + 1);
        kernel.Taps[kernel.TapCount++] = {offset + weightAt(offset + 1) / weight, weight};
        // Counted twice, as the tap is used on both sides of the centre.
        total += 2 * weight;
    }
    kernel.CenterWeight /= total;
    for (BlurConstants::Tap& tap : kernel.Taps)
        tap.Weight /= total;
    return kernel;
}

} // namespace

void RenderGaussianBlurOfAreas(CommandBuffer& buffer, RenderResources& resources, const Texture& source,
                               const Texture& temporary, std::span<const GaussianBlurArea> areas) {
    const BlurPrograms& programs = resources.Shared<BlurPrograms>();
    const float texelWidth = 1.0f / static_cast<float>(source.Width());
    const float texelHeight = 1.0f / static_cast<float>(source.Height());
    const auto blur = [&](const Texture& from, const Texture& to, Vector2f step) {
        CommandRecorder recorder;
        for (const auto& [area, radius] : areas) {
            BlurConstants constants = MakeBlurKernel(radius);
            constants.Step = step;
            constants.Area = {area.Left * texelWidth, area.Top * texelHeight, area.Width * texelWidth,
                              area.Height * texelHeight};
            // Half a texel inside the area, at the centres of its edge texels, so that linear
            // filtering mixes in nothing from a neighbour. An area from 10 to 30 in a texture 100
            // wide gets 0.105 to 0.295.
            constants.Bounds = {(area.Left + 0.5f) * texelWidth, (area.Top + 0.5f) * texelHeight,
                                (area.Right() - 0.5f) * texelWidth, (area.Bottom() - 0.5f) * texelHeight};
            // Passes into one target follow each other without a change of framebuffer.
            recorder.Begin(buffer, {.Colors = {&to}, .Viewport = area});
            recorder.SetScissor(area);
            recorder.SetProgram(programs.Areas);
            recorder.SetTexture(0, &from);
            recorder.SetConstants(ConstantSlots::Fragment, constants);
            recorder.DrawFullScreen();
        }
    };
    blur(source, temporary, {texelWidth, 0});
    blur(temporary, source, {0, texelHeight});
}

void RenderGaussianBlur(CommandBuffer& buffer, RenderResources& resources, const Texture& source,
                        const Texture& temporary, const Texture& target, const GaussianBlurOptions& options) {
    const BlurPrograms& programs = resources.Shared<BlurPrograms>();
    BlurConstants constants = MakeBlurKernel(options.Radius);
    // The kernel is shared by both passes and only the step changes. The layer applies to the
    // second pass; the temporary texture is drawn at layer 0.
    const auto blur = [&](const Texture& from, const Texture& to, int layer, Vector2f step) {
        constants.Step = step;
        CommandRecorder recorder(buffer, {.Colors = {&to}, .Layer = layer});
        recorder.SetProgram(options.ClampToHalfFloat ? programs.Clamping : programs.Plain);
        recorder.SetTexture(0, &from);
        recorder.SetConstants(ConstantSlots::Fragment, constants);
        recorder.DrawFullScreen();
    };
    blur(source, temporary, 0, {1.0f / source.Width(), 0});
    blur(temporary, target, options.TargetLayer, {0, 1.0f / temporary.Height()});
}

} // namespace UI::Gx
