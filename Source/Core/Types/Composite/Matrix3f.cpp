/*
 * Inverts a matrix through its cofactors, whose transpose divided by the determinant is the
 * inverse.
 */
#include "Core/Types/Composite/Matrix3f.h"

namespace Core::Types::Composite {

bool Matrix3f::Invert() {
    const Matrix3f cofactors(Cross(GetRow(1), GetRow(2)), Cross(GetRow(2), GetRow(0)), Cross(GetRow(0), GetRow(1)));
    // Expanding along row 0 reuses the first cofactor row, so the zero test costs one dot product.
    const float determinant = Dot(GetRow(0), cofactors.GetRow(0));
    if (determinant == 0)
        return false;

    *this = {cofactors.GetColumn(0) / determinant, cofactors.GetColumn(1) / determinant,
             cofactors.GetColumn(2) / determinant};
    return true;
}

Matrix3f Matrix3f::Inverted() const {
    Matrix3f inverse = *this;
    inverse.Invert();
    return inverse;
}

} // namespace Core::Types::Composite
