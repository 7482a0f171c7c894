/*
 * Builds, inverts and takes apart 4x4 transforms for row vectors: a point stands on the left, so
 * in a product the first matrix acts first, and a result's components are dot products with the
 * columns. RowCofactors serves both the determinant and the inverse, GetEulerAngles reverses
 * RotationEuler, and the three frustum methods differ only in the near plane that they hand to a
 * shared helper.
 */
#include "Core/Types/Composite/Matrix4f.h"

#include "Core/Types/Angles.h"

namespace Core::Types::Composite {

namespace {

/// Beyond this cosine a direction lies along an axis, and has no angle about it.
constexpr float AlongAxis = 0.9999f;

// Corrects by one turn at most: 1.5 Pi becomes -0.5 Pi.
float WrapToHalfTurns(float angle) {
    if (angle >= Pi)
        return angle - TwoPi;
    return angle < -Pi ? angle + TwoPi : angle;
}

float WrapToFullTurn(float angle) {
    return angle < 0 ? angle + TwoPi : angle;
}

/// The vector whose dot product with any v is the determinant of the rows v, a, b, c.
Vector4f RowCofactors(const Vector4f& a, const Vector4f& b, const Vector4f& c) {
    const Vector3f bc = Cross(b.Xyz(), c.Xyz());
    return {a.w * bc + b.w * Cross(c.Xyz(), a.Xyz()) + c.w * Cross(a.Xyz(), b.Xyz()), -Dot(a.Xyz(), bc)};
}

// Divides all four coefficients by the normal's length, so that w becomes a true distance. The
// normal must not be zero.
Plane UnitPlane(const Vector4f& coefficients) {
    const Vector4f unit = coefficients * (1 / coefficients.Xyz().Length());
    return {unit.Xyz(), unit.w};
}

// A point is inside when -w <= x <= w, so w + x and w - x are both positive there; y works alike.
// The order of the planes must match the members of Frustum.
Frustum FrustumWithNearPlane(const Matrix4f& matrix, const Vector4f& near) {
    const Vector4f x = matrix.GetColumn(0);
    const Vector4f y = matrix.GetColumn(1);
    const Vector4f z = matrix.GetColumn(2);
    const Vector4f w = matrix.GetColumn(3);
    return {UnitPlane(w + x), UnitPlane(w - x), UnitPlane(w + y), UnitPlane(w - y), UnitPlane(near), UnitPlane(w - z)};
}

} // namespace

Matrix4f Matrix4f::RotationX(float angle) {
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    return FromAxes({1, 0, 0}, {0, cos, sin}, {0, -sin, cos});
}

Matrix4f Matrix4f::RotationY(float angle) {
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    return FromAxes({cos, 0, -sin}, {0, 1, 0}, {sin, 0, cos});
}

Matrix4f Matrix4f::RotationZ(float angle) {
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    return FromAxes({cos, sin, 0}, {-sin, cos, 0}, {0, 0, 1});
}

// Equals RotationZ * RotationY * RotationX, so the turn about z acts first. GetEulerAngles reads
// single elements of this product and must change with it.
Matrix4f Matrix4f::RotationEuler(const Vector3f& angles) {
    const Vector3f cos(std::cos(angles.x), std::cos(angles.y), std::cos(angles.z));
    const Vector3f sin(std::sin(angles.x), std::sin(angles.y), std::sin(angles.z));
    return FromAxes({cos.z * cos.y, sin.y * sin.x * cos.z + sin.z * cos.x, sin.z * sin.x - sin.y * cos.x * cos.z},
                    {-sin.z * cos.y, cos.z * cos.x - sin.y * sin.x * sin.z, sin.y * cos.x * sin.z + cos.z * sin.x},
                    {sin.y, -cos.y * sin.x, cos.y * cos.x});
}

// The axis must have unit length. The turn runs opposite to RotationX, RotationY and RotationZ:
// axis (0, 0, 1) gives the first row (cos, -sin, 0).
Matrix4f Matrix4f::RotationAxisAngle(const Vector3f& axis, float angle) {
    const auto [x, y, z] = axis;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    const float versine = 1 - cos;
    return FromAxes({x * x * versine + cos, x * y * versine - sin * z, x * z * versine + sin * y},
                    {x * y * versine + sin * z, y * y * versine + cos, y * z * versine - sin * x},
                    {x * z * versine - sin * y, y * z * versine + sin * x, z * z * versine + cos});
}

Matrix4f Matrix4f::LookAt(const Vector3f& eye, const Vector3f& target, const Vector3f& up) {
    const Vector3f forward = (target - eye).Normalized();
    const Vector3f side = Cross(forward, up.Normalized());
    // Brings the eye to the origin first, then measures along the side, up and backward axes. The
    // transpose puts those axes in columns, and the target lands on the negative z axis. The up
    // vector must not be parallel to the view.
    return Translation(-eye) * FromAxes(side, Cross(side, forward), -forward).Transposed();
}

Matrix4f Matrix4f::operator*(const Matrix4f& second) const {
    Matrix4f product;
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            product.m[row][column] = m[row][0] * second.m[0][column] + m[row][1] * second.m[1][column] +
                                     m[row][2] * second.m[2][column] + m[row][3] * second.m[3][column];
        }
    }
    return product;
}

