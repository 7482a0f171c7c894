/*
 * Records the depth passes of beams and spheres into layers of shadow map arrays. Unblurred beams
 * and the six faces of a sphere go straight to their layers, while blurred beams are queued by
 * `RenderBeamShadow` and handled by `Flush`, which draws them into cells of a shared texture,
 * blurs all cells and copies each to its layer. All paths end in `RenderView`, which has the scene
 * draw its casters. Maps are cleared to the far distance and its square, so a texel without a
 * caster reads as lit up to the far plane.
 */
#include "Gx/Lights/Shadows/ShadowMapRenderer.h"

#include "Core/Types/Angles.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/GaussianBlur.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Lights/Beams/BeamGeometry.h"
#include "Primitives/Projections.h"
#include "Primitives/RenderingContext.h"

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
    // Softness 0 still leaves the 10 texels that `GetBlurRadius` adds at a resolution of 512.
    default: return 0;
    }
}

} // namespace

int ShadowMapRenderer::GetBlurRadius(Model::Base::ApertureTypes type, float frost, float angle, int resolution) {
    // In a very wide beam a single texel already spans a wide angle.
    constexpr float fullBlurAngle = 130;
    constexpr float noBlurAngle = 174;
    if (angle >= noBlurAngle)
        return 0;

    // The radius is worked out for 512 texels and then scaled: softness 1 gives 21 + 10 = 31,
    // which at a resolution of 256 becomes 15.
    const int radius = (static_cast<int>(21 * ShadowSoftness(type, frost) + 0.5f) + 10) * resolution / 512;
    if (angle <= fullBlurAngle)
        return radius;
    // Falls in a straight line from the full radius towards 1: a radius of 31 at 152 degrees gives
    // 31 - 30 * 22 / 44 = 16. A result of 2 or less becomes 0, which sends the map down the path
    // without a blur.
    const int reduced =
        static_cast<int>(radius + (1 - radius) * (angle - fullBlurAngle) / (noBlurAngle - fullBlurAngle));
    return reduced > 2 ? reduced : 0;
}

void ShadowMapRenderer::RenderBeamShadow(CommandBuffer& buffer, const BeamGeometry& beam, int blurRadius,
                                         const Target& target) {
    const float far = beam.ApexDistance + beam.Length;
    if (blurRadius <= 0) {
        RenderView(
            buffer,
            {.Colors = {&target.Array}, .Layer = target.Layer, .ClearColor = std::array{far, far * far, 0.0f, 1.0f}},
            beam.View, beam.ShadowProjection, target.Excluded);
        return;
    }
    // The waiting maps share one square grid, so they must have the same width and fit its cells.
    // At width 256 there are 4 * 4 = 16 cells, and a seventeenth map first flushes the others.
    if (!m_waiting.empty() &&
        (m_waiting.front().Array->Width() != target.Array.Width() ||
         std::ssize(m_waiting) == GetColumns(target.Array.Width()) * GetColumns(target.Array.Width())))
        Flush(buffer);
    m_waiting.push_back(
        {beam.View, beam.ShadowProjection, far, blurRadius, &target.Array, target.Layer, target.Excluded});
}

void ShadowMapRenderer::RenderSphereShadow(CommandBuffer& buffer, const ShadowScene::Bounds& influence,
                                           const Target& target) {
    using Core::Types::HalfPi;
    constexpr float near = 0.1f;
    constexpr Vector3f x(1, 0, 0);
    constexpr Vector3f y(0, 1, 0);
    constexpr std::pair<Vector3f, float> faces[] = {{y, -HalfPi}, {y, HalfPi}, {x, HalfPi},
                                                    {x, -HalfPi}, {y, 0},      {y, 2 * HalfPi}};

    // Keeps the far plane beyond the near one, even for an influence of radius 0.
    const float far = std::max(influence.Radius, 2 * near);
    const Matrix4f projection = PerspectiveProjection(HalfPi, 1, near, far);
    // A cube takes six slices in a row, so cube 2 begins at slice 12, and the order of `faces`
    // fixes the slice of each face.
    int slice = 6 * target.Layer;
    for (const auto& [axis, angle] : faces) {
        const Matrix4f view = Matrix4f::Translation(-influence.Center) * Matrix4f::RotationAxisAngle(axis, angle);
        RenderView(buffer,
                   {.Colors = {&target.Array}, .Layer = slice++, .ClearColor = std::array{far, far * far, 0.0f, 1.0f}},
                   view, projection, target.Excluded);
    }
}

