/*
 * Turns stored records back into objects and groups, choosing the class by a kind code in a stream
 * and by the element's name in a tree. In a stream `ReadNested` reads the first code and hands
 * over to `ReadObject` or `ReadGroup`, which calls it again for each member. One table serves both
 * forms, and a new kind needs a row there to be readable. In a tree the object's own element lies
 * inside a wrapper, which `WriteElement` adds and `ReadBlockTree` looks into.
 */
#include "Core/Log.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Wizard.h"

namespace Model::Base {

namespace {

using SelectablePointer = std::unique_ptr<Selectable>;

// The wrappers give the readers one signature, whatever pointer type the class returns, so that
// their addresses fit the table.
template <typename Class>
SelectablePointer ReadStreamAs(ProjectDeserializationContext& context, StreamReader& reader, Project* project) {
    return Class::ReadStream(context, reader, project);
}

template <typename Class>
SelectablePointer ReadElementAs(ProjectDeserializationContext& context, const BlockTree& element, Project* project) {
    return Class::ReadBlockTree(context, element, project);
}

// Both overloads go into the table under one name, and the type of each column picks the right
// one.
SelectablePointer ReadFixture(ProjectDeserializationContext& context, StreamReader& reader, Project* project) {
    return Fixture::ReadObject(context, reader, project);
}

SelectablePointer ReadFixture(ProjectDeserializationContext& context, const BlockTree& element, Project* project) {
    return Fixture::ReadElement(context, element, project);
}

SelectablePointer ReadWizard(ProjectDeserializationContext& context, StreamReader& reader, Project* project) {
    return Wizards::Wizard::CreateFromStream(context, reader, project);
}

SelectablePointer ReadWizard(ProjectDeserializationContext& context, const BlockTree& element, Project* project) {
    return Wizards::Wizard::CreateFromBlockTree(context, element, project);
}

struct ObjectReaders {
    ObjectKinds Kind;

    /// Starts after the two kind codes.
    SelectablePointer (*FromStream)(ProjectDeserializationContext&, StreamReader&, Project*);

    /// Gives null for an element of another name. None for a kind that is never a keyed selectable.
    SelectablePointer (*FromElement)(ProjectDeserializationContext&, const BlockTree&, Project*);
};

// Streams search this by kind and not by position, so the rows need not follow the order of the
// enum. `Annotation` has no row and counts as unknown.
constexpr ObjectReaders ReadersByKind[] = {
    {ObjectKinds::Camera, ReadStreamAs<Camera>, nullptr},
    {ObjectKinds::Fixture, ReadFixture, ReadFixture},
    {ObjectKinds::Static, ReadStreamAs<Static>, ReadElementAs<Static>},
    {ObjectKinds::Measure, ReadStreamAs<Measure>, ReadElementAs<Measure>},
    {ObjectKinds::Symbol, ReadStreamAs<Symbol>, ReadElementAs<Symbol>},
    {ObjectKinds::Truss, ReadStreamAs<Truss>, ReadElementAs<Truss>},
    {ObjectKinds::Wizard, ReadWizard, ReadWizard},
    {ObjectKinds::Smoke, ReadStreamAs<Smoke>, nullptr},
    {ObjectKinds::ReportItem, ReadStreamAs<ReportItem>, nullptr},
};

SelectablePointer ReadObject(ProjectDeserializationContext& context, StreamReader& reader, Project* project) {
    const auto kind = reader.Read<ObjectKinds>();
    // A failed read gives no real code, so it must not reach the search and be logged as an
    // unknown kind.
    if (context.Failed(reader))
        return nullptr;
    const auto readers = std::ranges::find(ReadersByKind, kind, &ObjectReaders::Kind);
    if (readers == std::end(ReadersByKind)) {
        Log::Error("Skipped an object of unknown kind {0}", static_cast<std::uint32_t>(kind));
        return nullptr;
    }
    return readers->FromStream(context, reader, project);
}

SelectablePointer ReadNested(ProjectDeserializationContext& context, StreamReader& reader, Project* project, int depth);

SelectablePointer ReadGroup(ProjectDeserializationContext& context, StreamReader& reader, Project* project, int depth) {
    // Bounds the recursion, and with it the stack, that a stream can ask for: the outermost group
    // has depth 1, so 256 nested groups pass and the 257th sets the error.
    if (depth > Selectable::MaximumGroupDepth) {
        Log::Error("Groups nest deeper than {0} levels", Selectable::MaximumGroupDepth);
        context.SetError();
        return nullptr;
    }
    auto group = Group::Create(project);
    // The count comes from the stream, so the failure test is what ends the loop early when a
    // wrong count outruns the data.
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left) {
        if (auto member = ReadNested(context, reader, project, depth))
            group->Members.AddWithoutUndo(std::move(member));
    }
    return group;
}

/// `depth` counts the groups around the selectable.
SelectablePointer ReadNested(ProjectDeserializationContext& context, StreamReader& reader, Project* project,
                             int depth) {
    SelectablePointer selectable;
    switch (reader.Read<SelectableKinds>()) {
    case SelectableKinds::Object: selectable = ReadObject(context, reader, project); break;
    case SelectableKinds::Group: selectable = ReadGroup(context, reader, project, depth + 1); break;
    }
    // After a failure the half-filled group from `ReadGroup` is dropped here rather than returned.
    return UnlessFailed(std::move(selectable), context, reader);
}

} // namespace

std::unique_ptr<Selectable> Selectable::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                   Project* project) {
    return ReadNested(context, reader, project, 0);
}

std::unique_ptr<Selectable> Selectable::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                      Project* project) {
    // A group is tried on the element itself, while an object is looked for in the wrapper's first
    // child.
    if (auto group = Group::ReadBlockTree(context, element, project))
        return group;
    if (element.Name() != ElementName || element.Children().empty())
        return nullptr;

    for (const ObjectReaders& readers : ReadersByKind) {
        if (!readers.FromElement)
            continue;
        if (auto object = readers.FromElement(context, element.Children().front(), project))
            return object;
    }
    return nullptr;
}

BlockTree* Selectable::WriteElement(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(ElementName);
    // The class adds its element to the wrapper, so that must exist first. Deleting it on a
    // failure leaves the parent as it was.
    if (WriteBlockTree(context, element))
        return &element;
    element.Delete();
    return nullptr;
}

} // namespace Model::Base
