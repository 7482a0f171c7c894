/*
 * Holds the longer geometry of Vector3f: matrix transforms, angles, turns about a line, nearest
 * points and tolerant ordering.
 */
#include "Core/Types/Composite/Vector3f.h"

#include "Core/Types/Composite/Matrix4f.h"

namespace Core::Types::Composite {

Vector3f Vector3f::Transformed(const Matrix4f& matrix) const {
    return *this * matrix;
}

float Vector3f::AngleTo(const Vector3f& other) const {
    // In double, the product of two large or tiny lengths does not overflow or vanish.
    const double lengths = double{Length()} * other.Length();
    if (!(lengths > 0))
        return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return static_cast<float>(std::acos(std::clamp(Dot(*this, other) / lengths, -1.0, 1.0)));
}

void Vector3f::RotateAroundAxis(const Vector3f& axis, float radians, const Vector3f& centre) {
    const Vector3f direction = axis.Normalized();
    const Vector3f offset = *this - centre;
    // Only the part across the axis turns; the part along it is kept.
    const Vector3f along = direction * Dot(offset, direction);
    const Vector3f across = offset - along;
    if (across.Length() != 0)
        *this = centre + along + std::cos(radians) * across + std::sin(radians) * Cross(direction, across);
}

Vector3f Vector3f::ClosestPointOnSegment(const Vector3f& start, const Vector3f& end) const {
    const Vector3f segment = end - start;
    const float lengthSquared = segment.LengthSquared();
    if (lengthSquared == 0)
        return start;
    // Clamping the share to 0..1 keeps the result between the two ends.
    return start + segment * std::clamp(Dot(segment, *this - start) / lengthSquared, 0.0f, 1.0f);
}

int Vector3f::CompareFuzzy(const Vector3f& a, const Vector3f& b, float tolerance) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Negated so that a NaN difference counts as differing.
        if (!(std::abs(a[axis] - b[axis]) < tolerance))
            return a[axis] < b[axis] ? -1 : 1;
    }
    return 0;
}

} // namespace Core::Types::Composite
