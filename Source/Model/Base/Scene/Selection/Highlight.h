#pragma once

#include "Model/Base/Project/ProjectVisitor.h"

namespace Model::Base {
class Project;
}

/// The highlight shows what a drop into a view would act on.
namespace Model::Base::Highlight {

/// Counts the highlighted nodes.
class GetVisitor final : public ProjectVisitor {
public:
    int HighlightedCount = 0;
    int HighlightedRootCount = 0;
    int ItemCount = 0; ///< Without labels and handles.
    int MotionFixtureCount = 0;

    bool Enter(Selectable& selectable) override;
    void Leave(Selectable&) override { --m_depth; }

private:
    int m_depth = 0;
};

/// Sets the flag of every node.
class SetVisitor final : public ProjectVisitor {
public:
    explicit SetVisitor(bool highlighted) : m_highlighted(highlighted) {}

    bool Enter(Selectable& selectable) override;

private:
    bool m_highlighted;
};

// The caller of these two holds the document lock.

bool IsAnyHighlighted(const Project& project);
bool IsMultipleHighlighted(const Project& project);

void Clear(Project& project);

} // namespace Model::Base::Highlight
