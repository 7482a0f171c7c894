/*
 * Fixes the conventions of the vector and matrix types: vectors are rows multiplied from the left,
 * so transforms apply in reading order. Rotations, Euler angles, view matrices and hanging angles
 * each have a sense of turning or an axis order that the expected values pin down. Degenerate
 * input, such as zero vectors and singular matrices, must give a defined result rather than NaN.
 */
#include "Core/Types/Angles.h"
#include "Core/Types/Composite/Matrix3f.h"
#include "Tests/Support/VectorMatchers.h"

namespace Core::Types::Composite {

using Tests::IsNear;
using Tests::IsNearMatrix;

TEST(Vector3f, DegenerateInputsGiveSoundResults) {
    EXPECT_EQ(Vector3f().Normalized(), Vector3f());
    EXPECT_EQ(Vector3f(1, 2, 3).AngleTo({}), 0);
    // Rounding can put the cosine of opposite vectors slightly below -1, where acos would return
    // NaN.
    EXPECT_NEAR(Vector3f(0.1f, 0.2f, 0.3f).AngleTo({-0.1f, -0.2f, -0.3f}), Pi, 1e-3f);
    // A segment of no length would otherwise lead to a division by zero.
    EXPECT_EQ(Vector3f(9, 9, 9).ClosestPointOnSegment({1, 2, 3}, {1, 2, 3}), Vector3f(1, 2, 3));
}

TEST(Vector3f, FindsTheClosestPointWithinASegment) {
    // The projection is limited to the ends: -5 gives 1, 8 gives 3, and 2 stays as it is.
    for (const auto& [x, closest] : {std::pair{-5.0f, 1.0f}, {2.0f, 2.0f}, {8.0f, 3.0f}})
        EXPECT_THAT(Vector3f(x, 7, 0).ClosestPointOnSegment({1, 0, 0}, {3, 0, 0}), IsNear({closest, 0, 0}));
}

TEST(Vector3f, RotatesAboutALineByTheRightHandRule) {
    Vector3f point(2, 1, 5);
    // The axis need not have unit length. Relative to the line through (1, 1), the point lies at
    // (1, 0), and a quarter turn takes it to (0, 1), hence (1, 2); z is unchanged.
    point.RotateAroundAxis({0, 0, 3}, HalfPi, {1, 1, 0});
    EXPECT_THAT(point, IsNear({1, 2, 5}));
}

TEST(Vector3f, FuzzyOrderSkipsComponentsWithinTheTolerance) {
    // The x values differ by 0.0005, within the tolerance, so y decides: 2 is greater than 1.
    EXPECT_EQ(Vector3f::CompareFuzzy({1, 2, 3}, {1.0005f, 1, 3}, 0.001f), 1);
    EXPECT_EQ(Vector3f::CompareFuzzy({1, 2, 3}, {1, 2, 4}, 0.001f), -1);
    EXPECT_EQ(Vector3f::CompareFuzzy({1, 2, 3}, {1.0005f, 2, 3}, 0.001f), 0);
}

TEST(Matrix4f, TheLeftFactorAppliesFirst) {
    const Vector3f x(1, 0, 0);
    // The turn takes x to (0, 1, 0) and the move then adds 1 to x. In the other order the result
    // would be (0, 2, 0).
    EXPECT_THAT(x * (Matrix4f::RotationZ(HalfPi) * Matrix4f::Translation(1, 0, 0)), IsNear({1, 1, 0}));
    EXPECT_THAT(x * Matrix4f::RotationY(HalfPi), IsNear({0, 0, -1}));
    EXPECT_THAT(Vector3f(0, 1, 0) * Matrix4f::RotationX(HalfPi), IsNear({0, 0, 1}));

    Matrix4f matrix = Matrix4f::Translation(1, 0, 0);
    matrix.PreMultiply(Matrix4f::Scaling(2, 2, 2));
    // The matrix is its own argument here, so the product must not read elements already
    // overwritten. It maps x to 2x + 1, and doing that twice takes 1 to 3 and then 7.
    matrix.PostMultiply(matrix);
    EXPECT_EQ(x * matrix, Vector3f(7, 0, 0));
}

TEST(Matrix4f, AxisAngleTurnsAgainstTheRightHandRule) {
    const Vector3f axis = Vector3f(1, 2, 3).Normalized();
    Vector3f expected(4, -1, 2);
    // The angle is negated because RotationAxisAngle turns the opposite way to RotateAroundAxis,
    // and to RotationX, RotationY and RotationZ.
    expected.RotateAroundAxis(axis, -0.8f, {});
    EXPECT_THAT(Vector3f(4, -1, 2) * Matrix4f::RotationAxisAngle(axis, 0.8f), IsNear(expected));
}

TEST(Matrix4f, EulerAnglesTurnAboutZThenYThenXAndComeBack) {
    const Matrix4f rotation = Matrix4f::RotationEuler({0.3f, 0.7f, -1.1f});
    EXPECT_THAT(rotation,
                IsNearMatrix(Matrix4f::RotationZ(-1.1f) * Matrix4f::RotationY(0.7f) * Matrix4f::RotationX(0.3f)));
    EXPECT_THAT(rotation.GetEulerAngles(), IsNear({0.3f, 0.7f, -1.1f}));

    // With y at a quarter turn, x and z turn about the same axis and cannot be told apart. The
    // angles come back with x as 0 and z carrying the whole turn, so the matrices are compared
    // instead of the angles.
    const Matrix4f locked = Matrix4f::RotationEuler({0.3f, HalfPi, 0.4f});
    EXPECT_EQ(locked.GetEulerAngles().x, 0);
    EXPECT_THAT(Matrix4f::RotationEuler(locked.GetEulerAngles()), IsNearMatrix(locked, 1e-3f));
}

TEST(Matrix4f, InvertsAGeneralMatrixAndLeavesASingularOne) {
    const Matrix4f general({1, 0, 2, -1}, {3, 0, 0, 5}, {2, 1, 4, -3}, {1, 0, 5, 0});
    EXPECT_EQ(general.GetDeterminant(), 30);
    EXPECT_THAT(general * general.Inverted(), IsNearMatrix({}));

    Matrix4f flat = Matrix4f::Scaling(1, 0, 1);
    // A failed inversion reports false and must leave the matrix untouched.
    EXPECT_FALSE(flat.Invert());
    EXPECT_EQ(flat, Matrix4f::Scaling(1, 0, 1));

    // The determinant is 1, so the inverse has whole numbers and can be compared exactly.
    EXPECT_EQ(Matrix3f({1, 2, 3}, {0, 1, 4}, {5, 6, 0}).Inverted(), Matrix3f({-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}));
    EXPECT_FALSE(Matrix3f::Scaling({1, 1, 0}).Invert());
}

TEST(Matrix4f, OnlyTheFullDeterminantSeesEveryMirroring) {
    // Swapping two axes mirrors space. SarrusDeterminant adds only eight wrapped diagonal
    // products, and each of them meets a zero here, so it cannot stand in for the full
    // determinant.
    const Matrix4f mirrored = Matrix4f::FromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(mirrored.GetDeterminant(), -1);
    EXPECT_EQ(mirrored.SarrusDeterminant(), 0);
    // Sixteen different primes show which entries go into each product.
    EXPECT_EQ(Matrix4f({2, 3, 5, 7}, {11, 13, 17, 19}, {23, 29, 31, 37}, {41, 43, 47, 53}).SarrusDeterminant(),
              2 * 13 * 31 * 53 + 3 * 17 * 37 * 41 + 5 * 19 * 23 * 43 + 7 * 11 * 29 * 47 - 7 * 17 * 29 * 41 -
                  2 * 19 * 31 * 43 - 3 * 11 * 37 * 47 - 5 * 13 * 23 * 53);
}

TEST(Matrix4f, ValidityAndScale) {
    const Matrix4f placed = Matrix4f::RotationY(1) * Matrix4f::Translation(1, 2, 3);
    EXPECT_TRUE(placed.IsValid());
    EXPECT_FALSE(Matrix4f::Scaling(1, 0, 1).IsValid());
    EXPECT_FALSE(Matrix4f::Translation(NAN, 0, 0).IsValid());
    // The scale is applied before the placement, so removing it leaves the translation as it was.
    EXPECT_THAT((Matrix4f::Scaling(2, 3, 4) * placed).RemoveScale(), IsNearMatrix(placed));
}

TEST(Matrix4f, LookAtPutsTheTargetOnTheNegativeZAxis) {
    // The camera looks along -x, so its right is -z: the offset (0, 2, -1) from the eye becomes
    // (1, 2, 0). The up vector's length of 9 has no effect.
    const Matrix4f view = Matrix4f::LookAt({5, 1, 0}, {0, 1, 0}, {0, 9, 0});
    EXPECT_THAT(Vector3f(0, 1, 0) * view, IsNear({0, 0, -5}));
    EXPECT_THAT(Vector3f(5, 3, -1) * view, IsNear({1, 2, 0}));
    // The view direction is 45 degrees off level, and the x axis keeps the length of its cross
    // product with up, sin 45° = 0.7071, instead of 1.
    EXPECT_NEAR(Matrix4f::LookAt({}, {0, -1, -1}, {0, 1, 0}).GetColumn(0).x, std::sqrt(0.5f), 1e-6f);
}

TEST(Matrix4f, HangingAnglesGoRoundOnce) {
    // These angles count against the rotation that made the matrix and wrap into one positive
    // turn, so 0.5 reads as 2 pi - 0.5.
    EXPECT_NEAR(Matrix4f::RotationX(0.5f).GetAngleAboutX(), TwoPi - 0.5f, 1e-5f);
    EXPECT_NEAR(Matrix4f::RotationY(0.5f).GetAngleAboutY(), TwoPi - 0.5f, 1e-5f);
    EXPECT_NEAR(Matrix4f::RotationZ(0.5f).GetAngleAboutZ(), TwoPi - 0.5f, 1e-5f);
    EXPECT_NEAR((Matrix4f::RotationX(1) * Matrix4f::RotationY(-0.5f)).GetAngleAboutY(), 0.5f, 1e-5f);
}

TEST(Matrix4f, ProjectionDividesByW) {
    const Matrix4f perspective({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, -1}, {0, 0, 1, 0});
    // The row (2, 4, -2, 1) becomes (2, 4, 1) with w = 2, and dividing by w gives (1, 2, 0.5).
    EXPECT_THAT(perspective.TransformProjected({2, 4, -2}), IsNear({1, 2, 0.5f}));
}

} // namespace Core::Types::Composite
