/*
 * Builds the parts of a posed human figure. The constructor fixes one frame for the body, in units
 * of the actor's height, and one for the head models, in metres; the Add methods then put tubes or
 * ready-made pieces into the shared builder. PoseArm and PoseLeg look up the angles of the current
 * pose and chain them from the outermost joint inwards. Clothes, hands and shoes take their frames
 * from there, which keeps them together. In the matrix products the leftmost factor acts first.
 */
#include "Model/Wizards/Scenery/ActorFigure.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Services.h"
#include "Model/Wizards/BodyResource.h"

namespace Model::Wizards {
namespace {

using Base::Resources;
using Core::Types::ToRadians;

/// Of the actor for whom the head and the hands are modelled, in metres, as are the next two.
constexpr float ModelHeight = 1.75f;
constexpr float HeelHeight = 0.042f;
constexpr Vector3f HeadOrigin(0, 1.53f, 0.02f);

// The joints of the left side.
constexpr Vector3f Shoulder(0.11f, 0.82f, 0);
constexpr Vector3f Elbow(0.144f, 0.64f, 0);
constexpr Vector3f Wrist(0.144f, 0.46f, 0);
constexpr Vector3f HandAnchor(0.145f, 0.468f, 0.005f);
constexpr Vector3f Hip(0.053f, 0.476f, 0);
constexpr Vector3f Knee(0.059f, 0.258f, 0);
constexpr Vector3f Ankle(0.059f, 0.068f, 0);
constexpr Vector3f FootAnchor(0.06f, 0.077f, 0);
// Needs no OnSide: the foot turns about x, which leaves x alone, so one pivot serves both feet.
constexpr Vector3f FootPivot(0, 0.06f, 0);

/// Degrees. A hanging forearm and hand are each turned by `RestingTwist` before their own twist.
struct ArmAngles {
    // Raise and Swing act at the shoulder, the next two at the elbow and the last two at the
    // wrist, a bend before its twist. PoseArm multiplies all but ElbowBend by the sign of the
    // side, so equal values for both arms give a mirrored pose. Balett has swings of 30 and -30
    // and is therefore not symmetric.
    float Raise, Swing, ElbowBend, ForearmTwist, WristBend, HandTwist;
};
constexpr float RestingTwist = 45;

struct LegAngles {
    float Thigh, KneeBend, Foot;
};

// The right limb, then the left, in the order of the enumerations.
constexpr ArmAngles ArmPoseAngles[][2] = {
    {{5, 0, 5, 0, 0, 0}, {5, 0, 5, 0, 0, 0}},                   // Straight
    {{90, 0, 0, 0, 0, -90}, {90, 0, 0, 0, 0, -90}},             // Out
    {{90, 30, 5, 0, 0, 0}, {90, -30, 5, 0, 0, 0}},              // Balett
    {{70, 30, 50, 110, -30, -10}, {70, 30, 50, 110, -30, -10}}, // Forward
    {{15, 5, 65, 0, 0, 0}, {30, -40, 40, -30, 10, 0}},          // Walking
    {{65, 45, 125, 55, 0, 30}, {15, 0, 85, 50, 0, 0}},          // Singing
    {{35, 20, 80, -10, 20, 30}, {25, -20, 110, 50, 60, -20}},   // Holding
    {{125, 15, 30, 70, -20, 5}, {110, 10, 30, 70, -18, 10}},    // Climbing
    {{25, 30, 70, 30, -40, 80}, {35, 30, 70, 30, -30, 110}},    // Resting
};
// Thigh and KneeBend turn about the same axis, so they add up for the shin. Sitting gives the
// right shin 85 - 80 = 5 degrees and the left one 85 - 85 = 0, which leaves both about upright.
constexpr LegAngles LegPoseAngles[][2] = {
    {{0, 0, 0}, {0, 0, 0}},           // Straight
    {{-85, 5, -45}, {85, 5, -45}},    // Balett
    {{85, -80, 0}, {85, -85, 0}},     // Sitting
    {{-25, -5, 10}, {30, -25, 20}},   // Walking
    {{-20, -10, -10}, {55, -45, 20}}, // Climbing
    {{0, 0, 0}, {10, -30, 11}},       // Resting
};

// Right is -1 and takes column 0, Left is 1 and takes column 1. A pose outside the table,
// including a negative one that the cast turns into a huge index, gives zero angles instead of a
// read past the end. A new pose needs its row at the position of its enumerator.
template <typename Angles, std::size_t PoseCount, typename Pose>
Angles FindAngles(const Angles (&poses)[PoseCount][2], Pose pose, int side) {
    const auto index = static_cast<std::uint32_t>(pose);
    return index < PoseCount ? poses[index][side > 0] : Angles{};
}

Vector3f OnSide(int side, const Vector3f& leftPoint) {
    return {side * leftPoint.x, leftPoint.y, leftPoint.z};
}

Vector3f AtHeight(float y) {
    return {0, y, 0};
}

Matrix4f TurnBy(const Vector3f& axis, float degrees) {
    return Matrix4f::RotationAxisAngle(axis, ToRadians(degrees));
}

// Moves the joint to the origin, turns there and moves it back, so the joint itself stays where it
// was.
Matrix4f AboutJoint(const Vector3f& joint, const Matrix4f& rotation) {
    return Matrix4f::Translation(-joint) * rotation * Matrix4f::Translation(joint);
}

} // namespace

// Both references are kept, so the actor and the builder must outlive the figure. Height and heel
// are read just once, here, while poses are read on each call. Both frames lift the figure
// equally: with a height of 1.4 and high heels, the body rises by 0.042 / 1.75 * 1.4 = 0.0336 and
// the head by 0.042 * 1.4 / 1.75, the same.
ActorFigure::ActorFigure(const Actor& actor, BodyModelBuilder& builder) : m_actor(actor), m_builder(builder) {
    const float height = actor.Height.Get();
    const float heel = actor.ShoeType.Get() == Actor::ShoeStyles::HighHeel ? HeelHeight : 0;
    m_bodyFrame = Matrix4f::Translation(AtHeight(heel / ModelHeight)) * Matrix4f::Scaling(height, height, height);
    m_headFrame = Matrix4f::Translation(HeadOrigin + AtHeight(heel)) *
                  Matrix4f::Scaling(Vector3f(height, height, height) / ModelHeight);
}

bool ActorFigure::HasClosedHand(Side side) const {
    return side == Right && m_actor.ArmsPose.Get() == Actor::ArmPoses::Singing;
}

ActorFigure::Limb ActorFigure::PoseArm(Side side) const {
    const ArmAngles angles = FindAngles(ArmPoseAngles, m_actor.ArmsPose.Get(), side);
    const auto sign = static_cast<float>(side);
    // The open hand is modelled as a right one, and the closed hand as a left one.
    const float mirror = side == Left || HasClosedHand(side) ? -1 : 1;

    Limb arm;
    arm.Upper = AboutJoint(OnSide(side, Shoulder),
                           TurnBy({0, 0, -1}, sign * angles.Raise) * TurnBy({0, 1, 0}, sign * angles.Swing));
    // The forearm turns about the elbow's unposed position first, and only then does the upper arm
    // carry it along. In the other order it would turn about a point that the elbow has already
    // left.
    arm.Lower = AboutJoint(OnSide(side, Elbow), TurnBy({1, 0, 0}, angles.ElbowBend) *
                                                    TurnBy({0, 1, 0}, sign * (RestingTwist - angles.ForearmTwist))) *
                arm.Upper;
    // Out bends neither elbow nor wrist, so its twists simply add up: 45 + 90 at the wrist and 45
    // at the elbow turn the hand by 180 degrees.
    const Matrix4f wrist = Matrix4f::RotationZ(ToRadians(-sign * angles.WristBend)) *
                           Matrix4f::RotationY(ToRadians(sign * (RestingTwist - angles.HandTwist)));
    // Read from the left: the hand model is mirrored if need be and brought from metres to units
    // of the height, moved to its anchor, turned at the wrist, carried along by the arm and
    // finally scaled to the actor.
    arm.Tip = Matrix4f::Scaling(Vector3f(mirror, 1, 1) / ModelHeight) *
              Matrix4f::Translation(OnSide(side, HandAnchor)) * AboutJoint(OnSide(side, Wrist), wrist) * arm.Lower *
              m_bodyFrame;
    return arm;
}

ActorFigure::Limb ActorFigure::PoseLeg(Side side) const {
    const LegAngles angles = FindAngles(LegPoseAngles, m_actor.LegsPose.Get(), side);
    Limb leg;
    leg.Upper = AboutJoint(OnSide(side, Hip), TurnBy({1, 0, 0}, angles.Thigh));
    leg.Lower = AboutJoint(OnSide(side, Knee), TurnBy({1, 0, 0}, angles.KneeBend)) * leg.Upper;
    // Unlike the hand, the shoe pieces are not divided by ModelHeight, so they count as being in
    // units of the height already. They are right ones, hence the mirroring for the left foot.
    leg.Tip = Matrix4f::Scaling(side == Left ? -1 : 1, 1, 1) * Matrix4f::Translation(OnSide(side, FootAnchor)) *
              AboutJoint(FootPivot, Matrix4f::RotationX(ToRadians(-angles.Foot))) * leg.Lower * m_bodyFrame;
    return leg;
}

// The pose moves only the end points; the diameters are passed on as they are, in units of the
// height. Successive tubes must repeat the point and the diameter at which they meet, as nothing
// here checks it.
void ActorFigure::AddTubes(const Matrix4f& pose, float squash, std::initializer_list<Tube> tubes) {
    constexpr std::uint32_t Facets = 20;
    m_builder.Transformation = m_bodyFrame;
    for (const Tube& tube : tubes) {
        m_builder.AddCylinder({.Start = tube.From.Transformed(pose),
                               .End = tube.To.Transformed(pose),
                               .StartDiameter = tube.FromDiameter,
                               .EndDiameter = tube.ToDiameter,
                               .Squash = squash,
                               .OpenStart = tube.FromEnd != Capped,
                               .OpenEnd = tube.ToEnd != Capped,
                               .SoftStartRing = tube.FromEnd == Joined,
                               .SoftEndRing = tube.ToEnd == Joined,
                               .Segments = Facets,
                               .SideWalls = true});
    }
}

// Without resources the piece is left out silently, while the tubes are still built.
void ActorFigure::AddPiece(const Matrix4f& frame, Piece piece) {
    const Resources* resources = GetServices().Resources;
    if (!resources)
        return;
    m_builder.Transformation = frame;
    m_builder.AddBodyModel((resources->*piece)->GetModel());
}

void ActorFigure::AddHair() {
    if (m_actor.HairStyle.Get() == Actor::HairStyles::Short)
        AddPiece(m_headFrame, &Resources::ActorHeadHairShort);
    if (m_actor.HairStyle.Get() == Actor::HairStyles::Long)
        AddPiece(m_headFrame, &Resources::ActorHeadHairLong);
    if (m_actor.Moustache.Get())
        AddPiece(m_headFrame, &Resources::ActorHeadMoustache);
    if (m_actor.Beard.Get())
        AddPiece(m_headFrame, &Resources::ActorHeadBeard);
}

void ActorFigure::AddSkin() {
    // The neck starts at 0.841, below the top of the collar at 0.86, and ends at 0.9, above the
    // head's origin at 1.53 / 1.75 = 0.874. Both of its open ends thus lie inside the neighbouring
    // parts.
    AddTubes(Matrix4f::Identity(), 0.15f, {{AtHeight(0.841f), AtHeight(0.9f), 0.088f, 0.071f}});
    AddPiece(m_headFrame, &Resources::ActorHeadBase);
    for (const Side side : {Right, Left})
        AddPiece(PoseArm(side).Tip,
                 HasClosedHand(side) ? &Resources::ActorHandClosedLeft : &Resources::ActorHandOpenRight);
}

void ActorFigure::AddEyes() {
    AddPiece(m_headFrame, &Resources::ActorHeadEyes);
}

void ActorFigure::AddLips() {
    AddPiece(m_headFrame, &Resources::ActorHeadLips);
}

void ActorFigure::AddShirt() {
    AddTubes(Matrix4f::Identity(), 0.5f,
             {{AtHeight(0.45f), AtHeight(0.476f), 0.13f, 0.22f, Capped}, // Waist
              {AtHeight(0.476f), AtHeight(0.651f), 0.22f, 0.22f},        // Belly
              {AtHeight(0.651f), AtHeight(0.826f), 0.22f, 0.27f},        // Chest
              {AtHeight(0.826f), AtHeight(0.849f), 0.27f, 0.2f},         // Shoulders
              {AtHeight(0.849f), AtHeight(0.86f), 0.2f, 0.06f}});        // Collar
    AddArm(Right);
    AddArm(Left);
}

void ActorFigure::AddArm(Side side) {
    const Limb arm = PoseArm(side);
    const Vector3f shoulder = OnSide(side, Shoulder), elbow = OnSide(side, Elbow), wrist = OnSide(side, Wrist);
    // The upper arm slants outwards, so its extension needs the real direction. The forearm hangs
    // straight down when unposed, so `up` lies on its axis.
    const Vector3f along = (elbow - shoulder).Normalized() * 0.01f;
    const Vector3f up = AtHeight(0.01f);
    // Both halves reach 0.01 past the elbow and taper there. As they have the same diameter of
    // 0.048 at the joint and turn about it, the overlap fills the gap that a bend would open.
    AddTubes(arm.Upper, 0,
             {{shoulder - along, shoulder, side == Right ? 0.035f : 0.031f, 0.062f, Capped},
              {shoulder, elbow, 0.062f, 0.048f},
              {elbow, elbow + along, 0.048f, 0.03f, Joined, Capped}});
    AddTubes(arm.Lower, 0,
             {{elbow + up, elbow, 0.03f, 0.048f, Capped},
              {elbow, wrist + up, 0.048f, 0.034f},
              {wrist + up, wrist, 0.034f, 0.017f, Joined, Capped}});
}

void ActorFigure::AddPants() {
    AddLeg(Right);
    AddLeg(Left);
}

void ActorFigure::AddLeg(Side side) {
    const Limb leg = PoseLeg(side);
    const Vector3f hip = OnSide(side, Hip), knee = OnSide(side, Knee), ankle = OnSide(side, Ankle);
    const Vector3f along = (knee - hip).Normalized();
    // The thigh runs on below the knee and the shin starts above it, both narrowing from 0.09 over
    // 0.07 to 0.03, so the knee stays closed when bent.
    AddTubes(leg.Upper, 0,
             {{hip - along * 0.01f, hip, 0.07f, 0.102f, Capped},
              {hip, knee, 0.102f, 0.09f},
              {knee, knee + along * 0.015f, 0.09f, 0.07f},
              {knee + along * 0.015f, knee + along * 0.02f, 0.07f, 0.03f, Joined, Capped}});
    AddTubes(leg.Lower, 0,
             {{knee + AtHeight(0.02f), knee + AtHeight(0.015f), 0.03f, 0.07f, Capped},
              {knee + AtHeight(0.015f), knee, 0.07f, 0.09f},
              {knee, ankle, 0.09f, 0.063f, Joined, Hem}});
    // The foot of a plain shoe is built along with the pants, whereas that of a high heel is built
    // in AddShoes.
    if (m_actor.ShoeType.Get() == Actor::ShoeStyles::Plain)
        AddPiece(leg.Tip, &Resources::ActorShoePlainRightFoot);
}

void ActorFigure::AddShoes() {
    for (const Side side : {Right, Left}) {
        const Matrix4f foot = PoseLeg(side).Tip;
        if (m_actor.ShoeType.Get() == Actor::ShoeStyles::Plain) {
            AddPiece(foot, &Resources::ActorShoePlainRight);
            AddPiece(foot, &Resources::ActorShoePlainRightHeel);
        } else if (m_actor.ShoeType.Get() == Actor::ShoeStyles::HighHeel) {
            AddPiece(foot, &Resources::ActorShoeHighHeelRightFoot);
            AddPiece(foot, &Resources::ActorShoeHighHeelRight);
        }
    }
}

} // namespace Model::Wizards
