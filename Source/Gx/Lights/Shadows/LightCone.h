#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

namespace UI::Gx {

/// An endless cone around a beam, in world space.
struct LightCone {
    Vector3f Apex;
    Vector3f Direction{0, -1, 0}; ///< Of length 1.
    float Sine = 0;               ///< Of the half angle, which is below 90 degrees.
    float Cosine = 1;

    /// Whether a sphere reaches into the cone.
    bool Meets(const Vector3f& center, float radius) const {
        const Vector3f offset = center - Apex;
        const float along = Dot(offset, Direction);
        const float across = (offset - Direction * along).Length();
        const bool isBehindApex = along * Cosine + across * Sine < 0;
        return isBehindApex ? offset.LengthSquared() <= radius * radius : across * Cosine - along * Sine <= radius;
    }
};

} // namespace UI::Gx
