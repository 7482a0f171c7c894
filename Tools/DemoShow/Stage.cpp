/*
 * Builds the scenery in four passes: hall, set, band and sound. Each pass opens its own layer and
 * then shapes pieces through the Workshop, which takes a placement, a material and a function that
 * stores the sizes. StageBuilder holds the shared materials as references, and its private helpers
 * make the pieces that recur. The marks, the moon and the fountains have common positions that the
 * rig and the looks use too, so scenery and light move together when these change.
 */
#include "Tools/DemoShow/Stage.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Wizards/Scenery/Actor.h"
#include "Model/Wizards/Scenery/BlackBox.h"
#include "Model/Wizards/Scenery/Curtain.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Proscenium.h"
#include "Model/Wizards/Scenery/Speaker.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Model/Wizards/Scenery/Staircase.h"
#include "Model/Wizards/Shapes/Arch.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Model/Wizards/Shapes/Cylinder.h"
#include "Model/Wizards/Shapes/CylinderHull.h"
#include "Model/Wizards/Shapes/SphereHull.h"
#include "Model/Wizards/Shapes/Triangle.h"

namespace Tools::DemoShow {

namespace {

using namespace Model::Wizards;

// The stage floor is y = 0, so the floor of the hall is at minus this height.
constexpr float StageHeight = 1.2f;
// Multiplies x, and where needed the turn, to build the left and right halves in one loop.
constexpr float Sides[] = {-1, 1};

// Goes in front of At in a product, so that a piece is tipped about its own origin and then moved.
Matrix4f Tipped(float degrees) {
    return Matrix4f::RotationX(Core::Types::ToRadians(degrees));
}

/// Holds the materials that the pieces share.
class StageBuilder {
public:
    explicit StageBuilder(Workshop& workshop) : m_shop(workshop) {}

    void BuildHall() {
        m_shop.BeginLayer("Hall", {130, 130, 130});
        m_shop.Build<BlackBox>(At({0, -StageHeight, 10}), m_black, [](BlackBox& hall) {
            hall.Width.Store(30);
            hall.Height.Store(15);
            hall.Depth.Store(48);
        });
        auto& stage = m_shop.Build<Proscenium>(At({}), m_black, [](Proscenium& proscenium) {
            proscenium.StageWidth.Store(26);
            proscenium.StageDepth.Store(12.4f);
            proscenium.StageHeight.Store(13);
            proscenium.ThrustWidth.Store(21);
            proscenium.ThrustDepth.Store(0.6f);
            proscenium.ThrustHeight.Store(11);
            proscenium.ApronWidth.Store(21);
            proscenium.ApronDepth.Store(1.5f);
        });
        // The stage was built in black throughout; this replaces the material of its floor alone.
        m_shop.Cover(*stage.Floor, m_floor);
        // The solid front under the apron, as wide and as deep as the apron itself. It sits 1 cm
        // low, so its top is at -0.01 and does not coincide with the stage floor.
        AddBlock({0, -StageHeight - 0.01f, 0.75f}, {21, StageHeight, 1.5f}, m_black);

        auto haze = Smoke::Create(&m_shop.GetProject());
        haze->Width.Store(34);
        haze->Height.Store(22);
        haze->Depth.Store(24);
        haze->Density.Store(0.075f);
        haze->Variation.Store(0.8f);
        // Comes after the sizes, from which the body is built.
        haze->BuildBody();
        m_shop.Place(std::move(haze), At({0, 6, -6}));
    }

