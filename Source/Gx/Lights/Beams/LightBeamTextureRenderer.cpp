/*
 * Draws the images that a beam projects: the intensity from its photometric data, and the
 * apertures, either singly or merged into one colour. Requests queue by the format, size and mip
 * count of their target, and are drawn when a queue is full or at Flush. Small images share a
 * sheet and are copied out, while a lone or large one goes straight to its target. An aperture
 * image starts with shapes, video or laser light, is multiplied by the frames of slots and wheels,
 * and then passes through frost and prism.
 */
#include "Gx/Lights/Beams/LightBeamTextureRenderer.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Device/TextureCache.h"
#include "Gx/Lights/Beams/Keystone.h"
#include "Gx/Lights/Beams/LaserGeometry.h"
#include "Gx/Lights/Beams/LightBeamInstance.h"

#include <cassert>

namespace UI::Gx {
namespace {

using Core::Types::ToRadians;
using Model::Base::Gobo;

/// The block of "ApertureShapeFS".
struct ShapeConstants {
    enum class Shapes : std::int32_t { Rectangle, Disc, RingSector, CellRow };

    Vector3f Color{1, 1, 1};
    Shapes Shape = Shapes::Rectangle;
    std::array<float, 4> BladeInsertions{};
    std::array<float, 4> BladeAngles{};
    Vector4f Dimensions;
    float BladeRotation = 0;
    float Iris = 0;
    float Softness = 0;
};

/// The block of "ApertureEffectFS".
struct EffectConstants {
    Vector2f Blur;
    float PrismScale = 1;
    std::int32_t FacetCount = 0;
    // Each holds an offset and an angle in radians, then two zeros. The entries in use come first
    // and number FacetCount.
    std::array<Vector4f, 16> Facets;
};

/// By aperture type.
constexpr std::array EdgeSoftness{0.01f, 0.0f, 0.0625f, 0.09375f, 0.109375f, 0.078125f, 0.078125f, 0.09375f, 0.09375f};

// No vertex buffer is bound, so the vertex program has to make the four corners itself. The matrix
// is set on every call, so that one shape's placement does not carry over to the next.
void DrawApertureQuad(CommandRecorder& recorder, const Program* program, Bytes constants, const Matrix4f& matrix = {}) {
    recorder.SetProgram(program);
    recorder.SetVertexBuffer(nullptr);
    recorder.SetObjectMatrix(matrix);
    recorder.SetConstants(ConstantSlots::Fragment, constants);
    recorder.Draw(Topologies::TriangleStrip, 4);
}

/// Side by side in a sheet, which holds the square of it.
int GetSheetColumns(int side) {
    // Wide enough for the images of a few command buffers of lights at the common resolution.
    constexpr int SheetSide = 1024;
    constexpr int MostColumns = 8;
    // A side of 128 gives 8 columns and so 64 images, 256 gives 16 images, 512 gives 4, and 1024
    // one.
    return std::clamp(SheetSide / side, 1, MostColumns);
}

OutputDescription BlackLayer(const Texture& target, int layer) {
    return {.Colors = {&target}, .Layer = layer, .ClearColor = std::array{0.0f, 0.0f, 0.0f, 1.0f}};
}

/// The passes that follow the drawing of the image: those of frost, then that of the first prism.
std::vector<EffectConstants> ListEffects(const LightBeamInstance& beam) {
    std::vector<EffectConstants> effects;
    // Full frost on an image of 256 texels gives 10 / 256 = 0.039. The blur is split into a
    // horizontal and a vertical pass, and the second spreads what the first has made.
    if (const float blur = FullFrostTexels * GetBeamFrostAmount(beam.Snapshot.Parameters) / beam.Resolution; blur > 0)
        effects = {{.Blur = {blur, 0}}, {.Blur = {0, blur}}};

    EffectConstants prism;
    ForEachShownFrame(beam.Snapshot.Parameters, [&](const SlotFrame& frame, float degrees) {
        // A gobo without facets leaves the count at 0 and the search goes on, so the first one
        // with facets wins and later ones are passed over.
        if (frame.Kind != SlotFrame::Kinds::Gobo || prism.FacetCount > 0)
            return;
        const Gobo::FacetTable table = Gobo::GetFacetTable(frame.GoboType);
        prism.PrismScale = table.Scale;
        for (const Gobo::Facet& facet : table.Facets)
            prism.Facets[prism.FacetCount++] = {facet.Offset, facet.Angle + ToRadians(degrees), 0, 0};
    });
    if (prism.FacetCount > 0)
        effects.push_back(prism);
    return effects;
}

} // namespace

LightBeamTextureRenderer::LightBeamTextureRenderer(RenderResources& resources, TextureCache& textures)
    : m_renderer(resources.GetRenderer()),
      m_textures(textures),
      m_shape(resources.Shaders().Get("ApertureQuadVS", "ApertureShapeFS")),
      m_color(resources.Shaders().Get("ApertureQuadVS", "ApertureColorFS")),
      m_gobo(resources.Shaders().Get("ApertureQuadVS", "ApertureTextureFS")),
      m_intensity(resources.Shaders().Get("ApertureQuadVS", "ApertureIntensityFS")),
      m_effect(resources.Shaders().Get("ApertureQuadVS", "ApertureEffectFS")),
      m_video(resources.Shaders().Get("ApertureColorVS", "ApertureVideoTextureFS")),
      m_laser(resources.Shaders().Get("ApertureColorVS", "ApertureVertexColorFS")) {}

// Drawing reads both the wide and the narrow image, so a beam that lacks either is not queued, and
// its layer stays as it was.
void LightBeamTextureRenderer::RenderIntensityImage(CommandBuffer& buffer, const LightBeamInstance& beam,
                                                    const Texture& array) {
    const BeamParameters& parameters = beam.Snapshot.Parameters;
    const auto which =
        beam.Snapshot.SpillLighting ? &BeamParameters::BeamImage::SpillImage : &BeamParameters::BeamImage::Image;
    if ((parameters.WideImage.*which) && (parameters.NarrowImage.*which))
        Queue(buffer, Images::Intensity, beam, array, beam.Layer);
}

void LightBeamTextureRenderer::RenderApertureImage(CommandBuffer& buffer, const LightBeamInstance& beam,
                                                   const Texture& target, int layer) {
    Queue(buffer, Images::Aperture, beam, target, layer);
}

void LightBeamTextureRenderer::RenderMergedImage(CommandBuffer& buffer, const LightBeamInstance& beam,
                                                 const Texture& array) {
    Queue(buffer, Images::Merged, beam, array, beam.Layer);
}

// Has to come before the images are sampled and while the queued beams still exist. The sheets
// keep their canvases for the next round.
void LightBeamTextureRenderer::Flush(CommandBuffer& buffer) {
    for (auto& [key, sheet] : m_sheets)
        FlushSheet(buffer, key, sheet);
}

// The queue refers to the beam and does not copy it, so the image shows the beam's state at the
// flush and not at this call.
void LightBeamTextureRenderer::Queue(CommandBuffer& buffer, Images image, const LightBeamInstance& beam,
                                     const Texture& target, int layer) {
    const TextureDescription description = target.Description().WithMipLevelsResolved();
    assert(description.Width == description.Height);
    const SheetKey key{description.Format, description.Width, description.MipLevels};
    Sheet& sheet = m_sheets[key];
    // A full sheet is drawn before the next image joins: at 256 texels, the 17th request flushes
    // the 16 before it.
    if (const int columns = GetSheetColumns(description.Width); std::ssize(sheet.Queued) == columns * columns)
        FlushSheet(buffer, key, sheet);
    // A single texture has no layers, so whatever layer was given becomes 0.
    const bool hasLayers = description.Kind != TextureKinds::Single;
    sheet.Queued.push_back({image, &beam, &target, hasLayers ? layer : 0});
}

void LightBeamTextureRenderer::FlushSheet(CommandBuffer& buffer, const SheetKey& key, Sheet& sheet) {
    if (sheet.Queued.empty())
        return;
    const auto [format, side, levels] = key;
    const int columns = GetSheetColumns(side);
    // A lone image gains nothing from the sheet, nor does one as large as the sheet, as a laser's is.
    const bool isAlone = sheet.Queued.size() == 1 || columns == 1;
    // The order of the tests matters: no canvas is made for a lone image. If the canvas cannot be
    // made, the images are still drawn, one by one.
    if (isAlone ||
        !m_renderer.EnsureTexture(
            sheet.Canvas, {.Format = format, .Width = columns * side, .Height = columns * side, .MipLevels = levels},
            "Beam Image Sheet")) {
        // Each image is drawn in passes of its own.
        for (const Waiting& image : sheet.Queued) {
            const OutputDescription output = BlackLayer(*image.Target, image.Layer);
            // ApplyEffects writes to the output itself when it returns true. On false it has drawn
            // nothing, and the plain drawing has to follow.
            if (image.Image != Images::Aperture || !ApplyEffects(buffer, *image.Beam, output)) {
                CommandRecorder recorder(buffer, output);
                Draw(recorder, image);
            }
            CommandRecorder(buffer, {.Colors = {image.Target}, .Layer = image.Layer})
                .GenerateMipmaps(*image.Target, image.Layer);
        }
        sheet.Queued.clear();
        return;
    }

    const int count = static_cast<int>(sheet.Queued.size());
    // Tiles fill the sheet row by row: with 4 columns of 256 texels, index 5 lies at 256, 256.
    const auto tile = [&](int index) {
        return PixelRectangle{index % columns * side, index / columns * side, side, side};
    };
    // Five images in 4 columns take the full width and two rows. The rest of the canvas is neither
    // cleared nor mipmapped.
    const PixelRectangle used{0, 0, std::min(count, columns) * side, (count + columns - 1) / columns * side};
    CommandRecorder(buffer, {.Colors = {sheet.Canvas.Get()},
                             .ClearColor = std::array{0.0f, 0.0f, 0.0f, 1.0f},
                             .Viewport = used,
                             .ClearsViewportOnly = true});

    // The images with effects go through passes of their own first, so that the rest share one.
    std::vector<int> plain;
    for (int index = 0; index < count; ++index) {
        const Waiting& image = sheet.Queued[index];
        if (image.Image != Images::Aperture ||
            !ApplyEffects(buffer, *image.Beam, {.Colors = {sheet.Canvas.Get()}, .Viewport = tile(index)}))
            plain.push_back(index);
    }
    CommandRecorder recorder(buffer, {.Colors = {sheet.Canvas.Get()}, .Viewport = used});
    for (const int index : plain) {
        // The image before may have left a multiplying blend behind, and a projector's video sets
        // no blend of its own.
        recorder.ResetState();
        recorder.SetViewport(tile(index));
        // Shifted wheel frames and the animation disc reach past the image, and the scissor keeps
        // them out of the neighbouring tiles.
        recorder.SetScissor(tile(index));
        Draw(recorder, sheet.Queued[index]);
    }
    // All tiles get their mipmaps in one go, which has to wait until the last is drawn and come
    // before the copies.
    recorder.GenerateMipmaps(*sheet.Canvas, 0, used);
    for (int index = 0; index < count; ++index) {
        const Waiting& image = sheet.Queued[index];
        const PixelRectangle area = tile(index);
        // Places and sizes halve with each level: a tile of 128 texels at 256 is copied at level 3
        // as 16 texels from 32.
        for (int level = 0; level < levels; ++level)
            recorder.CopyArea(*sheet.Canvas,
                              {area.Left >> level, area.Top >> level, area.Width >> level, area.Height >> level},
                              *image.Target, image.Layer, level);
    }
    sheet.Queued.clear();
}

void LightBeamTextureRenderer::Draw(CommandRecorder& recorder, const Waiting& image) {
    switch (image.Image) {
    case Images::Aperture: return DrawImage(recorder, *image.Beam);
    case Images::Merged: return DrawMergedImage(recorder, *image.Beam);
    case Images::Intensity: return DrawIntensityImage(recorder, *image.Beam);
    }
}

void LightBeamTextureRenderer::DrawIntensityImage(CommandRecorder& recorder, const LightBeamInstance& beam) {
    constexpr int size = Model::Base::PhotometricDataImage::Size;
    const BeamParameters& parameters = beam.Snapshot.Parameters;
    const auto which =
        beam.Snapshot.SpillLighting ? &BeamParameters::BeamImage::SpillImage : &BeamParameters::BeamImage::Image;
    // The wide image goes to slot 0 and the narrow one to slot 1, with the zoom between them in
    // the constants. Both must exist, which RenderIntensityImage has checked.
    const std::array images{(parameters.WideImage.*which).Get(), (parameters.NarrowImage.*which).Get()};
    for (const int end : {0, 1})
        recorder.SetTexture(end, m_textures
                                     .GetTexture(images[end]->Key, 0,
                                                 {.Format = TextureFormats::R8, .Width = size, .Height = size},
                                                 images[end]->Pixels)
                                     .Get());
    DrawApertureQuad(recorder, m_intensity, Vector2f(parameters.Zoom, ToRadians(parameters.FilamentAngle)));
}

void LightBeamTextureRenderer::DrawMergedImage(CommandRecorder& recorder, const LightBeamInstance& beam) const {
    const BeamParameters& parameters = beam.Snapshot.Parameters;
    Vector3f color(1, 1, 1);
    // Uniform light stays white here, as its colour is in the record. Otherwise the cells mix by
    // area: red on a quarter and blue on the rest give 0.25, 0, 0.75.
    if (!beam.Beam.GetUniformColor(parameters) && beam.Beam.TotalApertureArea > 0) {
        color = {};
        for (const LightBeam::ApertureConfiguration& aperture : beam.Beam.Apertures) {
            // Cell 0 stands for cell 1 here as in the single apertures, so that the lens keeps its colour from afar.
            if (aperture.Cell <= parameters.CellColorCount)
                color += parameters.GetCellColor(aperture.Cell) * aperture.GetApertureArea(beam.Beam.ApertureType) /
                         beam.Beam.TotalApertureArea;
        }
    }
    for (const SlotFrame& frame : parameters.SlotFrames) {
        if (frame.Kind == SlotFrame::Kinds::Filter)
            color *= frame.FilterColor;
    }
    DrawApertureQuad(recorder, m_color, Vector4f(color, 1));
}

bool LightBeamTextureRenderer::ApplyEffects(CommandBuffer& buffer, const LightBeamInstance& beam,
                                            const OutputDescription& output) {
    const std::vector<EffectConstants> effects = ListEffects(beam);
    auto& pair = m_processingPairs[beam.Resolution];
    const auto ensure = [&](Ref<Texture>& texture) {
        return m_renderer.EnsureTexture(
            texture, {.Format = TextureFormats::Rg11B10F, .Width = beam.Resolution, .Height = beam.Resolution},
            "Beam Processing");
    };
    // This is settled before anything is drawn, so on false the caller can still draw the image
    // directly.
    if (effects.empty() || !std::ranges::all_of(pair, ensure))
        return false;

    CommandRecorder recorder(buffer, BlackLayer(*pair[0], 0));
    DrawImage(recorder, beam);
    for (std::size_t pass = 0; pass < effects.size(); ++pass) {
        // The pair takes turns as source and target. With frost and a prism, pass 0 goes from
        // texture 0 to 1, pass 1 back to 0, and pass 2 from 0 into the output.
        recorder.Begin(buffer, pass + 1 == effects.size() ? output : BlackLayer(*pair[1 - pass % 2], 0));
        recorder.SetScissor(recorder.Viewport());
        recorder.SetTexture(0, pair[pass % 2].Get(), Samplers::LinearBorder);
        DrawApertureQuad(recorder, m_effect, effects[pass]);
    }
    return true;
}

void LightBeamTextureRenderer::DrawImage(CommandRecorder& recorder, const LightBeamInstance& beam) {
    if (beam.Beam.LightKind == LightBeam::LightKinds::Light)
        DrawApertureShapes(recorder, beam);
    else if (beam.Snapshot.VideoSource)
        DrawVideoImage(recorder, beam);
    else if (beam.Snapshot.LaserSource)
        DrawLaserImage(recorder, beam);
    // The frames come last because they multiply what is already there; on an image that is still
    // black they would do nothing.
    DrawEffects(recorder, beam.Snapshot.Parameters);
}

void LightBeamTextureRenderer::DrawApertureShapes(CommandRecorder& recorder, const LightBeamInstance& beam) const {
    using enum ShapeConstants::Shapes;
    const BeamParameters& parameters = beam.Snapshot.Parameters;
    const Model::Base::ApertureTypes type = beam.Beam.ApertureType;
    const bool isUniform = beam.Beam.GetUniformColor(parameters).has_value();
    // Just over one texel, so that a tiny aperture does not fall between the texel centres and
    // vanish.
    const float leastSize = 1.01f / beam.Resolution;

    ShapeConstants shape{.BladeInsertions = parameters.FramingInsertions,
                         .BladeRotation = ToRadians(parameters.FramingRotation),
                         .Iris = parameters.Iris};
    std::ranges::transform(parameters.FramingAngles, shape.BladeAngles.begin(), ToRadians);
    if (const auto index = static_cast<std::size_t>(type); index < EdgeSoftness.size())
        shape.Softness = EdgeSoftness[index];

    recorder.SetBlendState(Blends::Additive);
    for (std::size_t index = 0; index < beam.Apertures.size(); ++index) {
        // The two lists run in step, as the instance's constructor adds one layout entry per
        // aperture.
        const LightBeam::ApertureConfiguration& aperture = beam.Beam.Apertures[index];
        const auto& [center, size] = beam.Apertures[index];
        if (beam.HasRings()) {
            shape.Shape = RingSector;
            shape.Dimensions = {aperture.DimA / aperture.DimB, ToRadians(aperture.DimC), ToRadians(aperture.DimD), 0};
        } else if (type == Model::Base::ApertureTypes::Strip && aperture.DimC > 0) {
            // The test for a positive DimC guards both divisions. A DimA of 100, a DimC of 10 and
            // a DimD of 8 give 10 cells and a ratio of 0.8.
            shape.Shape = CellRow;
            shape.Dimensions = {std::round(aperture.DimA / aperture.DimC), aperture.DimD / aperture.DimC, 0, 0};
        } else {
            const bool isRound = GetApertureFamily(type) == Model::Base::ApertureFamilies::Circular;
            // A round aperture below two least sizes, 0.0158 of the image at 128 texels, is drawn
            // as a rectangle, since a disc needs a few texels to show its shape.
            shape.Shape = isRound && size.x >= 2 * leastSize ? Disc : Rectangle;
        }
        // Uniform light is white here, since the record already multiplies its colour in and it
        // would count twice.
        shape.Color = !isUniform && aperture.Cell <= parameters.CellColorCount ? parameters.GetCellColor(aperture.Cell)
                                                                               : Vector3f(1, 1, 1);
        // Layout places run from 0 to 1 with y downwards, and clip space from -1 to 1 with y
        // upwards, so a centre of 0.25, 0.25 lands at -0.5, 0.5.
        DrawApertureQuad(recorder, m_shape, shape,
                         Matrix4f::Scaling(std::max(size.x, leastSize), std::max(size.y, leastSize), 1) *
                             Matrix4f::Translation(2 * center.x - 1, 1 - 2 * center.y, 0));
    }
}

void LightBeamTextureRenderer::DrawVideoImage(CommandRecorder& recorder, const LightBeamInstance& beam) {
    const Image& frame = *beam.Snapshot.VideoSource;
    const BeamParameters::Projection& values = beam.Snapshot.Parameters.ProjectionValues;
    const Vector2f scale(values.ScaleHorizontal, values.ScaleVertical);
    const bool isDisplay = beam.Beam.LightKind == LightBeam::LightKinds::VideoDisplay;
    if (isDisplay) {
        // A display's cells are drawn first and the picture is multiplied over them, while a
        // projector's picture is drawn alone.
        DrawApertureShapes(recorder, beam);
        recorder.SetBlendState(Blends::Multiply);
    }
    const float aspect = static_cast<float>(frame.Width()) / std::max(frame.Height(), 1);
    recorder.SetProgram(m_video);
    recorder.SetObjectMatrix({});
    recorder.SetTexture(0, m_textures.GetStreamingTexture(frame.Id(), beam.Snapshot.VideoSourceStamp, frame).Get());
    recorder.SetVertices(
        ApertureVertexLayout,
        MapPicture(isDisplay
                       ? GetSegmentCorners({values.SegmentHorizontal, values.SegmentVertical}, scale)
                       : GetProjectedCorners(aspect, scale, {values.KeystoneHorizontal, values.KeystoneVertical})));
    recorder.Draw(Topologies::TriangleStrip, 4);
}

void LightBeamTextureRenderer::DrawLaserImage(CommandRecorder& recorder, const LightBeamInstance& beam) const {
    constexpr float milliradianInDegrees = 0.05729578f;
    const BeamParameters& parameters = beam.Snapshot.Parameters;
    // Shrinks the field by one texel at each side: at 1024 texels, 1022 / 1024 = 0.998.
    const float inset = (beam.Resolution - 2.0f) / beam.Resolution;
    const float angle = std::max(BeamGeometry::LeastAngle, AtZoom(parameters, &BeamParameters::BeamImage::BeamAngle));
    // A line of fixed angular width takes a smaller part of a wider field: about 0.001 at 57.3
    // degrees, but 0.01 at 5.73.
    const std::vector<ApertureVertex> vertices =
        LaserGeometry(*beam.Snapshot.LaserSource)
            .BuildAperture(milliradianInDegrees / angle * inset, 1.0f / beam.Resolution);
    if (vertices.empty())
        return;
    recorder.SetProgram(m_laser);
    // The outer edge of a line has alpha 0, which makes it fade out softly, and lines add up where
    // they cross.
    recorder.SetBlendState(Blends::AlphaAdditive);
    recorder.SetObjectMatrix(Matrix4f::Scaling(parameters.ProjectionValues.ScaleHorizontal * inset,
                                               parameters.ProjectionValues.ScaleVertical * inset, 1));
    recorder.SetVertices(ApertureVertexLayout, vertices);
    recorder.Draw(Topologies::TriangleList, vertices.size());
}

void LightBeamTextureRenderer::DrawEffects(CommandRecorder& recorder, const BeamParameters& parameters) {
    constexpr float discRadius = 2.6122448f;
    constexpr float discTravel = 0.765625f;

    recorder.SetBlendState(Blends::Multiply);
    for (const SlotFrame& frame : parameters.SlotFrames)
        DrawFrame(recorder, frame, 0, -parameters.SlotFramesAngle);
    for (std::size_t wheel = 0; wheel < BeamParameters::WheelSlotCount; ++wheel) {
        const float crossfade = parameters.WheelCrossfades[wheel];
        const float degrees = parameters.WheelAngles[wheel];
        // A frame is 2 wide, so the pair slides through the gate as one strip: at a crossfade of
        // 0.25, the current frame is shifted by -0.5 and the next by 1.5. At 0 the next one would
        // lie wholly outside and is left out.
        DrawFrame(recorder, parameters.WheelCurrentFrames[wheel], -2 * crossfade, degrees);
        if (crossfade > 0)
            DrawFrame(recorder, parameters.WheelNextFrames[wheel], 2 - 2 * crossfade, degrees);

        const SlotFrame& nearer =
            (crossfade < 0.5f ? parameters.WheelCurrentFrames : parameters.WheelNextFrames)[wheel];
        const float insertion = parameters.WheelValuesB[wheel];
        // The disc is larger than the gate, which it always covers, and turns about its own hub below the gate.
        if (nearer.Kind == SlotFrame::Kinds::Gobo && nearer.GoboType == Gobo::Types::AnimationDisc && insertion > 0)
            DrawGoboImage(recorder,
                          Matrix4f::Scaling(discRadius, discRadius, 1) *
                              Matrix4f::RotationZ(ToRadians(parameters.WheelValuesC[wheel])) *
                              Matrix4f::Translation(0, (insertion - 0.5f) * discTravel - 1, 0),
                          nearer, degrees);
    }
}

// Draws filters and patterns. Prisms and frost have become passes in ListEffects, and DrawEffects
// handles the animation disc itself.
void LightBeamTextureRenderer::DrawFrame(CommandRecorder& recorder, const SlotFrame& frame, float shift,
                                         float degrees) {
    if (frame.Kind == SlotFrame::Kinds::Filter)
        DrawColourFilter(recorder, Matrix4f::Translation(shift, 0, 0), frame.FilterColor);
    else if (frame.Kind == SlotFrame::Kinds::Gobo && frame.GoboType == Gobo::Types::Pattern)
        DrawGoboImage(recorder, Matrix4f::Translation(shift, 0, 0), frame, degrees);
}

// A gobo without a picture lets the light pass unchanged. The frame's own angle goes to the shader
// as a constant, apart from the matrix.
void LightBeamTextureRenderer::DrawGoboImage(CommandRecorder& recorder, const Matrix4f& matrix, const SlotFrame& gobo,
                                             float degrees) {
    if (!gobo.GoboImage)
        return;
    recorder.SetTexture(0, m_textures.GetImageTexture(*gobo.GoboImage).Get());
    DrawApertureQuad(recorder, m_gobo, ToRadians(degrees), matrix);
}

void LightBeamTextureRenderer::DrawColourFilter(CommandRecorder& recorder, const Matrix4f& matrix,
                                                const Vector3f& color) const {
    DrawApertureQuad(recorder, m_color, Vector4f(color, 1), matrix);
}

} // namespace UI::Gx
