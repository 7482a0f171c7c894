#pragma once

#include "Core/Vocabulary.h"

#include <memory>

namespace Core::Types::Composite {
struct Mesh;
}

namespace Communication::Base {
class LaserImage;
}

namespace Model::Plots {
class PlotSymbol;
}

namespace Model::Wizards {
class BodyResource;
}

namespace Model::Base {

/// The images, symbols and models that start-up builds from the built-in files. Afterwards they never change, so any
/// thread may read them.
class Resources {
public:
    /// Null when a member that may not be null cannot be built.
    static std::unique_ptr<Resources> Create();

    Ref<Image> VideoTestCard;
    Ref<Communication::Base::LaserImage> LaserTestCard;

    Ref<Plots::PlotSymbol> PowerBolt;
    Ref<Plots::PlotSymbol> CentrifugalPump; ///< May be null.

    // In metres, for an actor 1.75 m tall. The origin is at the base of the head, or at the wrist.
    Ref<Wizards::BodyResource> ActorHeadBase;
    Ref<Wizards::BodyResource> ActorHeadEyes;
    Ref<Wizards::BodyResource> ActorHeadLips;
    Ref<Wizards::BodyResource> ActorHeadHairShort;
    Ref<Wizards::BodyResource> ActorHeadHairLong;
    Ref<Wizards::BodyResource> ActorHeadMoustache;
    Ref<Wizards::BodyResource> ActorHeadBeard;
    Ref<Wizards::BodyResource> ActorHandOpenRight;
    Ref<Wizards::BodyResource> ActorHandClosedLeft;

    // In units of the actor's height. The sole is 0.077 below the origin, or 0.1 with high heels.
    Ref<Wizards::BodyResource> ActorShoePlainRight;
    Ref<Wizards::BodyResource> ActorShoePlainRightFoot;
    Ref<Wizards::BodyResource> ActorShoePlainRightHeel;
    Ref<Wizards::BodyResource> ActorShoeHighHeelRight;
    Ref<Wizards::BodyResource> ActorShoeHighHeelRightFoot;

    // A smooth and a coarse sphere of radius 1. Either may be null.
    Ref<Core::Types::Composite::Mesh> Sphere;
    Ref<Core::Types::Composite::Mesh> SimpleSphereIco;
};

} // namespace Model::Base