    void BuildSet() {
        m_shop.BeginLayer("Set", {120, 200, 150});
        // Drapes are 11 m high, so 5.5 is half of that.
        AddDrape(At({0, 5.5f, -12.4f}), 24, m_shop.MixMaterial("Grey silk", {120, 120, 128}, 0.35f));
        const Material& velvet = m_shop.MixMaterial("Red velvet", {110, 14, 24}, 0.1f);
        // The riser and the stairs take their height from the drummer's mark, so he stands on the
        // deck even if the mark is raised.
        AddRiser({0, 0, -7}, 2, Marks::Drums.y);
        // The riser's front edge is at -7 + 1.5 = -5.5. Half the stairs' length, 0.6, added to
        // that gives -4.9.
        m_shop.Build<Staircase>(At({0, 0, -4.9f}), m_floor, [](Staircase& stairs) {
            stairs.Height.Store(Marks::Drums.y);
            stairs.StartWidth.Store(4);
            stairs.EndWidth.Store(2.6f);
            stairs.Length.Store(1.2f);
            stairs.Sections.Store(5);
        });
        for (const float side : Sides) {
            AddDrape(At({side * 10.2f, 5.5f, -1}), 2.4f, velvet);
            // The decks span x from 2.5 to 6.5 on either side, clear of the drum riser, which ends
            // at 2. Both sides take the height of the keyboard player's mark.
            AddRiser({side * 4.5f, 0, -7}, 2, Marks::Keys.y);
            AddArch({side * 6.8f, 0, -10.6f});
            AddFountain({side * Fountain.x, 0, Fountain.z});
        }
        m_shop.Build<SphereHull>(At(MoonCenter), m_plaster, [](SphereHull& moon) {
            // Equal in all three directions, so the hull is a true ball. The projector is aimed at
            // the same centre.
            for (const auto size : {&SphereHull::Width, &SphereHull::Height, &SphereHull::Depth})
                (moon.*size).Store(MoonDiameter);
            // Once around and from pole to pole: a smaller angle would leave the ball open.
            moon.Rotation.Store(360);
            moon.HeightRotation.Store(180);
            moon.RotationSections.Store(32);
        });
        for (const auto& [center, size] :
             {std::pair{Vector3f(-7.2f, 6.9f, -11), 2.2f}, {{-5.6f, 5.8f, -10.8f}, 1.3f}}) {
            // Two sails with three equal sides, tipped by a quarter turn.
            m_shop.Build<Triangle>(Tipped(90) * At(center), m_plaster, [size](Triangle& sail) {
                for (const auto side : {&Triangle::LeftSide, &Triangle::RightSide, &Triangle::BottomSide})
                    (sail.*side).Store(size);
                sail.Extrusion.Store(0.05f);
            });
        }
    }

    void BuildBand() {
        using Arms = Actor::ArmPoses;
        using Legs = Actor::LegPoses;
        using Hair = Actor::HairStyles;
        m_shop.BeginLayer("Band", {240, 190, 120});
        // The players at the sides have turns of opposite sign, so that they face each other a
        // little.
        AddMusician(At(Marks::Singer), 1.76f, Arms::Singing, Legs::Resting, Hair::Long, {235, 230, 220});
        AddMusician(At(Marks::Guitar, 20), 1.84f, Arms::Holding, Legs::Walking, Hair::Short, {150, 40, 40});
        AddMusician(At(Marks::Bass, -20), 1.8f, Arms::Holding, Legs::Straight, Hair::Bald, {60, 90, 140});
        AddMusician(At(Marks::Drums), 1.8f, Arms::Forward, Legs::Sitting, Hair::Short, {200, 200, 200});
        AddMusician(At(Marks::Keys, 15), 1.72f, Arms::Forward, Legs::Straight, Hair::Long, {70, 120, 90});
        AddMusician(At(Marks::Vocals, -15), 1.68f, Arms::Singing, Legs::Straight, Hair::Long, {200, 150, 60});
        // The kit stands 0.9 m in front of the drummer and on his level, because it starts from
        // his mark.
        AddDrumKit(Marks::Drums + Vector3f(0, 0, 0.9f));
        // The keyboard, as a plain block of 0.95 m in height.
        AddBlock(Marks::Keys + Vector3f(0.15f, 0, 0.6f), {1.3f, 0.95f, 0.4f}, m_shell);
        // The microphone stand, a column 2.5 cm thick.
        AddColumn(Marks::Singer + Vector3f(0, 0, 0.45f), 0.025f, 1.5f, m_chrome);
    }

