/*
 * Takes a snapshot of the objects' transformations and visibility, puts it back on request, and
 * reads and writes it in a stream and a tree form. `Store` and `Recall` meet only through the
 * records, which hold identifiers, so `Recall` has to look each object up again. Each form has a
 * reader and a writer that must agree, on the order of fields in the stream and on the names in
 * the tree.
 */
#include "Model/Base/Project/Scene.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Objects/ObjectFinder.h"

namespace Model::Base {

void Scene::Store(bool undoable) {
    const WriteGuard guard(GetDocument());
    // The old records go before the walk adds new ones, so storing twice does not leave the first
    // snapshot behind.
    if (undoable) {
        for (ObjectRecord& record : Records)
            Records.Remove(record);
    } else {
        Records.Clear();
    }

    // Fixtures, cameras, trusses and the like arrive here too, because their own overloads fall
    // back to `Object`. The default filter mode is `All`, so the selection has no influence.
    FunctionVisitor<Object> collector([&](const Object& object) {
        if (!object.IncludeInScenes.Get())
            return;
        auto record = std::make_unique<ObjectRecord>(GetProject());
        record->ObjectIdentifier = object.GetIdentifier();
        record->Transformation = object.Transformation.Get();
        record->Hidden = object.Hidden.Get();
        // Uses the same `undoable` as the removal above, so both halves of the replacement are
        // recorded in the same way.
        Records.Add(std::move(record), undoable);
    });
    GetProject()->Accept(collector);
}

void Scene::Recall(bool undoable) {
    const WriteGuard guard(GetDocument());
    // Built once, after the lock is taken, and used for all the records.
    const Object::Finder objects(*GetProject());
    for (const ObjectRecord& record : Records) {
        // The object's present flag counts, not the one it had when the scene was stored. Objects
        // without a record keep their state.
        if (Object* object = objects.Find(record.ObjectIdentifier); object && object->IncludeInScenes.Get()) {
            object->Transformation.Set(record.Transformation, undoable);
            object->Hidden.Set(record.Hidden, undoable);
        }
    }
}

std::unique_ptr<Scene> Scene::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto scene = std::make_unique<Scene>(project);
    scene->SetIdentifier(reader.ReadUuid());
    LoadAll(reader, scene->Name, scene->DMXControlSlot);
    // The count comes from the stream, so failure is tested before each record. A count of 1000 in
    // a stream that breaks off after three records does not lead to 1000 of them.
    for (auto left = reader.Read<std::uint32_t>(); left > 0 && !context.Failed(reader); --left) {
        auto record = std::make_unique<ObjectRecord>(project);
        reader.ReadFields(record->ObjectIdentifier, record->Transformation, record->Hidden);
        scene->Records.AddWithoutUndo(std::move(record));
    }
    return UnlessFailed(std::move(scene), context, reader);
}

void Scene::WriteStream(StreamingContext& /*context*/, StreamWriter& writer) const {
    writer.Write(GetIdentifier());
    SaveAll(writer, Name, DMXControlSlot);
    // The reader takes exactly this many records, as a 32-bit number, so the count has to come
    // before them and match the loop below.
    writer.Write(static_cast<std::uint32_t>(Records.GetCount()));
    for (const ObjectRecord& record : Records)
        writer.WriteFields(record.ObjectIdentifier, record.Transformation, record.Hidden);
}

std::unique_ptr<Scene> Scene::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project) {
    if (element.Name() != "Scene")
        return nullptr;

    auto scene = std::make_unique<Scene>(project);
    // Without the key, the scene keeps the identifier it was constructed with.
    if (const auto identifier = element.Find<Uuid>(context, "Identifier"))
        scene->SetIdentifier(*identifier);
    scene->Name.Load(context, element, "Name");
    scene->DMXControlSlot.Load(context, element, "DMXControlSlot");
    for (const BlockTree& child : element.Children()) {
        // Children with other names are passed over and do not make the scene fail.
        if (child.Name() != "ObjectRecord")
            continue;
        auto record = std::make_unique<ObjectRecord>(project);
        child.Get(context, "Identifier", record->ObjectIdentifier);
        child.Get(context, "Transformation", record->Transformation);
        child.Get(context, "Hidden", record->Hidden);
        scene->Records.AddWithoutUndo(std::move(record));
    }
    return UnlessFailed(std::move(scene), context);
}

BlockTree* Scene::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Scene");
    element.Put(context, "Identifier", GetIdentifier());
    Name.Save(context, element, "Name");
    DMXControlSlot.Save(context, element, "DMXControlSlot");
    // No count is written here, since the reader finds the records by the name of their element.
    for (const ObjectRecord& record : Records) {
        BlockTree& child = element.AddChild("ObjectRecord");
        child.Put(context, "Identifier", record.ObjectIdentifier);
        child.Put(context, "Transformation", record.Transformation);
        child.Put(context, "Hidden", record.Hidden);
    }
    return UnlessFailed(element, context);
}

} // namespace Model::Base
