/*
 * Hangs and patches the rig and returns pointers to what the looks drive. RigBuilder creates each
 * object, gives it to the Workshop to place, and keeps a plain pointer in the matching row of
 * m_rig. The universe, channel and address members form a running position: BeginUniverse resets
 * it, and Patch uses it and moves it on. The order of the steps therefore decides both the patch
 * and the order of the rows, on which the looks depend.
 */
#include "Tools/DemoShow/Rig.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Tools/DemoShow/Stage.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "Tools/Fixtures/ModeBuilder.h"

namespace Tools::DemoShow {

namespace {

using namespace Fixtures;

// The centre lines of the trusses.
constexpr float Trim = 9.5f;
// The grid is a rectangle of 16 m by 8 m. Its middle is at z = -5.5, where the ring hangs, 0.9 m
// below the trusses.
constexpr float GridSide = 8;
constexpr float GridFront = -1.5f;
constexpr float GridBack = -9.5f;
constexpr float HouseTruss = 7;
constexpr Vector3f RingCenter{0, 8.6f, -5.5f};
constexpr float RingRadius = 2.6f;

/// From the centre line of a truss down to a moving light's base, and to the middle of a fixture on a hook.
constexpr float ClampDrop = 0.62f;
constexpr float HookDrop = 0.55f;

// Half a turn about z, for hanging fixtures that stand on the floor instead. The z axis keeps its
// direction.
const Matrix4f Upright = Matrix4f::RotationZ(Core::Types::ToRadians(180.f));

class RigBuilder {
public:
    explicit RigBuilder(Workshop& workshop) : m_shop(workshop), m_project(workshop.GetProject()) {}

    // The ring comes before the spots, because its spots are tied to the hoist. The washes
    // continue the universe that HangSpots opened last, and PlaceEffects the one from
    // LayBarsAndStrobes. The wall opens its own and so comes last.
    Rig Build() {
        m_shop.BeginLayer("Truss", {200, 200, 220});
        HangGrid();
        HangRing();
        m_shop.BeginLayer("Lighting", {255, 230, 120});
        HangFrontLights();
        HangSpots();
        HangWashes();
        LayBarsAndStrobes();
        m_shop.BeginLayer("Effects", {240, 130, 200});
        PlaceEffects();
        BuildWall();
        return m_rig;
    }

private:
    void HangGrid() {
        // Five sections of 3 m reach from -7.5 to 7.5. On the grid, the half metre arms of the
        // corners close the gap to 8; the house truss has no corners.
        for (const float x : {-6.f, -3.f, 0.f, 3.f, 6.f}) {
            for (const float z : {GridBack, GridFront, HouseTruss})
                m_shop.Place(CreateSection(3), At({x, Trim, z}));
        }
        for (const float x : {-GridSide, GridSide}) {
            // Two sections of 3.5 m cover z from -9 to -2, which again leaves half a metre for a
            // corner at each end.
            for (const float z : {-7.25f, -3.75f})
                m_shop.Place(CreateSection(3.5f), At({x, Trim, z}, 90));
        }
        m_shop.Place(CreateCorner(), At({-GridSide, Trim, GridFront}));
        m_shop.Place(CreateCorner(), At({GridSide, Trim, GridFront}, 90));
        m_shop.Place(CreateCorner(), At({GridSide, Trim, GridBack}, 180));
        m_shop.Place(CreateCorner(), At({-GridSide, Trim, GridBack}, 270));
    }

    void HangRing() {
        auto hoist = std::make_unique<MotionFixture>(&m_project);
        hoist->Name.Store("Ring hoist");
        hoist->YRange.Store(-2);
        // The order of the names is the order of the faders; Sunburst drives number 1, "Down".
        AddFaders(*hoist, {"Sideways", "Down", "Forward"});
        // Placed but not yet patched, since there is no universe at this point. PlaceEffects does
        // that.
        m_rig.Hoist = &m_shop.Place(std::move(hoist), At(RingCenter));
        for (const float turn : {0.f, 90.f, 180.f, 270.f}) {
            auto arc = CreateSection(0);
            arc->CircleAngle.Store(90);
            arc->CircleDiameter.Store(2 * RingRadius + arc->GetCircleDiameterOffset());
            // Ties the arc to the hoist, so that it travels with it. HangSpots does the same for
            // the ring's spots.
            m_shop.Place(std::move(arc), At(RingCenter, turn)).MotionFixture.Set(m_rig.Hoist, WithoutUndo);
        }
    }

