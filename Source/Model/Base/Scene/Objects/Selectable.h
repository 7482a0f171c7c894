#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Model/Base/Project/ProjectItem.h"

#include <memory>

namespace Model::Base {

class Object;
class ProjectVisitor;

enum class SelectableKinds : std::uint32_t { Object = 0, Group = 1 };

/// What the user can select: a placed object or a group. It is read under the document's read lock and changed under
/// its write lock.
class Selectable : public ProjectItem {
public:
    static constexpr PropertyId SelectedId = 0x2F0001;
    static constexpr PropertyId HighlightedId = 0x2F0002;
    static constexpr PropertyId MarkedId = 0x2F0003;

    /// The deepest that groups may nest in a stream.
    static constexpr int MaximumGroupDepth = 256;

    // The three flags are never stored, and are set without undo.

    DocumentProperty<bool> Selected{*this, SelectedId};       ///< Change it through `SetSelected`.
    DocumentProperty<bool> Highlighted{*this, HighlightedId}; ///< A drop would act on it.
    DocumentProperty<bool> Marked{*this, MarkedId};           ///< An operation has just made it.

    SelectableKinds GetSelectableKind() const { return m_selectableKind; }
    bool IsGroup() const { return m_selectableKind == SelectableKinds::Group; }

    /// Null for a group.
    Object* AsObject();
    const Object* AsObject() const;

    /// Cameras, smoke and report items, which "select all" and the scene's extent leave out.
    bool IsAuxiliary() const;

    /// Orders selectables by when they were last selected.
    std::int32_t GetSelectionStamp() const { return m_selectionStamp; }

    /// Sets this node's flag alone, and stamps it when `selected` is true. With `includeAnnotation` an object that has
    /// a label first sets that label's.
    virtual void SetSelected(bool selected, bool includeAnnotation = false);

    /// An unattached copy for `project`, which may be null. Null for what cannot be copied on its own.
    virtual std::unique_ptr<Selectable> Clone(Project* project) const = 0;

    /// Describes the node in the log.
    virtual void Dump(const String& source, std::uint16_t indent) const = 0;

    /// Takes a visitor through the four steps below.
    void Walk(ProjectVisitor& visitor);

    virtual void BeginAccept(ProjectVisitor& visitor);

    /// Has the visitor visit the node as its own class, if the visitor's filter matches it.
    virtual void Accept(ProjectVisitor& visitor) = 0;

    /// Leads the visitor to what the node owns. Returns whether the filter matches the node itself.
    virtual bool AcceptChildren(ProjectVisitor& visitor);
    virtual void EndAccept(ProjectVisitor& visitor);

    /// Both read a selectable of any class for `project`, which may be null. They give null with the context's error
    /// flag set for a damaged record, and null alone for a class that they do not know.
    static std::unique_ptr<Selectable> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                  Project* project);
    static std::unique_ptr<Selectable> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                     Project* project);

    /// Whether the context's version can hold the node. One that it cannot hold writes nothing.
    virtual bool IsAvailable(const StreamingContext&) const { return true; }

    /// Writes all that `ReadStream` reads, from the kind codes on.
    virtual void WriteStream(ProjectSerializationContext&, StreamWriter&) const {}

    /// Adds the class's own element to `parent`. False when the class has no keyed form, or on an error.
    virtual bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const = 0;

    /// Adds to `parent` the element that `ReadBlockTree` reads. Null, with nothing added, when that fails.
    virtual BlockTree* WriteElement(ProjectSerializationContext& context, BlockTree& parent) const;

    /// Also clears the three flags.
    void Detach(bool fromUndo) override;

protected:
    static constexpr const char* ElementName = "Selectable";

    Selectable(SelectableKinds selectableKind, Project* project, NodeKind nodeKind)
        : ProjectItem(project, nodeKind), m_selectableKind(selectableKind) {}

    static void DumpLine(const String& source, std::uint16_t indent, const String& text);

private:
    const SelectableKinds m_selectableKind;
    std::int32_t m_selectionStamp = 0;
};

} // namespace Model::Base
