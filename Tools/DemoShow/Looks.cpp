/*
 * Turns four looks into snapshots by sampling them. For each frame RecordLooks makes a new Cue and
 * a Programmer for that moment, runs the look's method, and records what the cue then holds. A
 * look is a function of m_time alone: its helpers aim fixtures and set faders through the cue, and
 * nothing carries over from one frame to the next. Time enters the waves in whole turns per look,
 * so the end runs into the start without a jump; a new term has to keep to that.
 */
#include "Tools/DemoShow/Looks.h"

#include "Communication/Base/LaserImage.h"
#include "Core/Imaging/Image.h"
#include "Tools/DemoShow/Cue.h"
#include "Tools/DemoShow/Stage.h"
#include "Tools/Fixtures/Channels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tools::DemoShow {

namespace {

using namespace Fixtures;
namespace Spot = MovingSpot;

// Divided by the interval below, this gives 120 frames, at 0, 100 and so on to 11900. There is
// none at 12000, which would repeat the first.
constexpr std::uint32_t LookDuration = 12000;
constexpr std::uint32_t FrameInterval = 100;

constexpr Tint White{1, 1, 1};
constexpr Tint Ice{0.45f, 0.85f, 1};
constexpr Tint Lagoon{0, 0.85f, 0.8f};
constexpr Tint Blue{0, 0.12f, 1};
constexpr Tint Violet{0.45f, 0, 1};
constexpr Tint Magenta{1, 0.05f, 0.75f};
constexpr Tint Red{1, 0.03f, 0};
constexpr Tint Amber{1, 0.5f, 0.05f};
constexpr Tint Gold{1, 0.8f, 0.4f};

// The slots of the spots' wheels.
enum GoboSlots { Rays = 1, Cone, Spiral, Orbits, Bars };
// SlotLevel gets the bare number, so the order has to match the wheel: Foliage is slot 3.
enum BreakupSlots { Dots = 1, Shards, Foliage };
enum PrismSlots { ThreeFacets = 1, EightFacets, FiveInALine };

/// From -1 to 1 and back, once as `turns` grows by one.
float Swing(float turns) {
    // Swing(0.25) is 1, Swing(0.5) is 0 and Swing(0.75) is -1. Adding a whole number changes
    // nothing, which is what makes the looks loop.
    return std::sin(2 * std::numbers::pi_v<float> * turns);
}

/// The same from 0 to 1.
float Swell(float turns) {
    // Swell(0) is 0.5, not 0; the top is at 0.25 and the bottom at 0.75.
    return 0.5f + 0.5f * Swing(turns);
}

// Blends each component in a straight line: halfway from Red to Amber is (1, 0.265, 0.025). The
// share is not clamped.
Tint Mix(const Tint& from, const Tint& to, float share) {
    return from + share * (to - from);
}

/// Programs one moment of a look. Its time runs from 0 to 1, where the look starts again.
class Programmer {
public:
    Programmer(const Rig& rig, Cue& cue, float time) : m_rig(rig), m_cue(cue), m_time(time) {}

