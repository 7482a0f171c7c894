/*
 * Keeps the records of one set of lights and gives the shaders the lit ones, with lists of which
 * light reaches which tile of the view. The setters store a record and mark the lists stale where
 * that matters; `Bind` rebuilds and uploads them if they are stale or the view has changed.
 * Aperture layouts go straight into their own buffer. `EstimateWork` reads what the last build
 * left, so it has to follow a `Bind`.
 */
#include "Gx/Lights/Culling/LightCullingSet.h"

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/Renderer.h"

namespace UI::Gx {
namespace {

// The bindings of the shaders' includes.
enum LightStorageSlots { RecordSlot, TileHeaderSlot, TileIndexSlot, ApertureSlot };
enum LightTextureSlots { IntensitySlot = 10, ImageSlot, ShadowSlot };

/// What "Frame/VolumetricOmniLighting.glsl" samples of a sphere along a ray.
constexpr int SphereHazeSamples = 6;

// `Build` serves both kinds of record, and these overloads let it sum the samples of either.
int GetHazeSamples(const BeamLightRecord& beam) {
    return beam.SampleCount;
}

int GetHazeSamples(const SphereLightRecord&) {
    return SphereHazeSamples;
}

/// What stands before the layouts in their buffer.
struct alignas(16) ApertureBufferHeader {
    // The alignment pads this number to 16 bytes, so the first layout starts at byte 16.
    std::uint32_t AperturesPerLayer;
};

} // namespace

LightCullingSet::LightCullingSet(Renderer& renderer, LightCullingSetDescription description)
    : m_renderer(renderer), m_description(std::move(description)) {
    const auto create = [&](std::size_t size, std::string_view name, Bytes start = {}) {
        return renderer.CreateBuffer(size, BufferUsages::Dynamic, start, name);
    };
    const std::size_t count = m_description.MemberCount;
    if (m_description.Kind == LightSetKinds::Beams) {
        m_beams.resize(count);
        const ApertureBufferHeader header{static_cast<std::uint32_t>(m_description.ApertureMaximum)};
        m_apertureBuffer =
            create(sizeof(header) + count * header.AperturesPerLayer * sizeof(ApertureArea), "Apertures", header);
    } else {
        m_spheres.resize(count);
    }
    m_recordBuffer = create(Bytes(m_beams).size() + Bytes(m_spheres).size(), "Light Records");
    m_headerBuffer = create(sizeof(m_lists.Headers), "Light Tile Headers");
    // Room for the worst case, in which every light stands in every list.
    m_indexBuffer = create(count * LightTileLists::ListCount * sizeof(std::uint32_t), "Light Tile Indices");
}

void LightCullingSet::SetLight(int index, const BeamLightRecord& record) {
    // Dark lights are in no list, so the lists stay valid only if the light was dark and remains
    // so. Storing or replacing a lit record, even with an equal one, makes the next `Bind`
    // rebuild.
    m_isBuilt &= !record.IsLit && !m_beams[index].IsLit;
    m_beams[index] = record;
}

void LightCullingSet::SetSphereLight(int index, const SphereLightRecord& record) {
    m_isBuilt &= !record.IsLit && !m_spheres[index].IsLit;
    m_spheres[index] = record;
}

void LightCullingSet::SetLightTiles(int index, const ApertureLayout& layout) {
    const std::size_t maximum = m_description.ApertureMaximum;
    // Each member has room for `maximum` areas: with a maximum of 4, member 2 starts 8 areas after
    // the header. An empty layout leaves the old areas in place.
    if (m_apertureBuffer && !layout.empty())
        m_renderer.UpdateBuffer(*m_apertureBuffer, std::span(layout).first(std::min(layout.size(), maximum)),
                                sizeof(ApertureBufferHeader) + index * maximum * sizeof(ApertureArea));
}

void LightCullingSet::Bind(CommandRecorder& recorder) {
    const bool isBeamSet = m_description.Kind == LightSetKinds::Beams;
    if (!m_recordBuffer || !m_headerBuffer || !m_indexBuffer || (isBeamSet && !m_apertureBuffer)) {
        // Empty lists keep the shaders away from the buffers that are missing.
        recorder.SetStorage(TileHeaderSlot, m_lists.Headers);
        return;
    }

    if (!m_isBuilt || recorder.View() != m_builtView || recorder.Projection() != m_builtProjection) {
        if (isBeamSet)
            Build(recorder, m_beams);
        else
            Build(recorder, m_spheres);
    }
    recorder.SetStorageBuffer(RecordSlot, m_recordBuffer.Get());
    recorder.SetStorageBuffer(TileHeaderSlot, m_headerBuffer.Get());
    recorder.SetStorageBuffer(TileIndexSlot, m_indexBuffer.Get());
    recorder.SetStorageBuffer(ApertureSlot, m_apertureBuffer.Get());
    recorder.SetTexture(IntensitySlot, m_description.IntensityArray.Get());
    recorder.SetTexture(ImageSlot, m_description.ImageArray.Get());
    recorder.SetTexture(ShadowSlot, m_description.ShadowMapArray.Get());
}

double LightCullingSet::EstimateWork(Passes pass, const Support::PixelRectangle& viewport,
                                     const Support::PixelRectangle& area) const {
    double work = 0;
    for (int row = 0; row < LightTileLists::Rows; ++row) {
        for (int column = 0; column < LightTileLists::Columns; ++column) {
            // The list for any depth holds a light once, however many slices it reaches.
            const std::uint32_t lights =
                m_lists.Headers[LightTileLists::ListAt(column, row, LightTileLists::AnyDepth)].Count;
            if (lights == 0)
                continue;
            const Support::PixelRectangle pixels =
                LightTileLists::GetTileArea(viewport, column, row).Intersection(area);
            // For 1000 pixels in a tile with 2 lights of 6 samples each, shading adds 2000 and
            // haze 12000.
            const double perPixel =
                pass == Passes::Haze ? m_tileSamples[row * LightTileLists::Columns + column] : lights;
            work += perPixel * pixels.Width * pixels.Height;
        }
    }
    return work;
}

template <typename Record>
void LightCullingSet::Build(CommandRecorder& recorder, const std::vector<Record>& records) {
    m_isBuilt = true;
    m_builtView = recorder.View();
    m_builtProjection = recorder.Projection();
    ++m_buildCount;

    std::vector<Record> lit;
    lit.reserve(records.size());
    // The lists number lights by their place among the lit ones: if only members 1 and 4 are lit,
    // they become 0 and 1. The record buffer must therefore get this compact copy, not `records`.
    std::ranges::copy_if(records, std::back_inserter(lit), &Record::IsLit);
    LightTileGrid(m_builtView, m_builtProjection).Cull(lit, m_lists);
    for (int row = 0; row < LightTileLists::Rows; ++row) {
        for (int column = 0; column < LightTileLists::Columns; ++column) {
            float& samples = m_tileSamples[row * LightTileLists::Columns + column];
            samples = 0;
            for (const std::uint32_t light : m_lists.LightsAt(column, row, LightTileLists::AnyDepth))
                samples += static_cast<float>(GetHazeSamples(lit[light]));
        }
    }

    // The headers are uploaded even when nothing is lit, since their zero counts keep the shaders
    // from the old records and indices that the skipped uploads leave behind.
    recorder.SetBufferData(*m_headerBuffer, m_lists.Headers);
    if (!lit.empty())
        recorder.SetBufferData(*m_recordBuffer, lit);
    if (!m_lists.Indices.empty())
        recorder.SetBufferData(*m_indexBuffer, m_lists.Indices);
}

} // namespace UI::Gx
