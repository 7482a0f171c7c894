// The generated solids of lighting fixtures.

#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Lighting/Parts/LightingFixtureBody.h"

#include <algorithm>
#include <initializer_list>

namespace Model::Base {

namespace {

/// Adds the boxes and tubes of one body around its origin.
class BodySculptor {
public:
    // The diameter and the squash are computed from the width and height members, so those must
    // stay declared before them. A width of 0 gives a squash of 0 instead of a division by zero.
    BodySculptor(const LightingFixtureBody& body, BodyModelBuilder& builder)
        : m_builder(builder),
          m_origin(body.Origin),
          m_width(body.BodyWidth),
          m_height(body.BodyHeight),
          m_length(body.BodyLength),
          m_aperture(body.BodyApertureWidth),
          m_diameter(std::max(m_width, m_height)),
          m_squash(m_width != 0 ? 1 - m_height / m_width : 0) {}

    void AddPlainBox() { AddBox({}, {m_width, m_length, m_height}); }

    void AddCylinder() { AddTurned({{-m_length / 2, m_diameter}, {m_length / 2, m_diameter}}); }

    void AddTaperedCylinder() {
        // This one value is both the diameter of the back end and the length of the cone. A width
        // and height of 0.3 give 0.12, so with a length of 0.5 the cone runs from y = 0.25 to y =
        // 0.13.
        const float taper = (m_width + m_height) / 2 * 0.4f;
        AddTurned({{m_length / 2, taper}, {m_length / 2 - taper, m_diameter}, {-m_length / 2, m_diameter}});
    }

    void AddProfile() {
        // The tube's end stays open because the lamp house covers it.
        AddTube({}, {.Start = {0, -(m_length - m_width), 0},
                     .StartDiameter = m_width,
                     .EndDiameter = m_width,
                     .OpenEnd = true});
        // The lamp house fills y from 0 to the width, so that tube and house together have the
        // full length. The shift in z keeps one side flush with the tube: a width of 0.2 and a
        // height of 0.3 give z from -0.1 to 0.2.
        AddBox({0, m_width / 2, (m_height - m_width) / 2}, {m_width, m_width, m_height});
    }

    void AddNosedCylinder() {
        const float nose = m_aperture + 0.02f;
        AddTurned({{m_length / 4, m_diameter}, {-m_length / 4, m_diameter}, {-m_length / 2, nose}});
        // The turned solid is already closed where the nose begins, so this tube is capped at its
        // front only. From a quarter of the length above the origin to three quarters below, the
        // whole has the full length.
        AddSection({-m_length / 2, nose}, {-0.75f * m_length, nose}, false, true);
    }

    void AddBarrelHead() {
        const float end = GetHeadFront();
        // The shoulder lies 40% of the way from the waist to the end. A diameter of 0.4 and an
        // aperture of 0.2 give an end of 0.28 and a shoulder of 0.352.
        const float shoulder = m_diameter - (m_diameter - end) * 0.4f;
        AddTurned({{-m_length / 2, end},
                   {-0.3f * m_length, shoulder},
                   {0, m_diameter},
                   {0.3f * m_length, shoulder},
                   {m_length / 2, end}});
    }

    void AddDomedHead() { AddShortBackedHead(GetHeadFront(), 0.4f, 0.73f, 0.4f); }
    // The front depends on the waist alone, not on the aperture as it does for the domed head.
    void AddWashHead() { AddShortBackedHead(0.85f * m_diameter, 0.2f, 0.8f, 0.55f); }