    /// Slow fans of turning gobos in the colours of a polar night.
    void Aurora() {
        Each(m_rig.BackSpots, [&](LightingFixture& spot, float place) {
            // The fan breathes: the outermost beams land between 4.5 and 9.5 m from the middle.
            // The term with the absolute place lets the outer pairs run ahead of the inner ones,
            // alike on both sides.
            const Vector3f target(place * (7 + 2.5f * Swing(m_time)), 0,
                                  -1 + 3 * Swing(m_time + 0.35f * std::abs(place)));
            Light(spot, target, Mix(Lagoon, Ice, std::abs(place)), 0.22f)
                .Set(Spot::GoboWheel, SlotLevel(Cone))
                .Set(Spot::GoboRotation, SpinLevels::Forward + 6);
        });
        Each(m_rig.FloorSpots, [&](LightingFixture& spot, float place) {
            // Aimed relative to the spot itself, so each beam sways about its own lamp, and the
            // outer ones sway furthest.
            Light(spot, spot.GetPosition() + Vector3f(place * 5 * Swing(m_time + 0.2f), 10, 4), Magenta, 0.02f);
        });
        FlareRing(2.5f + 1.5f * Swing(m_time), White, 0.2f, Rays);
        Wash(Blue, Violet, 0.55f);
        Uplight(Blue, Violet);
        Wall([&](float x, float y) {
            // The height of the bright band at this x. The two waves add up to at most 0.35, so it
            // stays between 0.15 and 0.85 and never leaves the wall.
            const float curtain = 0.5f + 0.25f * Swing(1.2f * x + m_time) + 0.1f * Swing(2.7f * x - 2 * m_time);
            // A bell curve around the band: full colour on it, about 0.42 of the way at a distance
            // of 0.25, and dim blue far off.
            return Mix(0.3f * Blue, Mix(Lagoon, Violet, y), std::exp(-14 * (y - curtain) * (y - curtain)));
        });
        Face(0.55f);
    }

    /// Warm prisms over the band, with the ring flown in.
    void Sunburst() {
        Each(m_rig.BackSpots, [&](LightingFixture& spot, float place) {
            // The prisms of the left and right halves turn against each other.
            Light(spot, {place * 7.5f, 0, -3.5f + 2 * Swing(m_time + 0.5f * place)}, Gold, 0)
                .Set(Spot::Prism, SlotLevel(FiveInALine))
                .Set(Spot::PrismRotation, (place < 0 ? SpinLevels::Forward : SpinLevels::Backward) + 8);
        });
        Each(m_rig.FloorSpots, [&](LightingFixture& spot, float place) {
            Light(spot, {place * (14 + 4 * Swing(m_time)), 11, -4}, Mix(Amber, Red, Swell(m_time + place)), 0.2f)
                .Set(Spot::GoboWheel, SlotLevel(Rays));
        });
        FlareRing(1 + 2 * Swell(m_time), Amber, 0.35f, Spiral);
        // Fader 1 is the hoist's "Down", the second name that the rig gives it. It moves between
        // 0.3 and 0.9.
        m_cue.Of(*m_rig.Hoist).Fade(1, 0.3f + 0.6f * Swell(m_time));
        Wash(Red, Amber, 0.25f);
        Uplight(Red, Amber);
        Wall([&](float x, float y) {
            // The wall is 8 m by 5 m, so x is stretched by 8 / 5 = 1.6 to make the rings round.
            // Their centre is a quarter of the way up.
            const float distance = std::hypot(1.6f * (x - 0.5f), y - 0.25f);
            // Subtracting time makes the rings run outwards, three per look. The lower limit of
            // 0.1 keeps the corners from going black.
            return std::max(1 - distance, 0.1f) * Mix(Red, Gold, Swell(2 * distance - 3 * m_time) * (1 - distance));
        });
        Face(0.7f);
    }

