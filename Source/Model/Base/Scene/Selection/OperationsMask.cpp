/*
 * Answers whether the dragged template can replace an object, and gathers flags and orientations
 * from several objects.
 */
#include "Model/Base/Scene/Selection/OperationsMask.h"

#include "Model/Base/Lighting/LightingFixture.h"

namespace Model::Base {

bool OperationsMask::IsTemplateAReplacement() const {
    if (!Template)
        return false;
    if (Template->GetFixtureKind() == FixtureKinds::LightingFixture)
        return !static_cast<const LightingFixture*>(Template)->IsAccessory();
    return Template->GetFixtureKind() == FixtureKinds::LightingShape;
}

// Bits are only added, so a merge never withdraws support or lifts a block.
void OperationsMask::Merge(const OperationsMask& other, EditOperations operation) {
    if (other.IsSupported(operation))
        Support(operation);
    if (other.IsBlocked(operation))
        Block(operation);
}

void OperationsMask::AddOrientation(const Matrix4f& transformation) {
    Matrix4f orientation = transformation;
    orientation.SetTranslation({});
    // The first orientation is the reference for all later ones. The comparison is by bytes, so
    // even a rounding difference counts as different.
    if (!m_orientation)
        m_orientation = orientation;
    else if (!HaveSameBytes(orientation, *m_orientation))
        m_orientationsDiffer = true;
}

} // namespace Model::Base
