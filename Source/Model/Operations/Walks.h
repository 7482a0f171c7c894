#pragma once

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Objects/Object.h"

// What all operations are made of. One that changes the project takes the write lock, and is one edit or a part of the
// open one. One that only asks needs the caller to hold the lock, unless it says otherwise.

namespace Model::Operations {

using FilterModes = Base::ProjectVisitor::FilterModes;

/// Calls a function for each node of a class, or of a class below it, that the filter matches.
template <typename Node, typename Action>
class NodeVisitor final : public Base::ProjectVisitor {
public:
    NodeVisitor(FilterModes filter, Action action) : ProjectVisitor(filter), m_action(std::move(action)) {}

    using ProjectVisitor::Visit;
    void Visit(Node& node) override { m_action(node); }
    bool VisitsFixtureFrames() const override { return Base::IsFixtureFrameNode<Node>; }
    bool VisitsObjectMaterials() const override { return std::is_same_v<Node, Base::Material>; }

private:
    Action m_action;
};

template <typename Node, typename Action>
void ForEach(const Base::Project& project, FilterModes filter, Action action) {
    NodeVisitor<Node, Action> visitor(filter, std::move(action));
    project.Accept(visitor);
}

/// Within one selectable, itself included.
template <typename Node, typename Action>
void ForEach(Base::Selectable& selectable, FilterModes filter, Action action) {
    NodeVisitor<Node, Action> visitor(filter, std::move(action));
    selectable.Walk(visitor);
}

inline void RunInTransaction(Base::Project& project, Base::ProjectVisitor& operation) {
    const Base::WriteGuard guard(project);
    project.Accept(operation);
}

template <typename Node, typename Action>
void EditEach(Base::Project& project, FilterModes filter, Action action) {
    NodeVisitor<Node, Action> visitor(filter, std::move(action));
    RunInTransaction(project, visitor);
}

/// Also true for the handles of a measure.
inline bool IsAnnotation(const Base::Object& object) {
    return object.GetObjectKind() == Base::ObjectKinds::Annotation;
}

/// Sorts by when the items were selected.
inline std::uint32_t SelectionOrder(const Base::Selectable* selectable) {
    return static_cast<std::uint32_t>(selectable->GetSelectionStamp());
}

} // namespace Model::Operations