    /// A ballad: framed light on the band, leaves on the floor, the moon and the fountains.
    void Moonlight() {
        Each(m_rig.BackSpots, [&](LightingFixture& spot, float place) {
            Light(spot, {place * 6.5f, 0, -2.5f + Swing(m_time + place)}, Ice, 0.55f)
                .Set(Spot::BreakupWheel, SlotLevel(Foliage))
                .Fade(Spot::Dimmer, 0.8f);
        });
        // One mark for each ring spot, by index, so this list must be as long as RingSpots. The
        // singer gets the two in the middle.
        const Vector3f marks[] = {Marks::Keys, Marks::Guitar, Marks::Singer, Marks::Singer, Marks::Bass, Marks::Vocals};
        for (std::size_t index = 0; index < m_rig.RingSpots.size(); ++index) {
            Faders spot = Light(*m_rig.RingSpots[index], marks[index], White, 0.4f).Fade(Spot::Dimmer, 0.6f);
            // Pushes all four blades in by the same amount, which cuts the round beam to a frame.
            for (const std::size_t blade : {Spot::Blade1, Spot::Blade2, Spot::Blade3, Spot::Blade4})
                spot.Fade(blade, 0.22f);
        }
        Wash(Blue, Blue, 0.5f);
        for (Fixture* jet : m_rig.Jets) {
            // Fader 0 is the jet's "Pump". It stays between 0.7 and 1, so the column never
            // collapses, and swells twice in a look.
            m_cue.Of(*jet).Fade(0, 0.7f + 0.3f * Swell(2 * m_time));
            const bool isLeft = jet->GetPosition().x < 0;
            // The two ends of the front truss, after the three washes of the left side truss and
            // before those of the right. They are borrowed from the general wash, so this has to
            // follow Wash, and the numbers depend on the order in which the rig hangs the row.
            LightingFixture& wash = isLeft ? *m_rig.Washes[3] : *m_rig.Washes[8];
            // Aimed at the middle of the column, so that all of it catches the light.
            m_cue.Aim(wash, jet->GetPosition() + Vector3f(0, 2, 0))
                .Fade(MovingWash::Dimmer, 1)
                .Rgb(MovingWash::Red, Ice)
                .Fade(MovingWash::Zoom, 0.4f);
        }
        m_cue.Of(*m_rig.Projector).Fade(Projector::Dimmer, 1);
        // The projector listens to this stream name. The picture is painted anew for each frame,
        // which is what turns the moon.
        m_cue.Show(Snapshot::MediaStreamRecord::Create(MoonStreamName, PaintMoon().Get(), nullptr));
        Uplight(0.4f * Blue, 0.4f * Lagoon);
        Wall([&](float x, float y) {
            // Ripples that fade with height: the level reaches 0.55 at the bottom edge but stays
            // at 0.15 at the top.
            return (0.15f + 0.4f * (1 - y) * Swell(3 * y + 0.3f * Swing(x) + m_time)) * Blue;
        });
        Face(0.35f);
    }

    /// The finale: crossing beams, strobes and the laser.
    void Storm() {
        Each(m_rig.BackSpots, [&](LightingFixture& spot, float place) {
            // The swing scales the whole fan, so all beams meet in the middle whenever it passes
            // through zero and then change sides.
            Light(spot, {place * 9 * Swing(2 * m_time + 0.6f), 0, -2}, Mix(Violet, Ice, Swell(4 * m_time + place)), 0)
                .Set(Spot::GoboWheel, SlotLevel(Bars))
                .Set(Spot::Prism, SlotLevel(ThreeFacets));
        });
        Each(m_rig.FloorSpots, [&](LightingFixture& spot, float place) {
            // The minus sign sends the floor beams across the stage, against the side they stand
            // on.
            Light(spot, {-place * 10 * Swing(2 * m_time + 0.3f), 11, -5}, Ice, 0);
        });
        FlareRing(4 + 3 * Swing(3 * m_time), Red, 0.1f, Orbits);
        // True only near the top of the wave, around 0.375 and 0.875 of the look, for about nine
        // frames each. In the other frames the cue does not touch the strobes.
        if (Swing(2 * m_time + 0.5f) > 0.9f) {
            for (LightingFixture* strobe : m_rig.Strobes)
                m_cue.Of(*strobe)
                    .Fade(Strobe::Dimmer, 0.6f)
                    .Set(Strobe::Effect, Strobe::Regular)
                    .Fade(Strobe::Rate, 0.1f);
        }
        m_cue.Of(*m_rig.Laser).Fade(Laser::Dimmer, 1);
        m_cue.Show(Snapshot::MediaStreamRecord::Create(LaserStreamName, nullptr, ScanFan().Get()));
        Wash(Violet, Blue, 0.3f);
        Uplight(Red, Violet);
        Wall([&](float x, float y) {
            // The fourth power narrows the bands: a swell of 0.5 leaves only 0.0625. The distance
            // from the middle bends them into a V, which climbs six times in a look.
            return std::pow(Swell(3 * std::abs(x - 0.5f) + y - 6 * m_time), 4.0f) * Mix(Red, Violet, y);
        });
        Face(0.4f);
    }

