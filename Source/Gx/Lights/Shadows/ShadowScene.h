#pragma once

#include "Gx/Lights/Shadows/LightCone.h"

#include <cstdint>
#include <vector>

namespace Model::Base {
class Object;
}

namespace UI::Gx {

class CommandRecorder;
struct RenderingContext;

/// What the lights need of the bodies that cast shadows.
class ShadowScene {
public:
    /// The bounding sphere of a body in world space.
    struct Bounds {
        Vector3f Center;
        float Radius = 0;
    };

    /// Draws the bodies in the context's frustum for `RenderModes::Shadow`, with "VarianceShadowMapVS" and
    /// "VarianceShadowMapFS". The recorder has the light's view.
    virtual void RenderShadowCasters(CommandRecorder& recorder, const RenderingContext& context) = 0;

    /// A hash of the bounds and the world matrices of the casters that reach into a volume, but for one object's own.
    virtual std::uint32_t HashInstancesInCone(const LightCone& cone, const Model::Base::Object* excluded) = 0;
    virtual std::uint32_t HashInstancesInSphere(const Bounds& sphere, const Model::Base::Object* excluded) = 0;

    /// The old and the new bounds of every caster that has moved, turned, come or gone since the last call. A light
    /// that stands still asks for its hash only when one of them reaches it. The list must not grow without end while
    /// no view is lit: one sphere of infinite radius can stand for all.
    virtual std::vector<Bounds> TakeChangedBounds() = 0;

protected:
    ~ShadowScene() = default;
};

} // namespace UI::Gx
