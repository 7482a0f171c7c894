#pragma once

#include "Gx/Lights/Culling/LightRecords.h"
#include "Gx/Lights/Shadows/ShadowScene.h"
#include "Model/Base/Lighting/Shapes/LightSphere.h"

namespace UI::Gx {

class LightSet;

/// What the renderer keeps of one luminous sphere.
class LightSphereInstance {
public:
    struct Staleness {
        bool Record = true;
        bool BodyHash = true;
        bool Shadow = true;
    };

    explicit LightSphereInstance(Ref<Model::Base::LightSphere> sphere) : m_sphere(std::move(sphere)) {}

    /// Copies the live state, and marks what it has made stale.
    void SnapshotSphere();
    void SetHidden(bool hidden);

    bool IsVisible() const;

    /// Beyond it the light is below 0.1 lux.
    ShadowScene::Bounds GetInfluence() const;
    SphereLightRecord MakeRecord() const;

    LightSet* Set = nullptr;
    int Layer = -1;
    Staleness Stale;
    std::uint32_t BodyHash = 0;

private:
    float GetSurfaceLux() const;

    Ref<Model::Base::LightSphere> m_sphere;
    Model::Base::LightSphere::Snapshot m_snapshot;
    bool m_isHidden = false;
};

} // namespace UI::Gx
