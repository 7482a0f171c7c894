/*
 * Draws gobo images as cut-outs and makes Gobo objects from them and from prisms. GoboDesigns
 * gives each code a name, a type and a drawing function. CreateGobo looks up its row and asks
 * GetGoboImage for the picture, which is drawn on a fresh Stencil at the first request and then
 * kept in a map behind a mutex. Shapes other than circles and polygons are functions of a point,
 * negative where light passes, in coordinates that put the rim near radius 1.
 */
#include "Tools/Fixtures/Gobos.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Tools/Fixtures/Stencil.h"

#include <cassert>
#include <map>
#include <mutex>
#include <random>

namespace Tools::Fixtures {

using namespace Model::Base;
using namespace Vocabulary;

namespace {

using Core::Types::HalfPi;
using Core::Types::Pi;
using Core::Types::TwoPi;
using Point = Stencil::Point;

// Gobo and image identifiers both derive from the same code, so the two namespaces must differ to
// keep a gobo and its image apart.
constexpr Uuid GoboNamespace = Uuid::FromLiteral("c25a8e13-7f40-4d9b-a6e2-0b91d43f785c");
constexpr Uuid GoboImageNamespace = Uuid::FromLiteral("48f09b6d-c1a7-4e25-93b8-6ad25e07c1f3");

// In radians, about 137.5 degrees. Successive seeds turned by it do not line up into spokes.
constexpr float GoldenAngle = 2.3999632f;

/// The same numbers on every machine, which the standard's distributions do not promise.
class Scatter {
public:
    // Excludes `high`, since the largest fraction is 4095/4096.
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(m_engine() % 4096) / 4096; }

private:
    // The fixed seed restarts the sequence for each Scatter, so a drawing does not depend on which
    // others were drawn before it.
    std::minstd_rand m_engine{2024};
};

Point AtAngle(float angle, float radius = 1) {
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

/// Point `index` of `count` that cover a disc evenly.
Point GetSeed(int index, int count, float radius) {
    // The square root gives every seed the same share of the area, and the half keeps the first
    // one off the centre. With 55 seeds and radius 0.87, seed 0 lies at 0.083 and seed 54 at
    // 0.866.
    const auto place = static_cast<float>(index);
    return AtAngle(place * GoldenAngle, radius * std::sqrt((place + 0.5f) / static_cast<float>(count)));
}

/// How far an angle lies from the nearest of `count` directions that divide the circle.
float GetAngleToSpoke(float angle, float count) {
    // One of the directions is angle 0, and the result runs from 0 to Pi / count. With five
    // directions, 72 degrees apart, an angle of 50 degrees gives 22, as the nearest direction is
    // at 72.
    return std::abs(std::remainder(angle, TwoPi / count));
}

void DrawRays(Stencil& stencil) {
    for (float ray = 0; ray < 8; ++ray) {
        const float angle = ray * TwoPi / 8;
        stencil.CutPolygon({{AtAngle(angle, 0.13f), AtAngle(angle - 0.16f, 0.86f), AtAngle(angle, 0.95f),
                             AtAngle(angle + 0.16f, 0.86f)}});
        // Pi / 8 is half the step between wedges, so each dot sits midway between two of them.
        stencil.CutCircle(AtAngle(angle + Pi / 8, 0.8f), 0.045f);
    }
}

void DrawCone(Stencil& stencil) {
    for (float beam = 0; beam < 12; ++beam)
        stencil.CutCircle(AtAngle(beam * TwoPi / 12, 0.79f), 0.135f);
    // The ring is open from radius 0.385 to 0.455, which the reach of 0.5 encloses.
    stencil.Cut({}, 0.5f, [](Point point) { return std::abs(point.Length() - 0.42f) - 0.035f; });
    stencil.CutCircle({}, 0.11f);
}

void DrawSpiral(Stencil& stencil) {
    constexpr float Twist = 2.6f;
    stencil.Cut([](Point point) {
        const float radius = point.Length();
        // Subtracting Twist * radius straightens the arms into spokes. Times the radius, the angle
        // becomes a length along the circle, and the division by the hypotenuse turns that into
        // the distance square to the slanting arm.
        const float across = GetAngleToSpoke(std::atan2(point.y, point.x) - Twist * radius, 5) * radius /
                             std::hypot(1.0f, Twist * radius);
        // Runs from 0 at radius 0.08 to 1 at 0.95. The sine is zero at both, where the added 0.004
        // closes the arm to a point; the power of 1.5 moves the widest place outwards, to a radius
        // of about 0.63.
        const float along = std::clamp((radius - 0.08f) / 0.87f, 0.0f, 1.0f);
        return across + 0.004f - 0.098f * std::sin(Pi * along * std::sqrt(along));
    });
}

void DrawDots(Stencil& stencil) {
    constexpr int Count = 55;
    for (int index = 0; index < Count; ++index) {
        const Point center = GetSeed(index, Count, 0.87f);
        // Dots grow with their distance from the centre, from a radius of about 0.046 to 0.081.
        stencil.CutCircle(center, 0.042f + 0.045f * center.Length());
    }
}

void DrawOrbits(Stencil& stencil) {
    constexpr float Spacing = 0.22f;
    stencil.Cut([](Point point) {
        // Picks the nearest of four rings, at radii 0.22, 0.44, 0.66 and 0.88. Ring n has n + 1
        // arcs and is turned by n radians, so that the gaps do not line up.
        const float ring = std::clamp(std::round(point.Length() / Spacing), 1.0f, 4.0f);
        const float arcs = ring + 1;
        // The length by which the point lies beyond the end of its arc's centre line, negative
        // alongside it. Each line stops 0.11 short of the midpoint between arcs, and the
        // hypotenuse below rounds the ends.
        const float pastEnd = GetAngleToSpoke(std::atan2(point.y, point.x) - ring, arcs) * ring * Spacing -
                              (Pi / arcs * ring * Spacing - 0.11f);
        return std::hypot(point.Length() - ring * Spacing, std::max(pastEnd, 0.0f)) - 0.048f;
    });
}

/// The part of a convex polygon that is nearer to `own` than to `other`.
std::vector<Point> KeepNearer(const std::vector<Point>& corners, Point own, Point other) {
    // Negative on the side of `own`, zero on the line halfway between the two. The points must
    // differ, or nothing is kept.
    const auto beyond = [&](Point point) { return Dot(point - (own + other) / 2, other - own); };
    std::vector<Point> kept;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Point start = corners[index];
        const Point end = corners[(index + 1) % corners.size()];
        if (beyond(start) < 0)
            kept.push_back(start);
        // An edge that crosses the line adds its crossing point. With -1 at the start and 3 at the
        // end, that is a quarter of the way along. The signs differ here, so the divisor is not
        // zero.
        if ((beyond(start) < 0) != (beyond(end) < 0))
            kept.push_back(start + (end - start) * (beyond(start) / (beyond(start) - beyond(end))));
    }
    return kept;
}

void DrawShards(Stencil& stencil) {
    constexpr int Count = 34;
    Scatter scatter;
    std::vector<Point> seeds;
    for (int index = 0; index < Count; ++index)
        seeds.push_back(GetSeed(index, Count, 0.98f) + AtAngle(scatter.Between(0, TwoPi), 0.11f));

    for (const Point& seed : seeds) {
        // Cutting the whole square back against every other seed leaves the region nearest to this
        // one. These regions meet edge to edge, so the cracks between them can only come from the
        // second argument of CutPolygon.
        std::vector<Point> shard{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Point& other : seeds) {
            if (&other != &seed)
                shard = KeepNearer(shard, seed, other);
        }
        stencil.CutPolygon(shard, scatter.Between(0.025f, 0.055f));
    }
}

void DrawFoliage(Stencil& stencil) {
    constexpr int Count = 90;
    Scatter scatter;
    for (int index = 0; index < Count; ++index) {
        // The draws from `scatter` happen in the order of these statements, so moving or adding
        // one changes the leaves.
        const Point center = GetSeed(index, Count, 0.93f) + AtAngle(scatter.Between(0, TwoPi), 0.04f);
        const Point along = AtAngle(scatter.Between(0, Pi));
        const float length = scatter.Between(0.065f, 0.135f);
        const float width = length * scatter.Between(0.32f, 0.5f);
        const float bend = scatter.Between(-1.6f, 1.6f);

        // A leaf is where two discs overlap.
        const float radius = (length * length + width * width) / (2 * width);
        // The point is relative to the leaf's centre. Half a leaf is `length` long and `width`
        // wide: 0.1 and 0.04 give discs of radius 0.145, their centres 0.105 to either side.
        // Subtracting bend * x * x curves the leaf, whose tip still stays within 1.03 lengths of
        // the centre.
        stencil.Cut(center, 1.2f * length, [&](Point point) {
            const float x = Dot(point, along);
            const float y = along.x * point.y - along.y * point.x - bend * x * x;
            return std::hypot(x, std::abs(y) + radius - width) - radius;
        });
    }
}

void DrawBars(Stencil& stencil) {
    // Slits 0.12 wide, centred on y = 0, 0.38 and 0.76 and their negatives; the next would lie at
    // 1.14, outside the image.
    stencil.Cut([](Point point) { return std::abs(std::remainder(point.y, 0.38f)) - 0.06f; });
}

void DrawStar(Stencil& stencil) {
    for (float tip = 0; tip < 5; ++tip) {
        const float angle = HalfPi + tip * TwoPi / 5;
        // Each tip is a four-cornered kite from the centre, and neighbours share the edge to the
        // notch at radius 0.4. The first points along +y.
        stencil.CutPolygon({{{}, AtAngle(angle - Pi / 5, 0.4f), AtAngle(angle, 1.03f), AtAngle(angle + Pi / 5, 0.4f)}},
                           0.022f);
    }
}

void DrawWindow(Stencil& stencil) {
    constexpr float HalfWidth = 0.54f;
    constexpr float Spring = 0.36f; // Where the arch begins.
    constexpr float Bar = 0.02f;
    constexpr float Pane = 2 * HalfWidth / 3;
    stencil.Cut([](Point point) {
        const Point local(point.x, point.y - Spring);
        if (local.y < 0) {
            // Bars stand at every multiple of 0.36 from the left edge and from the spring line,
            // which makes three by three panes. The maximum demands that a point be inside the
            // frame and also clear of the bars.
            const float toBar =
                std::min(std::abs(std::remainder(local.x + HalfWidth, Pane)), std::abs(std::remainder(local.y, Pane)));
            return std::max({std::abs(local.x) - HalfWidth, -local.y - 3 * Pane, Bar - toBar});
        }
        const float radius = local.Length();
        // The spokes, 45 degrees apart, begin outside the small half circle of radius 0.18. Within
        // it only the bar along the spring line counts.
        const float toSpoke = radius > Pane / 2 ? GetAngleToSpoke(std::atan2(local.y, local.x), 8) * radius : local.y;
        return Bar - std::min({HalfWidth - radius, std::abs(radius - Pane / 2), toSpoke});
    });
}

struct GoboDesign {
    Gobos Which;
    const char* Name;
    // Null for a prism, which has no picture.
    void (*Draw)(Stencil&);
    Gobo::Types Type = Gobo::Types::Pattern;
};

// Every value of Gobos needs a row, as GetDesign asserts that it finds one.
constexpr GoboDesign GoboDesigns[] = {
    {Gobos::Rays, "Rays", DrawRays},
    {Gobos::Cone, "Cone", DrawCone},
    {Gobos::Spiral, "Spiral", DrawSpiral},
    {Gobos::Dots, "Dots", DrawDots},
    {Gobos::Orbits, "Orbits", DrawOrbits},
    {Gobos::Shards, "Shards", DrawShards},
    {Gobos::Foliage, "Foliage", DrawFoliage},
    {Gobos::Bars, "Bars", DrawBars},
    {Gobos::Star, "Star", DrawStar},
    {Gobos::Window, "Window", DrawWindow},
    {Gobos::ThreeFacetPrism, "3-facet prism", nullptr, Gobo::Types::Prism3},
    {Gobos::EightFacetPrism, "8-facet prism", nullptr, Gobo::Types::Prism8},
    {Gobos::LinearPrism, "Linear prism", nullptr, Gobo::Types::LinearPrism5},
};

const GoboDesign& GetDesign(Gobos which) {
    const auto design = std::ranges::find(GoboDesigns, which, &GoboDesign::Which);
    assert(design != std::end(GoboDesigns));
    return *design;
}

} // namespace