    /// Each member of the band is lit from the left and from the right.
    void HangFrontLights() {
        constexpr std::int32_t NarrowLens = 1;
        BeginUniverse("Front", 1);
        float x = -6.6f;
        // The first pass hangs one light per mark, and the second repeats the marks further to the
        // right. With six marks, x runs from -6.6 to -0.6 and then from 0.6 to 6.6.
        for (int side = 0; side < 2; ++side) {
            for (const Vector3f& mark : Marks::All) {
                auto profile = CreateProfile(&m_project);
                profile->LightSources.GetAt(0)->ActiveOptics.Set(NarrowLens, WithoutUndo);
                profile->EditInstanceValues([](auto& values) { values.Focus = 0.6f; });
                // Aimed 1.2 m above the mark, at the body and not at the feet.
                const Matrix4f placement = Towards({x, Trim - HookDrop, HouseTruss}, mark + Vector3f(0, 1.2f, 0));
                m_rig.FrontLights.push_back(Hang(std::move(profile), placement));
                x += 1.2f;
            }
        }
    }

    void HangSpots() {
        BeginUniverse("Spots", 101);
        for (const float x : {-7.f, -5.f, -3.f, -1.f, 1.f, 3.f, 5.f, 7.f})
            m_rig.BackSpots.push_back(Hang(CreateMovingSpot(&m_project), At({x, Trim - ClampDrop, GridBack})));
        // Turned over first and moved afterwards. The other way round, the half turn would also
        // swing the position about the origin.
        for (const float x : {-8.4f, -6.8f, -5.2f, -2.4f, 2.4f, 5.2f, 6.8f, 8.4f})
            m_rig.FloorSpots.push_back(Hang(CreateMovingSpot(&m_project), Upright * At({x, 0.45f, -9.2f})));

        BeginUniverse("Overhead", 201);
        for (const float turn : {-150.f, -90.f, -30.f, 30.f, 90.f, 150.f}) {
            // The offset comes first, so the turn carries the spot around the ring and leaves its
            // z axis pointing outwards. FlareRing aims along that axis.
            const Matrix4f placement = Matrix4f::Translation(0, -ClampDrop, RingRadius) * At(RingCenter, turn);
            m_rig.RingSpots.push_back(Hang(CreateMovingSpot(&m_project), placement));
            m_rig.RingSpots.back()->MotionFixture.Set(m_rig.Hoist, WithoutUndo);
        }
    }

    void HangWashes() {
        // Called along the left truss from the back, across the front, and down the right truss to
        // the back. The row is thus its own mirror image, and Moonlight can take numbers 3 and 8
        // as a pair, at x = -6.5 and 6.5.
        const auto hang = [&](float x, float z, float turn) {
            m_rig.Washes.push_back(Hang(CreateMovingWash(&m_project), At({x, Trim - 0.5f, z}, turn)));
        };
        for (const float z : {-7.5f, -5.5f, -3.5f})
            hang(-GridSide, z, 90);
        for (const float x : {-6.5f, -4.f, -1.5f, 1.5f, 4.f, 6.5f})
            hang(x, GridFront, 180);
        for (const float z : {-3.5f, -5.5f, -7.5f})
            hang(GridSide, z, -90);
    }

    void LayBarsAndStrobes() {
        BeginUniverse("Effects", 301);
        // The bars lie on the floor and shine up at the back drape, which hangs at z = -12.4.
        for (const float x : {-9.5f, -7.5f, -5.5f, 5.5f, 7.5f, 9.5f})
            m_rig.Bars.push_back(Hang(CreateLedBar(&m_project), Towards({x, 0.12f, -11.5f}, {x, 6, -12.4f})));
        for (const float x : {-6.f, -2.f, 2.f, 6.f})
            m_rig.Strobes.push_back(Hang(CreateStrobe(&m_project), Towards({x, Trim - 0.4f, GridBack}, {x, 0, -2})));
    }

    void PlaceEffects() {
        auto projector = CreateProjector(&m_project);
        // The looks record their pictures under this name; the projector shows the moon only while
        // both agree.
        projector->VideoStream.Store({.StreamName = MoonStreamName});
        projector->DisplayTestCard.Store(false);
        m_rig.Projector = Hang(std::move(projector), Towards({5.3f, Trim - HookDrop, GridFront}, MoonCenter));

        auto laser = CreateLaser(&m_project);
        laser->VideoStream.Store({.StreamName = LaserStreamName});
        laser->DisplayTestCard.Store(false);
        // Over the heads of the band and out into the hall.
        m_rig.Laser = Hang(std::move(laser), Towards({0, 7.9f, -10.4f}, {0, 3.5f, 14}));

        for (const float x : {-Fountain.x, Fountain.x}) {
            auto jet = std::make_unique<WaterJetFixture>(&m_project);
            jet->Name.Store("Fountain");
            jet->Diameter.Store(0.09f);
            // Moonlight drives fader 0, so "Pump" has to stay first.
            AddFaders(*jet, {"Pump", "Throttle"});
            m_rig.Jets.push_back(Hang(std::move(jet), At({x, 0.05f, Fountain.z})));
        }
        // The hoist was placed before the first universe was opened, so it gets its channel and
        // addresses here, after the fountains.
        Patch(*m_rig.Hoist);
    }

