#pragma once

#include "Model/Base/Project/ProjectVisitor.h"

/// An operation marks what it has made, so that a later walk can move it and select it. The walks need the write lock.
namespace Model::Base::Marking {

/// Marks or unmarks every node. Without `includeAll` it unmarks cameras, smoke and report items in any case.
class SetVisitor final : public ProjectVisitor {
public:
    SetVisitor(bool marked, bool includeAll, Scopes scope = Scopes::Project)
        : ProjectVisitor(FilterModes::All, scope), m_marked(marked), m_includeAll(includeAll) {}

    bool Enter(Selectable& selectable) override;

private:
    bool m_marked;
    bool m_includeAll;
};

/// Calls a function for every node, marked or not.
class AllVisitor final : public ProjectVisitor {
public:
    explicit AllVisitor(std::function<void(Selectable&)> function, Scopes scope = Scopes::Project)
        : ProjectVisitor(FilterModes::All, scope), m_function(std::move(function)) {}

    bool Enter(Selectable& selectable) override;

private:
    std::function<void(Selectable&)> m_function;
};

/// For an `AllVisitor`: turns the marks into the selection.
void SelectMarked(Selectable& selectable);

} // namespace Model::Base::Marking
