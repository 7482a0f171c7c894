#pragma once

#include "Model/Base/Resources/Resources.h"
#include "Model/Wizards/Scenery/Actor.h"

#include <initializer_list>

namespace Model::Wizards {

/// Poses an actor and builds its parts: the trunk and the limbs from tapered tubes, and the head, hands and shoes from
/// the built-in models. Points are in units of the actor's height, with the actor's right side towards -x.
class ActorFigure {
public:
    ActorFigure(const Actor& actor, BodyModelBuilder& builder);

    void AddHair();
    void AddSkin();
    void AddEyes();
    void AddLips();
    void AddShirt();
    void AddPants();
    void AddShoes();

private:
    using Piece = Ref<BodyResource> Base::Resources::*;

    /// The sign of x on that side.
    enum Side { Right = -1, Left = 1 };

    /// How a tube ends.
    enum End {
        Joined, ///< In the next tube.
        Capped,
        Hem, ///< Open, with its rim drawn.
    };

    struct Tube {
        Vector3f From;
        Vector3f To;
        float FromDiameter;
        float ToDiameter;
        End FromEnd = Joined;
        End ToEnd = Joined;
    };

    /// The frames of a limb. The first two pose its points; the last places the hand or the foot in the world.
    struct Limb {
        Matrix4f Upper;
        Matrix4f Lower;
        Matrix4f Tip;
    };

    Limb PoseArm(Side side) const;
    Limb PoseLeg(Side side) const;
    bool HasClosedHand(Side side) const;

    void AddArm(Side side);
    void AddLeg(Side side);
    void AddTubes(const Matrix4f& pose, float squash, std::initializer_list<Tube> tubes);
    void AddPiece(const Matrix4f& frame, Piece piece);

    const Actor& m_actor;
    BodyModelBuilder& m_builder;
    Matrix4f m_bodyFrame;
    Matrix4f m_headFrame;
};

} // namespace Model::Wizards
