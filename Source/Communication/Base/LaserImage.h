#pragma once

#include "Core/Vocabulary.h"

#include <array>
#include <atomic>
#include <mutex>
#include <span>
#include <vector>

namespace Communication::Base {

/// One frame of a laser: the points that the scanner visits in turn. Any thread may use it; its lock is a leaf.
///
/// Its blob is little-endian:
///
///     u8        version, 1
///     16 bytes  identifier, in the order of its text form
///     u32       scan rate
///     u32       number of points
///     the rest  a zlib stream of the points, 16 bytes each: x and y as f32, red, green, blue, two weights, three zeros
class LaserImage final : public Core::ReferenceCounted {
public:
    static constexpr std::uint32_t DefaultScanRate = 30000;
    static constexpr std::uint8_t FullWeight = 255;

    /// x and y run from 0 to 1 across the scan field. Black is a move with the beam off.
    struct RawVertex {
        float x = 0;
        float y = 0;
        std::uint8_t Red = 0;
        std::uint8_t Green = 0;
        std::uint8_t Blue = 0;
    };

    struct Point {
        float x = 0;
        float y = 0;
        std::uint8_t Red = 0;
        std::uint8_t Green = 0;
        std::uint8_t Blue = 0;
        std::array<std::uint8_t, 2> Weights{FullWeight, FullWeight};
        std::array<std::uint8_t, 3> Padding{};

        bool IsLit() const { return Red != 0 || Green != 0 || Blue != 0; }
        bool operator==(const Point&) const = default;
    };

    /// An image with room for `capacity` points, and none yet.
    static Ref<LaserImage> Create(std::size_t capacity);

    /// Null when the blob is cut or malformed.
    static Ref<LaserImage> Deserialize(std::span<const std::uint8_t> blob);

    LaserImage(const Uuid& id, std::size_t capacity);

    /// Appends the blob.
    bool Serialize(Buffer& buffer) const;

    const Uuid& GetId() const { return m_id; }

    /// Points a second. A rate of 0 reads as the default.
    std::uint32_t GetScanRate() const;
    void SetScanRate(std::uint32_t scanRate) { m_scanRate = scanRate; }

    /// Takes as many vertices as there is room for.
    void SetPoints(std::span<const RawVertex> vertices);

    /// A copy of the points. The second form reuses the caller's room, for a reader that comes every frame.
    std::vector<Point> GetPoints() const;
    void GetPoints(std::vector<Point>& points) const;

private:
    const Uuid m_id;
    const std::size_t m_capacity;
    std::atomic<std::uint32_t> m_scanRate = DefaultScanRate;

    mutable std::mutex m_lock;
    std::vector<Point> m_points;
};

} // namespace Communication::Base