    /// Eight by five tiles of a metre, which show one picture.
    void BuildWall() {
        using Model::Wizards::Panel;
        constexpr Vector3f Corner{-4, 2.6f, -10.6f};
        constexpr int Width = 8;
        constexpr int Height = 5;

        // The first channel number goes unused, because nothing in this universe passes through
        // Patch.
        BeginUniverse("LED wall", 0);
        auto generator = TextureGenerator::Create(&m_project);
        generator->MatrixColumns.Store(WallColumns);
        generator->MatrixRows.Store(WallRows);
        m_rig.Wall = &m_project.TextureGenerators.AddWithoutUndo(std::move(generator));
        // Three channels for each of the 16 * 10 cells take 480 addresses from 0, so the wall
        // needs nearly a whole universe.
        m_rig.Wall->Patch.Set({m_universe, 0}, WithoutUndo);
        Material& picture = m_shop.MixMaterial("LED wall", {255, 255, 255});
        picture.TextureGenerator.Set(m_rig.Wall, WithoutUndo);

        // Stretches one picture over the whole wall, 8 m by 5 m from its lower left corner.
        const Matrix4f mapping = Matrix4f::Scaling(Width, Height, 1) * At(Corner);
        for (int tile = 0; tile < Width * Height; ++tile) {
            // Tiles are placed by their middles: tile 10 is column 2 of row 1, at (2.5, 1.5) from
            // the corner.
            const Vector3f offset(static_cast<float>(tile % Width) + 0.5f, static_cast<float>(tile / Width) + 0.5f, 0);
            auto& panel = m_shop.Build<Panel>(At(Corner + offset), picture, [](Panel& shaped) {
                shaped.Make.Store("Generic");
                shaped.Name.Store("LED Tile");
                shaped.Width.Store(1);
                shaped.Height.Store(1);
                shaped.Intensity.Store(0.025f);
            });
            // The tiles share one material. The tile's own placement together with the common
            // mapping picks out its part of the picture.
            panel.Front->Material.SetMapping(panel.Transformation.Get(), mapping, WithoutUndo);
        }
    }

    std::unique_ptr<Truss> CreateSection(float length) {
        auto truss = Truss::Create(&m_project);
        truss->Make.Store("Generic");
        truss->Name.Store("Box 34");
        truss->Type.Store(TrussTypes::RectangularSection);
        truss->SectionLength.Store(length);
        truss->Weight.Store(20);
        return truss;
    }

    // Starts as a section without length, so that it shares the make and the weight, and then
    // becomes a corner with two arms of half a metre.
    std::unique_ptr<Truss> CreateCorner() {
        auto corner = CreateSection(0);
        corner->Type.Store(TrussTypes::Rectangular2Way);
        corner->CornerNorthLength.Store(0.5f);
        corner->CornerEastLength.Store(0.5f);
        return corner;
    }

    /// Gives a fixture that is no light a mode of one channel for each of its generic controls.
    static void AddFaders(Fixture& fixture, std::initializer_list<const char*> names) {
        ModeBuilder mode("Standard");
        std::size_t channel = 0;
        for (const char* name : names)
            mode.Generic(channel++, name);
        // Patch reads the channel count from the first controller, so this must be done before the
        // fixture is patched.
        fixture.AddController({mode.Finish({})});
    }

    /// What is hung next goes into a new universe, and is numbered from `firstChannel`.
    void BeginUniverse(const String& name, std::uint16_t firstChannel) {
        auto universe = std::make_unique<Universe>(&m_project);
        universe->Name.Store(name);
        // Counted before the new universe is added, so the first in an empty project gets 1.
        universe->PatchBase.Store(static_cast<std::int32_t>(m_project.Universes.GetCount()) + 1);
        m_universe = &m_project.Universes.AddWithoutUndo(std::move(universe));
        m_channel = firstChannel;
        m_address = 0;
    }

    // Needs an open universe and a fixture with a controller. Fixtures lie end to end: with 30
    // channels each, they start at 0, 30 and 60. Channel numbers go up by one per fixture,
    // whatever its size.
    void Patch(Fixture& fixture) {
        fixture.Channel.Set(m_channel, WithoutUndo);
        fixture.Patch(m_channel++, m_universe, m_address, WithoutUndo);
        m_address += fixture.Controllers.GetAt(0)->GetChannelCount();
        // Checked after adding, so an exactly full universe passes.
        assert(m_address <= Universe::ChannelCount);
    }

    template <typename Class>
    Class* Hang(std::unique_ptr<Class> fixture, const Matrix4f& placement) {
        // Ownership moves on to the Workshop; the pointer returned is for the rows of the Rig,
        // which own nothing.
        Class& hung = m_shop.Place(std::move(fixture), placement);
        Patch(hung);
        return &hung;
    }

    Workshop& m_shop;
    Project& m_project;
    Rig m_rig;
    Universe* m_universe = nullptr;
    std::uint16_t m_channel = 0;
    std::uint16_t m_address = 0;
};

} // namespace

Rig HangRig(Workshop& workshop) {
    return RigBuilder(workshop).Build();
}

} // namespace Tools::DemoShow