    void AddBase(LightingFixtureBody::PowerConnectorLocations connector) {
        constexpr float Relief = 0.01f;
        // The base hangs below the origin, with its top at y = 0.
        const Vector3f center(0, -m_length / 2, 0);
        AddBox(center, {m_width, m_length, m_height});
        AddBox({0, center.y, m_height / 2 + Relief / 2}, {m_width / 2, m_length / 2, Relief});

        // `foot` is relative to the centre of the base, because the tube is moved there as a
        // whole.
        const auto addStub = [&](const Vector3f& foot, const Vector3f& outwards) {
            AddTube(center,
                    {.Start = foot, .End = foot + outwards * Relief, .StartDiameter = 0.04f, .EndDiameter = 0.04f});
        };
        using enum LightingFixtureBody::PowerConnectorLocations;
        // The four cases are quarter turns of one another, so the stub sits towards the same edge
        // of each side as seen from outside. On a width of 0.4 it is 0.15 from the middle. Another
        // value adds no stub.
        switch (connector) {
        case NegativeZ: addStub({-0.375f * m_width, 0, -m_height / 2}, {0, 0, -1}); break;
        case PositiveX: addStub({m_width / 2, 0, -0.375f * m_height}, {1, 0, 0}); break;
        case PositiveZ: addStub({0.375f * m_width, 0, m_height / 2}, {0, 0, 1}); break;
        case NegativeX: addStub({-m_width / 2, 0, 0.375f * m_height}, {-1, 0, 0}); break;
        case None: break;
        }
    }

    void AddYoke() {
        // The crossbar spans both arms and the gap. A width of 0.05 and an aperture of 0.4 make it
        // 0.5 wide, with the arms' centres at x = -0.225 and 0.225 and their inner faces 0.4
        // apart.
        AddBox({0, -m_width / 2, 0}, {2 * m_width + m_aperture, m_width, m_height});
        for (const float side : {-1.0f, 1.0f})
            AddBox({side * (m_aperture / 2 + m_width / 2), -m_length / 2, 0}, {m_width, m_length, m_height});
    }

    void AddHangingBox() {
        // A box that is higher than wide grows towards +z only: a width of 0.2 and a height of 0.3
        // give z from -0.1 to 0.2. A flatter one stays centred.
        AddBox({0, -m_length / 2, std::max(0.0f, (m_height - m_width) / 2)}, {m_width, m_length, m_height});
    }

    void AddHangingCylinder() {
        // The shift is negative for a body that is wider than high: a width of 0.3 and a height of
        // 0.2 give -0.05.
        const float z = (m_height - m_width) / 2;
        AddTube({}, {.Start = {0, -m_length, z},
                     .End = {0, 0, z},
                     .StartDiameter = m_diameter,
                     .EndDiameter = m_diameter,
                     .Squash = m_squash});
    }

    void AddOpenFrame() {
        AddBox({0, -Sheet / 2, 0}, {m_width, Sheet, m_height});
        // The joining block fills the gap between the plates exactly and takes the rearmost
        // quarter of the height, from -0.5 to -0.25 of it along z. The length must exceed two
        // sheets for it to have a positive size.
        AddBox({0, -m_length / 2, -0.375f * m_height}, {m_width, m_length - 2 * Sheet, 0.25f * m_height});
        AddBox({0, -(m_length - Sheet / 2), 0}, {m_width, Sheet, m_height});
    }

    void AddScanner() {
        const float housing = m_length - m_width;
        AddBox({0, -m_height / 2, 0}, {m_width, m_height, housing});
        // The mirror's section fills only the upper half of the height. The lower half stays open
        // between the housing and the end plate, and the lower anchor lies there.
        AddBox({0, -0.25f * m_height, -housing / 2 - m_width / 2}, {m_width, 0.5f * m_height, m_width});
        AddBox({0, -m_height / 2, -housing / 2 - m_width - Sheet / 2}, {m_width, m_height, Sheet});
    }

private:
    static constexpr std::uint32_t Segments = 10;
    static constexpr float Sheet = 0.004f; ///< The thickness of sheet metal.

    /// A cross-section of a solid around the y axis.
    struct Ring {
        float Y;
        float Diameter;
    };

    float GetHeadFront() const { return std::min(m_diameter, 1.4f * m_aperture); }

