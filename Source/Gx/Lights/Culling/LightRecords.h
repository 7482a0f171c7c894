#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"

#include <cstdint>

// What the shaders know of a light, laid out as `std430`. All is in world space and metres.
namespace UI::Gx {

/// "Lights/BeamSet.glsl" explains the fields. A record as it is made lights nothing.
struct BeamLightRecord {
    Vector3f Candela;
    std::uint32_t IsLit = false;
    Vector3f Apex;
    float ConeAngle = 0;
    Vector3f LensCenter;
    float Length = 0;
    Vector3f Direction;
    float ApertureExtent = 0;
    Matrix4f ViewProjection;
    Matrix4f TextureMatrix;
    Matrix4f ShadowMatrix;
    Core::Types::Composite::Frustum Planes{};
    std::int32_t Layer = 0;
    std::int32_t IntensityLayer = 0;
    std::int32_t ApertureCount = 0;
    std::uint32_t HasRoundApertures = false;
    std::uint32_t IsMerged = false;
    std::uint32_t IsCircular = false;
    std::int32_t SampleCount = 0;
    std::int32_t StepDivisor = 0;
};

/// "Lights/SphereSet.glsl" explains the fields. A record as it is made lights nothing.
struct SphereLightRecord {
    Vector3f Lux;
    std::uint32_t IsLit = false;
    Vector3f Center;
    float Radius = 0;
    float InfluenceRadius = 0;
    float FadeStart = 0;
    float FadeLength = 0;
    std::int32_t Layer = 0;
};

static_assert(sizeof(BeamLightRecord) == 384 && sizeof(SphereLightRecord) == 48);

} // namespace UI::Gx
