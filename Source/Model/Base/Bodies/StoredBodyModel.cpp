/*
 * Hands out handles on body models that a project's store shares by hash. A bound handle stands
 * for one counted use: the lookup or entry in the store counts it, `Adopt` wraps it, and the
 * destructor ends it. The writers put a model in full for its first bound handle and only a hash
 * for later ones. The readers look such a hash up in the store, so the full model has to be read
 * before its references.
 */
#include "Model/Base/Bodies/StoredBodyModel.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

#include <new>

namespace Model::Base {

StoredBodyModel::StoredBodyModel(std::uint32_t hash, const Ref<const BodyModel>& model, BodyModelStore* store)
    : m_hash(hash), m_model(model), m_store(store) {}

StoredBodyModel::~StoredBodyModel() {
    if (m_store)
        m_store->m_models.Release(m_hash);
}

Ref<StoredBodyModel> StoredBodyModel::Adopt(std::uint32_t hash, const Ref<const BodyModel>& model,
                                            BodyModelStore* store) {
    try {
        return new StoredBodyModel(hash, model, store);
    } catch (const std::bad_alloc&) {
        // No handle exists whose destructor could end the use that the caller has counted.
        if (store)
            store->m_models.Release(hash);
        throw;
    }
}

Ref<StoredBodyModel> StoredBodyModel::Find(std::uint32_t hash, BodyModelStore* store) {
    const Ref<const BodyModel> model = store ? store->m_models.Find(hash) : nullptr;
    return model ? Adopt(hash, model, store) : nullptr;
}

Ref<StoredBodyModel> StoredBodyModel::Create(std::uint32_t hash, const Ref<const BodyModel>& model,
                                             BodyModelStore* store) {
    if (!model)
        return nullptr;
    // When the hash is taken, the handle gets no store: with one, its destructor would end a use
    // of the model already there.
    const bool added = store && store->m_models.Add(hash, model, 1);
    return Adopt(hash, model, added ? store : nullptr);
}

Ref<StoredBodyModel> StoredBodyModel::FindOrCreate(std::uint32_t hash, const Ref<const BodyModel>& model,
                                                   BodyModelStore* store) {
    if (!model)
        return nullptr;
    if (!store)
        return new StoredBodyModel(hash, model, nullptr);
    return Adopt(hash, store->m_models.FindOrAdd(hash, model), store);
}

Ref<StoredBodyModel> StoredBodyModel::FindOrBuild(std::uint32_t parameterHash, Project* project,
                                                  const std::function<void(BodyModelBuilder&)>& addShapes) {
    BodyModelStore* const store = BodyModelStore::Of(project);
    if (Ref<StoredBodyModel> found = Find(parameterHash, store))
        return found;
    BodyModelBuilder builder;
    addShapes(builder);
    // If another caller has entered the hash since the lookup, the model just built still comes
    // back, in an unbound handle.
    return Create(parameterHash, builder.Finish(), store);
}

Ref<StoredBodyModel> StoredBodyModel::Rebind(const Ref<StoredBodyModel>& handle, Project* project) {
    BodyModelStore* const store = BodyModelStore::Of(project);
    if (!handle || (store && handle->m_store == store))
        return handle;
    const Ref<StoredBodyModel> found = Find(handle->m_hash, store);
    return found ? found : Create(handle->m_hash, handle->m_model->Clone(project), store);
}

Ref<StoredBodyModel> StoredBodyModel::Register(const Ref<const BodyModel>& model, Project* project) {
    return model ? FindOrCreate(model->Hash, model, BodyModelStore::Of(project)) : nullptr;
}

// Goes by the model's `CurrentHash`, not by `m_hash`, which may stem from build parameters. Of
// three bound handles with the same `CurrentHash`, the first enters it and gets false, the other
// two get true. An unbound handle enters nothing and gets false each time, so its model is written
// in full.
bool StoredBodyModel::ClaimReference(ProjectSerializationContext& context) const {
    return m_store && !context.WrittenBodyModels.insert(m_model->CurrentHash).second;
}

Ref<StoredBodyModel> StoredBodyModel::ReadBlockTree(StreamingContext& context, const BlockTree& parent,
                                                    Project* project, const String& name, const String& hashKey) {
    // A hash that the project cannot resolve does not end the search: a full model under `name` is
    // tried next.
    if (std::uint32_t hash = 0; project && parent.Get(context, hashKey, hash))
        if (Ref<StoredBodyModel> found = Find(hash, BodyModelStore::Of(project)))
            return found;
    const BlockTree* element = parent.FindChild(name);
    return element ? Register(BodyModel::ReadBlockTree(context, *element, project), project) : nullptr;
}

void StoredBodyModel::WriteBlockTree(const StoredBodyModel& handle, ProjectSerializationContext& context,
                                     BlockTree& parent, const String& name, const String& hashKey) {
    if (handle.ClaimReference(context))
        parent.Put(context, hashKey, handle.m_model->CurrentHash);
    else
        handle.m_model->WriteBlockTree(context, parent, name);
}

Ref<StoredBodyModel> StoredBodyModel::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    const bool isReference = reader.Read<bool>();
    // The hash is taken from the stream even when the lookup fails, so the reader ends up behind
    // it either way.
    return isReference ? Find(reader.ReadUInt32(), BodyModelStore::Of(project))
                       : Register(BodyModel::ReadStream(context, reader, project), project);
}

void StoredBodyModel::WriteStream(const StoredBodyModel& handle, ProjectSerializationContext& context,
                                  StreamWriter& writer) {
    // Asked once and kept, because claiming enters the hash: a second call would give true for a
    // bound handle, and the flag would no longer match what follows it.
    const bool isReference = handle.ClaimReference(context);
    writer.Write(isReference);
    if (isReference)
        writer.Write(handle.m_model->CurrentHash);
    else
        handle.m_model->WriteStream(context, writer);
}

} // namespace Model::Base
