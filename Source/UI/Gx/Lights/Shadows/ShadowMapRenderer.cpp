/*
 * Renders the shadow maps of beams and spheres into layers of a given array. Both kinds go through
 * `RenderView`, which draws the casters from one viewpoint; a beam takes one view and may be
 * blurred afterwards, a sphere takes six. The scratch textures are members shared by successive
 * calls, and `Fit` matches them to the width of the target, so maps are expected to be square.
 */
#include "UI/Gx/Lights/Shadows/ShadowMapRenderer.h"

#include "Core/Types/Angles.h"
#include "UI/Gx/Device/CommandRecorder.h"
#include "UI/Gx/Device/GaussianBlur.h"
#include "UI/Gx/Device/RenderResources.h"
#include "UI/Gx/Lights/Beams/BeamGeometry.h"
#include "UI/Support/Primitives/Projections.h"
#include "UI/Support/Primitives/RenderingContext.h"

namespace UI::Gx {
namespace {

/// From 0 to 1.
float ShadowSoftness(Model::Base::ApertureTypes type, float frost) {
    using enum Model::Base::ApertureTypes;
    switch (type) {
    case Spot:
    case Projector:
    case Beam: return frost;
    case PlanoConvex:
    case Par:
    case Flood:
    case CycloramaFlood: return frost * 0.6f + 0.4f;
    case Fresnel:
    case Wash:
    case RectangularWash:
    case RingWash:
    case RingFresnel: return frost * 0.3f + 0.7f;
    default: return 0;
    }
}

} // namespace

// The radius grows with softness and resolution. An unfrosted `Fresnel` has softness 0.7, so 21 ×
// 0.7 rounds to 15, plus 10 makes 25 texels at 512 and 50 at 1024. The product comes before the
// division, which would otherwise lose small resolutions to integer rounding.
int ShadowMapRenderer::GetBlurRadius(Model::Base::ApertureTypes type, float frost, float angle, int resolution) {
    // In a very wide beam a single texel already spans a wide angle.
    constexpr float fullBlurAngle = 130;
    constexpr float noBlurAngle = 174;
    if (angle >= noBlurAngle)
        return 0;

    const int radius = (static_cast<int>(21 * ShadowSoftness(type, frost) + 0.5f) + 10) * resolution / 512;
    if (angle <= fullBlurAngle)
        return radius;
    // Fades the radius linearly towards 1 between the two angles: a radius of 25 at 152 degrees,
    // halfway, becomes 25 - 24 / 2 = 13.
    const int reduced =
        static_cast<int>(radius + (1 - radius) * (angle - fullBlurAngle) / (noBlurAngle - fullBlurAngle));
    // One or two texels are not worth two more passes, and 0 sends the beam down the direct path.
    return reduced > 2 ? reduced : 0;
}

void ShadowMapRenderer::RenderBeamShadow(CommandBuffer& buffer, const BeamGeometry& beam, int blurRadius,
                                         const Target& target) {
    const float far = beam.ApexDistance + beam.Length;
    // If either scratch texture cannot be made, the shadow is still drawn, only without the blur.
    if (blurRadius > 0 && Fit(m_unblurred, TextureFormats::Rg32F, target, "VSM Render") &&
        Fit(m_halfBlurred, TextureFormats::Rg32F, target, "VSM Processing")) {
        // The scratch texture has a single layer, so the view goes to layer 0 and the blur writes
        // the result to the layer that was asked for.
        RenderView(buffer, {*m_unblurred, 0, target.Excluded}, beam.View, beam.ShadowProjection, far);
        RenderGaussianBlur(buffer, m_resources, *m_unblurred, *m_halfBlurred, target.Array,
                           {.Radius = blurRadius, .TargetLayer = target.Layer});
    } else {
        RenderView(buffer, target, beam.View, beam.ShadowProjection, far);
    }
}

void ShadowMapRenderer::RenderSphereShadow(CommandBuffer& buffer, const ShadowScene::Bounds& influence,
                                           const Target& target) {
    using Core::Types::HalfPi;
    constexpr float near = 0.1f;
    constexpr Vector3f x(1, 0, 0);
    constexpr Vector3f y(0, 1, 0);
    constexpr std::pair<Vector3f, float> faces[] = {{y, -HalfPi}, {y, HalfPi}, {x, HalfPi},
                                                    {x, -HalfPi}, {y, 0},      {y, 2 * HalfPi}};

    // A tiny radius would put the far plane at or before the near one; the minimum of 0.2 keepsthe
    // projection valid.
    const float far = std::max(influence.Radius, 2 * near);
    const Matrix4f projection = PerspectiveProjection(HalfPi, 1, near, far);
    // Each sphere owns six consecutive slices, so layer 2 fills slices 12 to 17, in the order of
    // `faces`.
    int slice = 6 * target.Layer;
    for (const auto& [axis, angle] : faces) {
        // The centre is moved to the origin first, so that the rotation turns the view about the
        // light and not about the world's origin.
        const Matrix4f view = Matrix4f::Translation(-influence.Center) * Matrix4f::RotationAxisAngle(axis, angle);
        RenderView(buffer, {target.Array, slice++, target.Excluded}, view, projection, far);
    }
}

bool ShadowMapRenderer::Fit(Ref<Texture>& texture, TextureFormats format, const Target& target, const char* name) {
    const int size = target.Array.Width();
    return m_resources.GetRenderer().EnsureTexture(texture, {.Format = format, .Width = size, .Height = size}, name);
}

void ShadowMapRenderer::RenderView(CommandBuffer& buffer, const Target& target, const Matrix4f& view,
                                   const Matrix4f& projection, float far) {
    // Without a depth buffer the layer is left as it was, not even cleared.
    if (!Fit(m_depth, TextureFormats::Depth32F, target, "Shadow Map Depth Buffer"))
        return;
    // The colour holds a distance and its square. Clearing to `far` and `far * far` makes a texel
    // that no caster covers read as a surface at the far end.
    CommandRecorder recorder(buffer, {.Colors = {&target.Array},
                                      .Layer = target.Layer,
                                      .Depth = m_depth.Get(),
                                      .ClearColor = std::array{far, far * far, 0.0f, 1.0f},
                                      .ClearDepth = 1.0f});
    recorder.SetView(view, projection);

    // The context repeats the recorder's matrices for the scene, and its excluded object lets the
    // caller keep one object out of the shadow.
    RenderingContext context(recorder.Viewport());
    context.Mode = RenderModes::Shadow;
    context.ExcludedObject = target.Excluded;
    context.SetMatrices(view, projection);
    m_scene.RenderShadowCasters(recorder, context);
}

} // namespace UI::Gx