    // Also takes 0, which RecordLooks uses to switch the front lights off after a look has set
    // them.
    void Face(float level) {
        for (LightingFixture* light : m_rig.FrontLights)
            m_cue.Of(*light).Fade(0, level);
    }

private:
    /// Gives `program` each fixture with its place in the row, from -1 to 1.
    template <typename Program>
    static void Each(const Rig::Row& row, Program program) {
        // Place follows the index and not the position: the second of eight gets 2 / 7 - 1, about
        // -0.71. A row of one would divide zero by zero, so a row needs at least two fixtures; an
        // empty one is skipped.
        for (std::size_t index = 0; index < row.size(); ++index)
            program(*row[index], 2 * static_cast<float>(index) / static_cast<float>(row.size() - 1) - 1);
    }

    // Returns the faders, so that a look can add wheels or replace the full dimmer set here.
    Faders Light(LightingFixture& spot, const Vector3f& target, const Tint& tint, float zoom) {
        return m_cue.Aim(spot, target).Fade(Spot::Dimmer, 1).Cmy(Spot::Cyan, tint).Fade(Spot::Zoom, zoom);
    }

    /// The ring's beams meet the floor `reach` metres outside it.
    void FlareRing(float reach, const Tint& tint, float zoom, GoboSlots gobo) {
        for (LightingFixture* spot : m_rig.RingSpots) {
            // The target is given in the spot's own axes and turned into the scene by its
            // placement: 8 m down and `reach` along z, out of the ring. The lamps hang at 8.6 -
            // 0.62 = 7.98 m, so 8 m down is the stage floor.
            Light(*spot, Vector3f(0, -8, reach) * spot->Transformation.Get(), tint, zoom)
                .Set(Spot::GoboWheel, SlotLevel(gobo))
                .Set(Spot::GoboRotation, SpinLevels::Backward + 8);
        }
    }

    void Wash(const Tint& middle, const Tint& edge, float level) {
        Each(m_rig.Washes, [&](LightingFixture& wash, float place) {
            m_cue.Aim(wash, {place * 5, 0, -5})
                .Fade(MovingWash::Dimmer, level)
                .Rgb(MovingWash::Red, Mix(middle, edge, std::abs(place)))
                .Fade(MovingWash::Zoom, 0.6f);
        });
    }

    /// Two colours roll along the bars under the back drape.
    void Uplight(const Tint& first, const Tint& second) {
        Each(m_rig.Bars, [&](LightingFixture& bar, float place) {
            Faders faders = m_cue.Of(bar).Fade(LedBar::Dimmer, 1);
            for (std::size_t cell = 0; cell < LedBar::StandardCellCount; ++cell) {
                // Each cell is 0.03 of a turn ahead of the one before, which lets the colours
                // travel along the bar.
                const float roll = Swell(place + 0.03f * static_cast<float>(cell) + m_time);
                faders.Rgb(LedBar::Red + cell * LedBar::ChannelsPerCell, Mix(first, second, roll));
            }
        });
    }

    /// `paint` takes a point of the wall, from 0 to 1 to the right and upwards.
    template <typename Paint>
    void Wall(Paint paint) {
        Faders faders = m_cue.Of(*m_rig.Wall);
        for (int cell = 0; cell < WallColumns * WallRows; ++cell) {
            // Samples the middle of the cell. Cells are counted by rows from the top, so cell 17
            // is column 1 of row 1: x is 1.5 / 16 = 0.094, y is 0.15, and `paint` gets 0.85 for
            // the height.
            const float x = (static_cast<float>(cell % WallColumns) + 0.5f) / WallColumns;
            const float y = (static_cast<float>(cell / WallColumns) + 0.5f) / WallRows;
            faders.Rgb(3 * static_cast<std::size_t>(cell), paint(x, 1 - y));
        }
    }