bool Matrix4f::Invert() {
    const float determinant = GetDeterminant();
    if (determinant == 0)
        return false;

    // The row orders below carry the alternating signs: (2, 0, 3) instead of (0, 2, 3) flips the
    // sign for row 1. The four results are finished before the assignment overwrites the rows they
    // read.
    const auto cofactors = [&](std::size_t a, std::size_t b, std::size_t c) {
        return RowCofactors(GetRow(a), GetRow(b), GetRow(c)) / determinant;
    };
    *this = Matrix4f(cofactors(1, 2, 3), cofactors(2, 0, 3), cofactors(0, 1, 3), cofactors(1, 0, 2)).Transposed();
    return true;
}

Matrix4f Matrix4f::Inverted() const {
    Matrix4f inverse = *this;
    inverse.Invert();
    return inverse;
}

// Only the three axes are normalised; the translation row stays.
Matrix4f Matrix4f::RemoveScale() const {
    Matrix4f unscaled = *this;
    for (std::size_t row = 0; row < 3; ++row)
        unscaled.SetAxis(row, GetAxis(row).Normalized());
    return unscaled;
}

float Matrix4f::GetDeterminant() const {
    return Dot(GetRow(0), RowCofactors(GetRow(1), GetRow(2), GetRow(3)));
}

// Adds four diagonals whose columns wrap around and subtracts four that run the other way; a step
// of 3 acts as -1, so diagonal(3, 3) takes columns 3, 2, 1, 0. The result can differ from
// GetDeterminant.
float Matrix4f::SarrusDeterminant() const {
    const auto diagonal = [this](std::size_t start, std::size_t step) {
        return m[0][start] * m[1][(start + step) % 4] * m[2][(start + 2 * step) % 4] * m[3][(start + 3 * step) % 4];
    };
    return diagonal(0, 1) + diagonal(1, 1) + diagonal(2, 1) + diagonal(3, 1) - diagonal(3, 3) - diagonal(0, 3) -
           diagonal(1, 3) - diagonal(2, 3);
}

bool Matrix4f::IsValid() const {
    for (const auto& row : m) {
        if (!std::ranges::all_of(row, [](float element) { return std::isfinite(element); }))
            return false;
    }
    const Vector3f scale = GetScale();
    // Finite elements can still overflow in the determinant. The isnormal test also rejects scales
    // that are zero or denormal.
    return std::isfinite(GetDeterminant()) && std::isnormal(scale.x) && std::isnormal(scale.y) &&
           std::isnormal(scale.z);
}

Vector3f Matrix4f::GetEulerAngles() const {
    constexpr float GimbalLockCosine = 0.005f;

    // Rounding can push the element just past 1, where asin would give NaN.
    const float y = std::asin(std::clamp(m[2][0], -1.0f, 1.0f));
    const float cos = std::cos(y);
    // Near y = 90 degrees, x and z turn about the same axis, so x is set to 0 and z takes the
    // whole turn. The negated test sends NaN here too.
    if (!(std::abs(cos) > GimbalLockCosine))
        return {0, y, WrapToHalfTurns(std::atan2(m[0][1], m[1][1]))};

    // RotationEuler stores -sin z * cos y in m[1][0], hence the subtraction from a full turn.
    return {WrapToHalfTurns(std::atan2(-m[2][1] / cos, m[2][2] / cos)), y,
            WrapToHalfTurns(TwoPi - std::atan2(m[1][0] / cos, m[0][0] / cos))};
}

float Matrix4f::GetAngleAboutX() const {
    const Vector3f down = -GetAxis(1);
    // Follows the negative y axis, offset so that the identity gives 0. When that axis lies along
    // x its angle is undefined, so the other formula reads the y axis's own elements.
    return WrapToFullTurn(std::abs(down.x) < AlongAxis ? std::atan2(down.y, down.z) + HalfPi
                                                       : std::atan2(m[1][1], m[1][2]));
}

float Matrix4f::GetAngleAboutY() const {
    const Vector3f down = -GetAxis(1);
    return WrapToFullTurn(std::abs(down.y) < AlongAxis ? std::atan2(down.z, down.x) + HalfPi
                                                       : std::atan2(m[0][2], m[0][0]));
}

float Matrix4f::GetAngleAboutZ() const {
    const Vector3f down = -GetAxis(1);
    return WrapToFullTurn(std::abs(down.z) < AlongAxis ? std::atan2(down.x, down.y) - Pi
                                                       : std::atan2(m[2][0], m[2][1]));
}

Vector3f Matrix4f::TransformProjected(const Vector3f& point, float w) const {
    // The w argument enters only the divisor, which must not be 0.
    return point * *this / Dot(Vector4f(point, w), GetColumn(3));
}

Frustum Matrix4f::GetFrustumPlanes() const {
    // For depth from -w to w: inside means w + z >= 0.
    return FrustumWithNearPlane(*this, GetColumn(3) + GetColumn(2));
}

Frustum Matrix4f::GetFrustumPlanesWithoutNearPlane() const {
    // The same coefficients as the far plane, so the near slot cuts off nothing more.
    return FrustumWithNearPlane(*this, GetColumn(3) - GetColumn(2));
}

Frustum Matrix4f::GetClipPlanes() const {
    // For depth from 0 to w: inside means z >= 0.
    return FrustumWithNearPlane(*this, GetColumn(2));
}

} // namespace Core::Types::Composite
