/*
 * Turns openings into a greyscale image: the cuts supply signed distances, negative inside an
 * opening, which `Cut` converts to coverage per pixel and merges by keeping the larger value, so
 * overlapping cuts can come in any order before `ToImage`.
 */
#include "Tools/Fixtures/Stencil.h"

namespace Tools::Fixtures {

using namespace Vocabulary;

void Stencil::CutCircle(Point center, float radius) {
    Cut(center, radius, [&](Point point) { return point.Length() - radius; });
}

void Stencil::CutPolygon(std::span<const Point> corners, float inset) {
    struct Side {
        Point Outwards;
        float Offset;
    };
    Point center;
    for (const Point& corner : corners)
        center += corner / static_cast<float>(corners.size());

    std::vector<Side> sides;
    float reach = 0;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Point start = corners[index] - center;
        const Point along = corners[(index + 1) % corners.size()] - corners[index];
        // With y up and counter-clockwise corners, a bottom side that runs along (1, 0) gets (0,
        // -1), which points out of the polygon.
        const Point outwards = Point(along.y, -along.x) / along.Length();
        sides.push_back({outwards, Dot(outwards, start) - inset});
        reach = std::max(reach, start.Length());
    }
    Cut(center, reach, [&](Point point) {
        float distance = -1;
        // The side that the point lies farthest beyond decides, so a point is inside only when it
        // is behind all of them.
        for (const Side& side : sides)
            distance = std::max(distance, Dot(side.Outwards, point) - side.Offset);
        return distance;
    });
}

Ref<Image> Stencil::ToImage(const Uuid& id) const {
    constexpr float HolderRadius = 0.97f;
    Ref<Image> image = Image::CreateWithId(id, Size, Size, false);
    std::uint8_t* pixel = image->Pixels().data();
    for (int row = 0; row < Size; ++row) {
        for (int column = 0; column < Size; ++column, pixel += Image::BytesPerPixel) {
            // A pixel whose centre lies on an edge has coverage 0.5, which becomes grey level 128
            // below.
            const float open =
                m_coverage[row * Size + column] * ToCoverage(Point(ToX(column), ToY(row)).Length() - HolderRadius);
            pixel[Image::Blue] = pixel[Image::Green] = pixel[Image::Red] = static_cast<std::uint8_t>(open * 255 + 0.5f);
            pixel[Image::Alpha] = 255;
        }
    }
    return image;
}

} // namespace Tools::Fixtures
