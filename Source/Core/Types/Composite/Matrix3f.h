#pragma once

#include "Core/Types/Composite/Vector3f.h"

namespace Core::Types::Composite {

/// A linear map between colour spaces. As with `Matrix4f`, `color * a * b` applies a first. Starts as the identity.
struct Matrix3f {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; ///< By row, then column.

    constexpr Matrix3f() = default;
    constexpr Matrix3f(const Vector3f& row0, const Vector3f& row1, const Vector3f& row2)
        : m{{row0.x, row0.y, row0.z}, {row1.x, row1.y, row1.z}, {row2.x, row2.y, row2.z}} {}

    static constexpr Matrix3f Scaling(const Vector3f& factors) {
        return {{factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}};
    }

    constexpr Vector3f GetRow(std::size_t row) const { return {m[row][0], m[row][1], m[row][2]}; }
    constexpr Vector3f GetColumn(std::size_t column) const { return {m[0][column], m[1][column], m[2][column]}; }

    [[nodiscard]] constexpr Matrix3f Transposed() const { return {GetColumn(0), GetColumn(1), GetColumn(2)}; }

    /// False, and no change, when the determinant is exactly 0.
    bool Invert();

    /// A singular matrix is returned as it is.
    [[nodiscard]] Matrix3f Inverted() const;

    constexpr bool operator==(const Matrix3f&) const = default;
};

constexpr Vector3f operator*(const Vector3f& vector, const Matrix3f& matrix) {
    return vector.x * matrix.GetRow(0) + vector.y * matrix.GetRow(1) + vector.z * matrix.GetRow(2);
}

constexpr Matrix3f operator*(const Matrix3f& first, const Matrix3f& second) {
    return {first.GetRow(0) * second, first.GetRow(1) * second, first.GetRow(2) * second};
}

} // namespace Core::Types::Composite
