/*
 * Keeps the points of a laser frame under a lock and turns them into a blob and back. `Serialize`
 * writes a plain header, then the points deflated; `Deserialize` reads in the same order and gives
 * an image only if both parts are sound. The scan rate is an atomic outside the lock, so a blob
 * may pair it with points set at another moment.
 */
#include "Communication/Base/LaserImage.h"

#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/InflateStreamReader.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/Log.h"

#include <algorithm>
#include <cmath>

namespace Communication::Base {
namespace {

constexpr std::uint8_t LaserBlobVersion = 1;
constexpr int LaserCompressionLevel = 6;

// Points enter the blob as raw memory, so this layout is the format: 8 bytes of position, 3 of
// colour, 2 of weights, 3 of padding.
static_assert(sizeof(LaserImage::Point) == 16);

bool HasFinitePosition(const LaserImage::Point& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

Ref<LaserImage> LaserImage::Create(std::size_t capacity) {
    return MakeRef<LaserImage>(Uuid::Create(), capacity);
}

LaserImage::LaserImage(const Uuid& id, std::size_t capacity) : m_id(id), m_capacity(capacity) {}

Ref<LaserImage> LaserImage::Deserialize(std::span<const std::uint8_t> blob) {
    Core::IO::MemoryStreamReader reader(blob);
    const auto version = reader.Read<std::uint8_t>();
    const Uuid id = reader.ReadUuid();
    const std::uint32_t scanRate = reader.ReadUInt32();
    const std::uint32_t count = reader.ReadUInt32();
    if (reader.HasError() || version != LaserBlobVersion) {
        Log::Error("The laser image has no header of version {0}", LaserBlobVersion);
        return nullptr;
    }

    Core::IO::InflateStreamReader inflater(reader);
    auto points = inflater.ReadArray<Point>(count);
    // Raw bytes can form a NaN or an infinity, which no later step here would catch.
    if (!inflater.IsAtSoundEnd() || !std::ranges::all_of(points, HasFinitePosition)) {
        Log::Error("The {0} points of the laser image are damaged", count);
        return nullptr;
    }

    // The count becomes the capacity: an image restored with 200 points never takes more than 200.
    auto image = MakeRef<LaserImage>(id, count);
    image->m_scanRate = scanRate;
    image->m_points = std::move(points);
    return image;
}

bool LaserImage::Serialize(Buffer& buffer) const {
    // Works on a copy, so the lock isn't held while the points are compressed.
    const std::vector<Point> points = GetPoints();
    Core::IO::MemoryStreamWriter writer(buffer);
    writer.WriteFields(LaserBlobVersion, m_id, m_scanRate.load());
    writer.WriteCount(points.size());

    Core::IO::DeflateStreamWriter deflater(writer, LaserCompressionLevel);
    deflater.Write(points.data(), points.size() * sizeof(Point));
    deflater.Finish();
    return !deflater.HasError();
}

std::uint32_t LaserImage::GetScanRate() const {
    // Read once, so that a 0 stored by another thread after the test cannot be returned.
    const std::uint32_t scanRate = m_scanRate;
    return scanRate != 0 ? scanRate : DefaultScanRate;
}

void LaserImage::SetPoints(std::span<const RawVertex> vertices) {
    const std::scoped_lock lock(m_lock);
    m_points.clear();
    for (const RawVertex& vertex : vertices.first(std::min(vertices.size(), m_capacity)))
        m_points.push_back({vertex.x, vertex.y, vertex.Red, vertex.Green, vertex.Blue});
}

std::vector<LaserImage::Point> LaserImage::GetPoints() const {
    const std::scoped_lock lock(m_lock);
    return m_points;
}

void LaserImage::GetPoints(std::vector<Point>& points) const {
    const std::scoped_lock lock(m_lock);
    points = m_points;
}

} // namespace Communication::Base
