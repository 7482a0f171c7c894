#pragma once

#include "Core/Types/Composite/Matrix4f.h"

#include <gmock/gmock.h>

#include <ostream>

namespace Core::Types::Composite {

inline void PrintTo(const Vector3f& vector, std::ostream* stream) {
    *stream << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}

} // namespace Core::Types::Composite

namespace Tests {

/// Matches a vector whose components all lie within the tolerance.
inline auto IsNear(const Core::Types::Composite::Vector3f& expected, float tolerance = 1e-5f) {
    using Core::Types::Composite::Vector3f;
    using testing::Field;
    using testing::FloatNear;
    return testing::AllOf(Field("x", &Vector3f::x, FloatNear(expected.x, tolerance)),
                          Field("y", &Vector3f::y, FloatNear(expected.y, tolerance)),
                          Field("z", &Vector3f::z, FloatNear(expected.z, tolerance)));
}

/// Matches a matrix whose elements all lie within the tolerance.
inline auto IsNearMatrix(const Core::Types::Composite::Matrix4f& expected, float tolerance = 1e-5f) {
    using Elements = std::array<float, 16>;
    return testing::ResultOf(
        [](const Core::Types::Composite::Matrix4f& matrix) { return std::bit_cast<Elements>(matrix); },
        testing::Pointwise(testing::FloatNear(tolerance), std::bit_cast<Elements>(expected)));
}

} // namespace Tests
