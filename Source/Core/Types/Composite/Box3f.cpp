/*
 * Grows and transforms axis-aligned boxes. Merge is the one place where bounds are combined: Add
 * passes it a single point as a box, and Transformed feeds it the moved corners one by one,
 * starting from an empty box.
 */
#include "Core/Types/Composite/Box3f.h"

#include "Core/Types/Composite/Matrix4f.h"

namespace Core::Types::Composite {

std::array<Vector3f, 8> Box3f::GetCorners() const {
    std::array<Vector3f, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = {i & 1 ? Max.x : Min.x, i & 2 ? Max.y : Min.y, i & 4 ? Max.z : Min.z};
    return corners;
}

void Box3f::Merge(const Box3f& other) {
    if (other.Valid)
        *this = Valid ? Box3f(Composite::Min(Min, other.Min), Composite::Max(Max, other.Max)) : other;
}

void Box3f::Inflate(float amount) {
    if (!Valid)
        return;
    Min -= {amount, amount, amount};
    Max += {amount, amount, amount};
}

Box3f Box3f::Transformed(const Matrix4f& matrix) const {
    Box3f bounds;
    if (Valid) {
        // A rotation can make a different corner the extreme one, so moving only Min and Max would
        // not do.
        for (const Vector3f& corner : GetCorners())
            bounds.Add(corner * matrix);
    }
    return bounds;
}

} // namespace Core::Types::Composite