    /// `narrowing` is how far the shoulder goes from the waist to the front. The rest are shares of the waist.
    void AddShortBackedHead(float front, float narrowing, float backShoulder, float back) {
        // The head is laid out over 4/3 of its length but stops a quarter of that span behind the
        // waist, so its real extent is the length. A length of 0.6 gives a span of 0.8 and rings
        // from y = -0.4 to y = 0.2.
        const float span = 4 * m_length / 3;
        AddTurned({{-span / 2, front},
                   {-0.3f * span, m_diameter - (m_diameter - front) * narrowing},
                   {0, m_diameter},
                   {0.175f * span, backShoulder * m_diameter},
                   {span / 4, back * m_diameter}});
    }

    void AddBox(const Vector3f& center, const Vector3f& size) {
        // The builder keeps its transformation between shapes, so it must be set anew before each
        // one is added.
        m_builder.Transformation = Matrix4f::Translation(m_origin + center);
        m_builder.AddBox(size);
    }

    // The tube is taken by value because the segment count and the side walls are set here,
    // whatever the caller passed.
    void AddTube(const Vector3f& offset, BodyModelBuilder::Cylinder tube) {
        tube.Segments = Segments;
        tube.SideWalls = true;
        m_builder.Transformation = Matrix4f::Translation(m_origin + offset);
        m_builder.AddCylinder(tube);
    }

    void AddSection(const Ring& start, const Ring& end, bool capStart, bool capEnd) {
        AddTube({}, {.Start = {0, start.Y, 0},
                     .End = {0, end.Y, 0},
                     .StartDiameter = start.Diameter,
                     .EndDiameter = end.Diameter,
                     .Squash = m_squash,
                     .OpenStart = !capStart,
                     .OpenEnd = !capEnd});
    }

    /// A solid through the rings, closed at both ends.
    void AddTurned(std::initializer_list<Ring> rings) {
        // Only the outer ends get caps, since inner joints are hidden: three rings make two
        // sections, the first capped at its start and the second at its end. The list must not be
        // empty, and a single ring adds nothing. The rings may run either way along y.
        for (const Ring* ring = rings.begin(); ring + 1 != rings.end(); ++ring)
            AddSection(ring[0], ring[1], ring == rings.begin(), ring + 2 == rings.end());
    }

    BodyModelBuilder& m_builder;
    const Vector3f m_origin;
    const float m_width;
    const float m_height;
    const float m_length;
    const float m_aperture;
    const float m_diameter;
    const float m_squash; ///< Negative for a body that is higher than wide.
};

} // namespace

// The result may be shared by all bodies with the same parameter hash, so it may depend only on
// fields that enter that hash. A new shape also needs its anchors in `GetAnchors`, unless those of
// a box suit it.
void LightingFixtureBody::AddShapes(BodyModelBuilder& builder) const {
    BodySculptor sculptor(*this, builder);
    switch (BodyModel) {
    case BodyModels::Cylinder: return sculptor.AddCylinder();
    case BodyModels::TaperedCylinder: return sculptor.AddTaperedCylinder();
    case BodyModels::Profile: return sculptor.AddProfile();
    case BodyModels::NosedCylinder: return sculptor.AddNosedCylinder();
    case BodyModels::BarrelHead: return sculptor.AddBarrelHead();
    case BodyModels::DomedHead: return sculptor.AddDomedHead();
    case BodyModels::WashHead: return sculptor.AddWashHead();
    case BodyModels::Base: return sculptor.AddBase(PowerConnectorLocation);
    case BodyModels::Yoke: return sculptor.AddYoke();
    case BodyModels::HangingBox: return sculptor.AddHangingBox();
    case BodyModels::HangingCylinder: return sculptor.AddHangingCylinder();
    case BodyModels::OpenFrame: return sculptor.AddOpenFrame();
    case BodyModels::Scanner: return sculptor.AddScanner();
    default: return sculptor.AddPlainBox();
    }
}

} // namespace Model::Base
