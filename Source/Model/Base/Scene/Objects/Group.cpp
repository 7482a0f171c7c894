/*
 * Handles a group by passing each task on to its members, so nested groups are cloned, dumped,
 * visited and stored recursively. Visitors get matching enter and leave calls around the members.
 * The stream holds a kind, a count and the members one after another, while the block tree nests
 * the members' elements inside the group's.
 */
#include "Model/Base/Scene/Objects/Group.h"

#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/ProjectVisitor.h"

namespace Model::Base {

// The result is not null even if no member could be copied; it is then an empty group.
std::unique_ptr<Selectable> Group::Clone(Project* project) const {
    auto clone = Create(project);
    for (const Selectable& member : Members) {
        if (auto copy = member.Clone(project))
            clone->Members.AddWithoutUndo(std::move(copy));
    }
    return clone;
}

void Group::Dump(const String& source, std::uint16_t indent) const {
    DumpLine(source, indent, "+ Group");
    for (const Selectable& member : Members)
        member.Dump(source, static_cast<std::uint16_t>(indent + 2));
}

// EndAccept undoes these two calls in reverse order, so a visitor can keep its state on a stack.
void Group::BeginAccept(ProjectVisitor& visitor) {
    visitor.Enter(*this);
    visitor.EnterGroup(*this);
}

void Group::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

bool Group::AcceptChildren(ProjectVisitor& visitor) {
    const bool matches = visitor.Matches(*this);
    for (Selectable& member : Members)
        member.Walk(visitor);
    return matches;
}

void Group::EndAccept(ProjectVisitor& visitor) {
    visitor.LeaveGroup(*this);
    visitor.Leave(*this);
}

std::unique_ptr<Group> Group::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                            Project* project) {
    const auto children = element.Children();
    // Members are stored under the same element name as the group, so the first child decides
    // whether this is a group. An element without children passes as an empty group.
    if (element.Name() != ElementName || (!children.empty() && children.front().Name() != ElementName))
        return nullptr;

    auto group = Create(project);
    for (const BlockTree& child : children) {
        // Reading stops at the first error, and UnlessFailed then discards the members read so
        // far. A child that merely yields no member is skipped.
        if (context.HasError())
            break;
        if (auto member = Selectable::ReadBlockTree(context, child, project))
            group->Members.AddWithoutUndo(std::move(member));
    }
    return UnlessFailed(std::move(group), context);
}

void Group::WriteList(const DocumentNodeList<Selectable>& list, ProjectSerializationContext& context,
                      StreamWriter& writer) {
    // The count and the loop must use the same test, or a reader would misread what follows. Of
    // five selectables with two unavailable, the count is 3 and three are written.
    const auto isAvailable = [&](const Selectable& selectable) { return selectable.IsAvailable(context); };
    writer.WriteCount(list.CountIf(isAvailable));
    for (const Selectable& selectable : list) {
        if (isAvailable(selectable))
            selectable.WriteStream(context, writer);
    }
}

void Group::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    writer.Write(GetSelectableKind());
    WriteList(Members, context, writer);
}

bool Group::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    return WriteElement(context, parent) != nullptr;
}

BlockTree* Group::WriteElement(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(ElementName);
    // Members are not filtered by availability here, as they are in WriteList. Their results are
    // ignored because an error stays in the context, where UnlessFailed finds it.
    for (const Selectable& member : Members)
        member.WriteElement(context, element);
    return UnlessFailed(element, context);
}

} // namespace Model::Base