    /// A mottled disc that just covers the moon, and turns once.
    Ref<Image> PaintMoon() const {
        constexpr int Width = 128;
        constexpr int Height = 72;
        constexpr float Radius = 18;
        const Ref<Image> picture = Image::Create(Width, Height, false);
        for (int pixel = 0; pixel < Width * Height; ++pixel) {
            // From here on, x and y are measured in radii from the middle of the picture, so the
            // disc ends where their hypotenuse is 1.
            const float x = static_cast<float>(pixel % Width - Width / 2) / Radius;
            const float y = static_cast<float>(pixel / Width - Height / 2) / Radius;
            const float seas =
                0.8f + 0.2f * Swing(0.8f * x + m_time + 0.3f * Swing(y)) * Swing(0.7f * y + 0.2f * Swing(x));
            // The product is the distance inside the edge in pixels, cut off at 1, so the rim
            // fades over one pixel: half a pixel inside gives half the level. Outside the disc it
            // is 0. The seas lie between 0.6 and 1, so the level fits a byte.
            const float level = seas * std::clamp(Radius * (1 - std::hypot(x, y)), 0.0f, 1.0f);
            const auto bytes = picture->Pixels().subspan(pixel * Image::BytesPerPixel, Image::BytesPerPixel);
            std::ranges::fill(bytes, static_cast<std::uint8_t>(255 * level));
            // The fill above also wrote the level here; the last byte has to be full in dark
            // pixels too.
            bytes.back() = 255;
        }
        return picture;
    }

    /// A waving row of single green beams.
    Ref<Communication::Base::LaserImage> ScanFan() const {
        using Communication::Base::LaserImage;
        constexpr int BeamCount = 15;
        constexpr std::size_t Dwell = 4;
        std::vector<LaserImage::RawVertex> points;
        for (int beam = 0; beam < BeamCount; ++beam) {
            const float x = static_cast<float>(beam) / (BeamCount - 1);
            const float y = 0.5f + 0.12f * Swing(x + 4 * m_time);
            points.push_back({x, y});
            // The beam stands still for four points, which makes it bright. The points before and
            // after it are given no colour, so that no line is drawn on the way to the next beam.
            // That makes 15 * 6 = 90 points.
            points.insert(points.end(), Dwell, {x, y, 0, 255, 40});
            points.push_back({x, y});
        }
        const Ref<LaserImage> image = LaserImage::Create(points.size());
        image->SetPoints(points);
        return image;
    }

    const Rig& m_rig;
    Cue& m_cue;
    const float m_time;
};

// The name becomes the snapshot's name, and with it the name of the thumbnail file.
struct Look {
    const char* Name;
    void (Programmer::*Program)();
};

constexpr Look Looks[] = {
    {"Aurora", &Programmer::Aurora},
    {"Sunburst", &Programmer::Sunburst},
    {"Moonlight", &Programmer::Moonlight},
    {"Storm", &Programmer::Storm},
};

} // namespace

void RecordLooks(Project& project, const Rig& rig) {
    for (const Look& look : Looks) {
        auto snapshot = Snapshot::Create(&project);
        snapshot->Name.Store(look.Name);
        snapshot->Duration = LookDuration;
        for (std::uint32_t time = 0; time < LookDuration; time += FrameInterval) {
            // A new cue for each frame, so a fixture that a look leaves alone at this moment keeps
            // nothing from the last one.
            Cue cue(project);
            (Programmer(rig, cue, static_cast<float>(time) / LookDuration).*look.Program)();
            snapshot->AddFrame(cue.Record(rig, time));
        }
        project.Snapshots.AddWithoutUndo(std::move(snapshot));
    }

    // Aurora lights the faces itself, so Face(0) has to come after it. The cue is stored in the
    // project here and not recorded as a frame.
    Cue stored(project);
    Programmer programmer(rig, stored, 0);
    programmer.Aurora();
    programmer.Face(0);
    stored.Store();
}

} // namespace Tools::DemoShow