    void BuildSound() {
        m_shop.BeginLayer("Sound", {120, 160, 240});
        for (const float side : Sides) {
            for (int box = 0; box < 8; ++box) {
                // Tilt and setback grow with the square of the number, so the array hangs straight
                // at the top and curls at the bottom. Box 0 is not tipped at all; box 7 is tipped
                // by 0.45 * 49 = 22 degrees and set back by 0.59 m.
                const auto curve = static_cast<float>(box * box);
                const Vector3f place(side * 11.3f, 9 - 0.4f * static_cast<float>(box), 1.4f - 0.012f * curve);
                AddSpeaker(Tipped(0.45f * curve) * At(place), 1.1f, 0.38f);
            }
            for (const float x : {4.f, 5.3f, 6.6f})
                AddSpeaker(At({side * x, 0.4f - StageHeight, 1.9f}), 1.2f, 0.8f);
            // The turn changes sign with the side, so the two are mirror images.
            AddSpeaker(At({side * 5.6f, 0.6f, -4.2f}, side * -20), 0.8f, 1.2f);
            // Monitors for the band: tipped first and then turned round, so that they face away
            // from the hall. The prompters below are placed in the same way.
            AddSpeaker(Tipped(-45) * At({side * 1.3f, 0.22f, 0.5f}, 180), 0.6f, 0.36f);
            m_shop.Build<FlatScreen>(Tipped(-50) * At({side * 3.4f, 0.2f, 0.4f}, 180), m_black,
                                     [](FlatScreen& prompter) {
                                         prompter.Aspect.Store(FlatScreen::AspectRatio::SixteenByNine);
                                         prompter.DisplaySize.Store(0.8f);
                                     });
        }
    }

private:
    // Both stand on `foot`.
    void AddBlock(const Vector3f& foot, const Vector3f& size, const Material& material) {
        // A box is placed by its middle, so it is lifted by half its height to stand on `foot`.
        m_shop.Build<Box>(At(foot + Vector3f(0, size.y / 2, 0)), material, [&](Box& box) {
            box.Width.Store(size.x);
            box.Height.Store(size.y);
            box.Depth.Store(size.z);
        });
    }

    void AddColumn(const Vector3f& foot, float diameter, float height, const Material& material) {
        AddCylinder(At(foot + Vector3f(0, height / 2, 0)), diameter, height, material);
    }

    // Untipped, the cylinder stands upright; AddColumn relies on that when it lifts it by half its
    // length.
    void AddCylinder(const Matrix4f& placement, float diameter, float length, const Material& material) {
        m_shop.Build<Cylinder>(placement, material, [&](Cylinder& cylinder) {
            cylinder.StartDiameter.Store(diameter);
            cylinder.EndDiameter.Store(diameter);
            cylinder.Length.Store(length);
            cylinder.Sections.Store(20);
        });
    }

    void AddDrape(const Matrix4f& placement, float width, const Material& material) {
        m_shop.Build<Curtain>(placement, material, [&](Curtain& drape) {
            drape.Width.Store(width);
            drape.Height.Store(11);
        });
    }

    /// Three rows of decks, 2 m by 1 m each.
    void AddRiser(const Vector3f& center, int columns, float height) {
        for (int column = 0; column < columns; ++column) {
            for (const float row : {-1.f, 0.f, 1.f}) {
                // Centres the columns: two lie at -1 and 1, one alone at 0. The factor 2 is the
                // width of a deck, and the rows are 1 m apart.
                const Vector3f place = center + Vector3f(static_cast<float>(2 * column + 1 - columns), 0, row);
                auto& deck = m_shop.Build<StageDeck>(At(place), m_chrome,
                                                     [&](StageDeck& shaped) { shaped.TotalHeight.Store(height); });
                // The frame stays chrome; only the plate gets the dance floor.
                m_shop.Cover(*deck.Plate, m_floor);
            }
        }
    }

    void AddArch(const Vector3f& center) {
        // One piece is half an arch, and the same piece turned by 180 degrees completes it.
        for (const float turn : {0.f, 180.f}) {
            m_shop.Build<Arch>(At(center, turn), m_plaster, [](Arch& half) {
                half.OpeningWidth.Store(1.3f);
                half.OpeningHeight.Store(3.8f);
                half.ExtraWidth.Store(0.35f);
                half.ExtraHeight.Store(0.35f);
                half.Depth.Store(0.4f);
            });
        }
    }

