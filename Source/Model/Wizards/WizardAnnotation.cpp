/*
 * Lays out the host's unit text as a rectangular label, unless the query has a style that turns
 * object annotations off.
 */
#include "Model/Wizards/WizardAnnotation.h"

#include "Model/Plots/PlotStyle.h"

namespace Model::Wizards {

Base::Box3f WizardAnnotation::LayoutLabel(const Base::ExtentQuery& query, const Matrix4f& placement) const {
    if (query.Style && !query.Style->ObjectAnnotations.Get())
        return {};
    return LayoutRectangularLabel(query, placement, GetHost().Unit.Get());
}

} // namespace Model::Wizards
