#pragma once

#include "Model/Base/Scene/Objects/Annotation.h"

namespace Model::Wizards {

/// The label that shows a wizard's unit text.
class WizardAnnotation final : public Base::Annotation {
public:
    explicit WizardAnnotation(Base::Object& host) : Annotation(host, 0, false) {}

    Base::Box3f LayoutLabel(const Base::ExtentQuery& query, const Matrix4f& placement) const override;
};

} // namespace Model::Wizards
