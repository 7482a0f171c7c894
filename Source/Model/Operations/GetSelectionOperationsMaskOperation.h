#pragma once

#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"

namespace Model::Operations {

/// Asks the items that a filter matches what they allow. The caller holds the document lock.
class GetSelectionOperationsMaskOperation final : public Base::ProjectVisitor {
public:
    /// Over the whole project. `fixtureTemplate` and `frameList` are what is being dragged, if anything.
    static Base::OperationsMask Run(const Base::Project& project, FilterModes filterMode,
                                    Base::TransformViews view = Base::TransformViews::Model,
                                    const Base::Fixture* fixtureTemplate = nullptr,
                                    const Base::FrameList* frameList = nullptr);

    /// For a walk of the caller's own, which adds to `mask`.
    GetSelectionOperationsMaskOperation(Base::OperationsMask& mask, FilterModes filterMode)
        : ProjectVisitor(filterMode), m_mask(mask) {}

    bool Enter(Base::Selectable& selectable) override;
    void Leave(Base::Selectable& selectable) override;
    bool EnterGroup(Base::Selectable& group) override;

    using ProjectVisitor::Visit;
    void Visit(Base::Object& object) override;
    void Visit(Base::Group& group) override;

private:
    void CountIfTopLevel();

    Base::OperationsMask& m_mask;
    int m_depth = 0;
    int m_topLevelCount = 0;
};

} // namespace Model::Operations