Ref<Image> GetGoboImage(Gobos which) {
    static std::mutex mutex;
    static std::map<Gobos, Ref<Image>> images;

    // Held while drawing too, so that threads that ask for the same gobo at once get one image.
    const std::scoped_lock lock(mutex);
    Ref<Image>& image = images[which];
    if (const auto draw = GetDesign(which).Draw; draw && !image) {
        Stencil stencil;
        draw(stencil);
        image = stencil.ToImage(Uuid::CreateNameBased(GoboImageNamespace, static_cast<std::uint32_t>(which)));
    }
    return image;
}

std::unique_ptr<Gobo> CreateGobo(Project* project, Gobos which) {
    const GoboDesign& design = GetDesign(which);
    // The code goes into the identifiers as well as the visible code, such as G7 for Foliage, so
    // renumbering a gobo makes it a different one.
    const auto code = static_cast<std::uint32_t>(which);

    auto gobo = std::make_unique<Gobo>(project);
    gobo->LibraryIdentifier = Uuid::CreateNameBased(GoboNamespace, code);
    gobo->LibraryRevision = 1;
    gobo->SetIdentifier(gobo->LibraryIdentifier);
    gobo->Make.Store("Generic");
    gobo->Code.Store(Format("G{0}", code));
    gobo->Name.Store(design.Name);
    gobo->Type.Store(design.Type);
    gobo->Image.Store(ImageStoredImage::FindOrCreate(GetGoboImage(which), ImageStore::Of(project)));
    return gobo;
}

} // namespace Tools::Fixtures
