#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"

#include <mutex>

namespace Model::Base {

/// All that changes while a light sphere glows. It starts as zeros.
struct LightSphereRealTimeParameters {
    Matrix4f Transform{{}, {}, {}, {}}; ///< From the sphere's centre to the world, without its size.
    Vector3f Color;                     ///< ACEScg.
    float Lumen = 0;
    float Radius = 0; ///< Metres.
};

/// Where a lighting shape hands its light to the renderers. Any thread may use it; its lock is a leaf.
class LightSphere final : public Core::ReferenceCounted {
public:
    static constexpr std::int32_t SphereKind = 3;

    struct Snapshot {
        std::int32_t Kind = SphereKind;
        bool ThrowsLight = true; ///< Otherwise it only glows.
        LightSphereRealTimeParameters Parameters;
    };

    Snapshot GetParameters() const {
        const std::scoped_lock lock(m_lock);
        return m_state;
    }

    void SetParameters(const LightSphereRealTimeParameters& parameters) {
        const std::scoped_lock lock(m_lock);
        m_state.Parameters = parameters;
    }

    void SetThrowsLight(bool throwsLight) {
        const std::scoped_lock lock(m_lock);
        m_state.ThrowsLight = throwsLight;
    }

private:
    mutable std::mutex m_lock;
    Snapshot m_state;
};

} // namespace Model::Base
