#pragma once

#include "Model/Base/Scene/Objects/Selectable.h"

namespace Model::Base {

/// Selectables that are selected, moved, cloned and stored together. It has no place of its own.
class Group final : public Selectable {
public:
    static constexpr NodeKind Kind = 0x20000;
    static constexpr PropertyId MembersId = 0x20001;

    explicit Group(Project* project) : Selectable(SelectableKinds::Group, project, Kind) {}

    static std::unique_ptr<Group> Create(Project* project) { return std::make_unique<Group>(project); }

    DocumentNodeList<Selectable> Members{*this, MembersId};

    /// Leaves out the members that cannot be copied.
    std::unique_ptr<Selectable> Clone(Project* project) const override;
    void Dump(const String& source, std::uint16_t indent) const override;

    void BeginAccept(ProjectVisitor& visitor) override;
    void Accept(ProjectVisitor& visitor) override;

    /// Walks every member, whether the filter matches the group or not.
    bool AcceptChildren(ProjectVisitor& visitor) override;
    void EndAccept(ProjectVisitor& visitor) override;

    /// Null for an element that is no group's, and on an error.
    static std::unique_ptr<Group> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                Project* project);

    /// Writes the number of the selectables that the context's version can hold, and then those.
    static void WriteList(const DocumentNodeList<Selectable>& list, ProjectSerializationContext& context,
                          StreamWriter& writer);

    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;
    BlockTree* WriteElement(ProjectSerializationContext& context, BlockTree& parent) const override;
};

} // namespace Model::Base
