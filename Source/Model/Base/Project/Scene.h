#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Model/Base/Project/ProjectItem.h"

namespace Model::Base {

/// A named record of where the objects that take part in scenes stand, and of whether they are shown.
class Scene final : public ProjectItem {
public:
    /// Names an object without referring to it, so it outlasts the object.
    class ObjectRecord final : public ProjectItem {
    public:
        static constexpr NodeKind Kind = 0x360000;

        explicit ObjectRecord(Project* project) : ProjectItem(project, Kind) {}

        Uuid ObjectIdentifier;
        Matrix4f Transformation;
        bool Hidden = false;
    };

    static constexpr NodeKind Kind = 0x150000;
    static constexpr PropertyId NameId = 0x150001;
    static constexpr PropertyId DMXControlSlotId = 0x150002;
    static constexpr PropertyId RecordsId = 0x150003;

    explicit Scene(Project* project) : ProjectItem(project, Kind) {}

    DocumentProperty<String> Name{*this, NameId};

    /// The number by which a camera's scene channel picks the scene. 0 is never picked.
    DocumentProperty<std::int32_t> DMXControlSlot{*this, DMXControlSlotId};
    DocumentNodeList<ObjectRecord> Records{*this, RecordsId};

    // Both take the write lock, and need a project.

    /// Replaces the records by the objects' present state.
    void Store(bool undoable);

    /// Skips the objects that have gone or no longer take part.
    void Recall(bool undoable);

    static std::unique_ptr<Scene> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// Null without an error for an element of another class.
    static std::unique_ptr<Scene> ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;
};

} // namespace Model::Base
