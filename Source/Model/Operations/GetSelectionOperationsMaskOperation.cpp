/*
 * Works out which edit operations a set of items permits, by walking them and letting each object
 * write its flags into a shared mask. Enter and Leave keep the nesting depth, from which the
 * visits tell top-level items from members of groups.
 */
#include "Model/Operations/GetSelectionOperationsMaskOperation.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Objects/Group.h"

namespace Model::Operations {

Base::OperationsMask GetSelectionOperationsMaskOperation::Run(const Base::Project& project, FilterModes filterMode,
                                                              Base::TransformViews view,
                                                              const Base::Fixture* fixtureTemplate,
                                                              const Base::FrameList* frameList) {
    // The template, frame list and view go in before the walk, because each object is handed this
    // mask when it is asked for its flags.
    Base::OperationsMask mask;
    mask.Template = fixtureTemplate;
    mask.FrameList = frameList;
    mask.View = view;
    GetSelectionOperationsMaskOperation operation(mask, filterMode);
    project.Accept(operation);
    return mask;
}

bool GetSelectionOperationsMaskOperation::Enter(Base::Selectable&) {
    ++m_depth;
    return true;
}

void GetSelectionOperationsMaskOperation::Leave(Base::Selectable&) {
    --m_depth;
}

bool GetSelectionOperationsMaskOperation::EnterGroup(Base::Selectable& group) {
    const auto& members = static_cast<Base::Group&>(group).Members;
    const std::size_t selected = members.CountIf([](const Base::Selectable& member) { return member.Selected.Get(); });
    // Blocks a group that is selected in part: of three members, one or two selected block it,
    // none or all three do not.
    if (selected > 0 && selected < members.GetCount())
        m_mask.Block(Base::EditOperations::Clone, Base::EditOperations::Replace, Base::EditOperations::Delete);
    return true;
}

void GetSelectionOperationsMaskOperation::Visit(Base::Object& object) {
    CountIfTopLevel();
    object.GetOperationFlags(m_mask);
}

void GetSelectionOperationsMaskOperation::Visit(Base::Group&) {
    CountIfTopLevel();
    if (m_depth == 1)
        m_mask.Support(Base::EditOperations::BreakGroup);
}

void GetSelectionOperationsMaskOperation::CountIfTopLevel() {
    // The count rises only at depth 1, thanks to the short circuit, so the second top-level item
    // allows grouping and nested ones never do.
    if (m_depth == 1 && ++m_topLevelCount > 1)
        m_mask.Support(Base::EditOperations::Group);
}

} // namespace Model::Operations
