#pragma once

#include "Core/Types/Composite/Plane.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Core/Types/Composite/Vector4f.h"

namespace Core::Types::Composite {

/// A transform of space, for row vectors: `point * a * b` applies a first, then b. Rows 0 to 2 are the axes of the
/// transformed frame and row 3 is its origin. Angles are in radians. The 64 bytes are also the stored form.
/// Starts as the identity.
struct Matrix4f {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; ///< By row, then column.

    constexpr Matrix4f() = default;
    constexpr Matrix4f(const Vector4f& row0, const Vector4f& row1, const Vector4f& row2, const Vector4f& row3)
        : m{{row0.x, row0.y, row0.z, row0.w},
            {row1.x, row1.y, row1.z, row1.w},
            {row2.x, row2.y, row2.z, row2.w},
            {row3.x, row3.y, row3.z, row3.w}} {}

    static constexpr Matrix4f Identity() { return {}; }

    static constexpr Matrix4f FromAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z,
                                       const Vector3f& origin = {}) {
        return {{x, 0}, {y, 0}, {z, 0}, {origin, 1}};
    }

    static constexpr Matrix4f Translation(const Vector3f& offset) {
        return FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, offset);
    }
    static constexpr Matrix4f Translation(float x, float y, float z) { return Translation({x, y, z}); }
    static constexpr Matrix4f Scaling(float x, float y, float z) { return FromAxes({x, 0, 0}, {0, y, 0}, {0, 0, z}); }
    static constexpr Matrix4f Scaling(const Vector3f& factors) { return Scaling(factors.x, factors.y, factors.z); }

    /// By the right-hand rule.
    static Matrix4f RotationX(float angle);
    static Matrix4f RotationY(float angle);
    static Matrix4f RotationZ(float angle);

    /// About z first, then y, then x.
    static Matrix4f RotationEuler(const Vector3f& angles);

    /// Turns against the right-hand rule: about (1, 0, 0) it is `RotationX(-angle)`. The axis must have length 1.
    static Matrix4f RotationAxisAngle(const Vector3f& axis, float angle);

    /// A view matrix that looks along -z. Its x and y axes have length 1 only if `up` is square to the line of sight.
    static Matrix4f LookAt(const Vector3f& eye, const Vector3f& target, const Vector3f& up);

    constexpr Vector4f GetRow(std::size_t row) const { return {m[row][0], m[row][1], m[row][2], m[row][3]}; }
    constexpr Vector4f GetColumn(std::size_t column) const {
        return {m[0][column], m[1][column], m[2][column], m[3][column]};
    }

    /// The first three elements of a row.
    constexpr Vector3f GetAxis(std::size_t row) const { return {m[row][0], m[row][1], m[row][2]}; }
    constexpr void SetAxis(std::size_t row, const Vector3f& axis) {
        m[row][0] = axis.x;
        m[row][1] = axis.y;
        m[row][2] = axis.z;
    }

    constexpr Vector3f GetTranslation() const { return GetAxis(3); }
    constexpr void SetTranslation(const Vector3f& origin) { SetAxis(3, origin); }

    /// The lengths of the three axes.
    Vector3f GetScale() const { return {GetAxis(0).Length(), GetAxis(1).Length(), GetAxis(2).Length()}; }

    /// Applies `other` after this transform.
    void PostMultiply(const Matrix4f& other) { *this = *this * other; }

    /// Applies `other` before this transform.
    void PreMultiply(const Matrix4f& other) { *this = other * *this; }

    /// False, and no change, when the determinant is exactly 0.
    bool Invert();

    /// A singular matrix is returned as it is.
    [[nodiscard]] Matrix4f Inverted() const;

    [[nodiscard]] constexpr Matrix4f Transposed() const {
        return {GetColumn(0), GetColumn(1), GetColumn(2), GetColumn(3)};
    }

    /// Keeps only the translation.
    void ClearRotation() { *this = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, GetRow(3)}; }

    /// A copy whose axes have length 1; a zero axis stays zero.
    [[nodiscard]] Matrix4f RemoveScale() const;

    /// Negative when the transform mirrors.
    float GetDeterminant() const;

    /// The rule of Sarrus carried over to four rows. It has the determinant's sign for scalings and mirrorings, but
    /// not for every rotation.
    float SarrusDeterminant() const;

    /// Whether everything is finite and no axis has collapsed.
    bool IsValid() const;

    /// The angles, from -pi to pi, that give this rotation through `RotationEuler`. In gimbal lock x is 0.
    Vector3f GetEulerAngles() const;

    /// Where the -y axis (the way a fixture hangs) points about a world axis, from 0 to 2 pi.
    float GetAngleAboutX() const;
    float GetAngleAboutY() const;
    float GetAngleAboutZ() const;

    /// Without the translation.
    constexpr Vector3f TransformDirection(const Vector3f& direction) const {
        return {direction.x * m[0][0] + direction.y * m[1][0] + direction.z * m[2][0],
                direction.x * m[0][1] + direction.y * m[1][1] + direction.z * m[2][1],
                direction.x * m[0][2] + direction.y * m[1][2] + direction.z * m[2][2]};
    }

    /// Transforms a point and divides by the resulting w. The given `w` counts in the divisor only.
    Vector3f TransformProjected(const Vector3f& point, float w = 1) const;

    /// The view volume of a view-projection matrix whose clip depth runs from -w to w.
    Frustum GetFrustumPlanes() const;

    /// As `GetFrustumPlanes`, but open towards the viewer: the far plane is there twice.
    Frustum GetFrustumPlanesWithoutNearPlane() const;

    /// The view volume of a matrix whose clip depth runs from 0 to w.
    Frustum GetClipPlanes() const;

    /// This transform first, then `second`.
    Matrix4f operator*(const Matrix4f& second) const;
    Matrix4f& operator*=(const Matrix4f& second) { return *this = *this * second; }

    constexpr bool operator==(const Matrix4f&) const = default;
};

/// Transforms a point, with the translation and without a perspective division.
constexpr Vector3f operator*(const Vector3f& point, const Matrix4f& matrix) {
    return matrix.TransformDirection(point) + matrix.GetTranslation();
}

constexpr Vector4f operator*(const Vector4f& vector, const Matrix4f& matrix) {
    return vector.x * matrix.GetRow(0) + vector.y * matrix.GetRow(1) + vector.z * matrix.GetRow(2) +
           vector.w * matrix.GetRow(3);
}

} // namespace Core::Types::Composite