    void AddFountain(const Vector3f& center) {
        // An open ring with its wall at a radius of 0.9 m. The rig puts the water jet in the
        // middle, at the same x and z.
        m_shop.Build<CylinderHull>(At(center), m_plaster, [](CylinderHull& basin) {
            basin.StartHeight.Store(0.3f);
            basin.EndHeight.Store(0.3f);
            basin.StartThickness.Store(0.12f);
            basin.EndThickness.Store(0.12f);
            basin.Rotation.Store(360);
            basin.CenterRadius.Store(0.9f);
            basin.Sections.Store(32);
        });
    }

    void AddMusician(const Matrix4f& placement, float height, Actor::ArmPoses arms, Actor::LegPoses legs,
                     Actor::HairStyles hair, const Color& shirt) {
        // Black is for whatever is not covered below, such as the hair and the shoes.
        auto& musician = m_shop.Build<Actor>(placement, m_black, [&](Actor& actor) {
            actor.Height.Store(height);
            actor.ArmsPose.Store(arms);
            actor.LegsPose.Store(legs);
            actor.HairStyle.Store(hair);
        });
        m_shop.Cover(*musician.Skin, m_skin);
        m_shop.Cover(*musician.Pants, m_denim);
        // The counter gives each shirt a material name of its own, "Shirt 1" and onwards, so that
        // no two musicians share a colour by name.
        m_shop.Cover(*musician.Shirt, m_shop.MixMaterial(Format("Shirt {0}", ++m_shirtCount), shirt));
    }

    void AddDrumKit(const Vector3f& kick) {
        // The kick drum lies on its side, and its middle is at half its diameter of 0.6, so it
        // touches the deck.
        AddCylinder(Tipped(90) * At(kick + Vector3f(0, 0.3f, 0)), 0.6f, 0.45f, m_shell);
        for (const float side : Sides) {
            AddCylinder(Tipped(-20) * At(kick + Vector3f(side * 0.2f, 0.78f, -0.05f)), 0.3f, 0.22f, m_shell);
            AddColumn(kick + Vector3f(side * 0.62f, 0.15f, -0.35f), 0.4f, 0.42f, m_shell);
            AddColumn(kick + Vector3f(side * 0.85f, 0, 0), 0.025f, 1.25f, m_chrome);
            // The cymbal rests on top of the stand from the line before, at the same 1.25 m.
            AddCylinder(Tipped(-12) * At(kick + Vector3f(side * 0.85f, 1.25f, 0)), 0.5f, 0.01f, m_brass);
        }
    }

    void AddSpeaker(const Matrix4f& placement, float width, float height) {
        m_shop.Build<Speaker>(placement, m_black, [&](Speaker& speaker) {
            speaker.FrontWidth.Store(width);
            // Back and depth follow from the front width, so the cabinet narrows to the rear: 1.2
            // m in front gives 1.02 m behind and a depth of 0.66 m.
            speaker.BackWidth.Store(0.85f * width);
            speaker.Height.Store(height);
            speaker.Depth.Store(0.55f * width);
        });
    }

    // Has to stay the first member: members are initialized in order of declaration, and the
    // materials below are mixed through it.
    Workshop& m_shop;
    const Material& m_black = m_shop.MixMaterial("Black", {38, 38, 42});
    const Material& m_floor = m_shop.MixMaterial("Dance floor", {96, 96, 100}, 0.6f);
    const Material& m_plaster = m_shop.MixMaterial("Plaster", {215, 212, 205});
    const Material& m_chrome = m_shop.MixMaterial("Chrome", {200, 200, 205}, 0.7f, 1);
    const Material& m_brass = m_shop.MixMaterial("Brass", {220, 175, 80}, 0.65f, 1);
    const Material& m_shell = m_shop.MixMaterial("Red lacquer", {150, 20, 28}, 0.8f);
    const Material& m_skin = m_shop.MixMaterial("Skin", {214, 160, 130}, 0.35f);
    const Material& m_denim = m_shop.MixMaterial("Denim", {48, 58, 82});
    int m_shirtCount = 0;
};

} // namespace

// One builder serves all four passes, so the shared materials are mixed once and the shirts are
// counted on.
void BuildStage(Workshop& workshop) {
    StageBuilder builder(workshop);
    builder.BuildHall();
    builder.BuildSet();
    builder.BuildBand();
    builder.BuildSound();
}

} // namespace Tools::DemoShow