void ShadowMapRenderer::Flush(CommandBuffer& buffer) {
    if (m_waiting.empty())
        return;
    const int size = m_waiting.front().Array->Width();
    const int columns = GetColumns(size);
    // Decided once for the whole batch, so either all maps get an area or none does. The copying
    // below relies on this when it pairs `areas[index]` with `m_waiting[index]`.
    const bool isShared = Fit(m_shared, TextureFormats::Rg32F, columns * size, "VSM Render") &&
                          Fit(m_sharedBlurred, TextureFormats::Rg32F, columns * size, "VSM Processing") &&
                          Fit(m_sharedDepth, TextureFormats::Depth32F, columns * size, "Shadow Map Depth Buffer");
    std::vector<GaussianBlurArea> areas;
    for (const Waiting& map : m_waiting) {
        const auto clear = std::array{map.Far, map.Far * map.Far, 0.0f, 1.0f};
        if (!isShared) {
            // Without room for the shared texture the map is drawn unblurred.
            RenderView(buffer, {.Colors = {map.Array}, .Layer = map.Layer, .ClearColor = clear}, map.View,
                       map.Projection, map.Excluded);
            continue;
        }
        const int place = static_cast<int>(areas.size());
        // Cells fill row by row: with 4 columns of 256 texels, place 5 lies at (256, 256).
        const PixelRectangle area{place % columns * size, place / columns * size, size, size};
        // Clears its own cell only, because the cells drawn before it must survive until the blur.
        RenderView(buffer,
                   {.Colors = {m_shared.Get()},
                    .Depth = m_sharedDepth.Get(),
                    .ClearColor = clear,
                    .ClearDepth = 1.0f,
                    .Viewport = area,
                    .ClearsViewportOnly = true},
                   map.View, map.Projection, map.Excluded);
        areas.push_back({area, map.BlurRadius});
    }
    if (!areas.empty()) {
        RenderGaussianBlurOfAreas(buffer, m_resources, *m_shared, *m_sharedBlurred, areas);
        CommandRecorder recorder(buffer, {.Colors = {m_shared.Get()}});
        for (std::size_t index = 0; index < areas.size(); ++index)
            recorder.CopyArea(*m_shared, areas[index].Area, *m_waiting[index].Array, m_waiting[index].Layer);
    }
    // From here on the targets of these maps are no longer referred to.
    m_waiting.clear();
}

int ShadowMapRenderer::GetColumns(int resolution) {
    // Wide enough for all the shadows of one command buffer of the lights at the least resolution.
    constexpr int SharedSide = 1024;
    return std::max(SharedSide / resolution, 1);
}

bool ShadowMapRenderer::Fit(Ref<Texture>& texture, TextureFormats format, int size, const char* name) {
    return m_resources.GetRenderer().EnsureTexture(texture, {.Format = format, .Width = size, .Height = size}, name);
}

void ShadowMapRenderer::RenderView(CommandBuffer& buffer, const OutputDescription& output, const Matrix4f& view,
                                   const Matrix4f& projection, const Model::Base::Object* excluded) {
    OutputDescription described = output;
    // Maps drawn straight into their layer share one depth texture of the layer's width. If it
    // can't be had, nothing is recorded, not even the clear.
    if (!described.Depth) {
        const int size = output.Colors.front()->Width();
        if (!Fit(m_depth, TextureFormats::Depth32F, size, "Shadow Map Depth Buffer"))
            return;
        described.Depth = m_depth.Get();
        described.ClearDepth = 1.0f;
    }
    CommandRecorder recorder(buffer, described);
    recorder.SetScissor(recorder.Viewport());
    recorder.SetView(view, projection);

    RenderingContext context(recorder.Viewport());
    context.Mode = RenderModes::Shadow;
    context.ExcludedObject = excluded;
    // The scene picks its casters by the context's frustum, so the context needs the same matrices
    // as the recorder.
    context.SetMatrices(view, projection);
    m_scene.RenderShadowCasters(recorder, context);
}

} // namespace UI::Gx
