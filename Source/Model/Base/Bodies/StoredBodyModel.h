#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>
#include <functional>

namespace Model::Base {

class BodyModel;
class BodyModelBuilder;
class BodyModelStore;
class Project;
class ProjectSerializationContext;

/// One use of a body model. A handle that is bound to a store keeps the model there, and a file then holds the model in
/// full only once. A handle never changes, so any thread may read it. Every `store` and `project` below may be null,
/// which gives unbound handles.
class StoredBodyModel final : public Core::ReferenceCounted {
public:
    ~StoredBodyModel() override;

    StoredBodyModel(const StoredBodyModel&) = delete;
    StoredBodyModel& operator=(const StoredBodyModel&) = delete;

    /// Null when the store has no model under `hash`.
    static Ref<StoredBodyModel> Find(std::uint32_t hash, BodyModelStore* store);

    /// Enters the model under `hash`. The handle is unbound when the hash is taken, and null for a null model.
    static Ref<StoredBodyModel> Create(std::uint32_t hash, const Ref<const BodyModel>& model, BodyModelStore* store);

    /// As `Create`, but a model that the store already has under `hash` wins.
    static Ref<StoredBodyModel> FindOrCreate(std::uint32_t hash, const Ref<const BodyModel>& model,
                                             BodyModelStore* store);

    /// For generated geometry: `addShapes` runs only when the project has no model under the hash of its parameters.
    static Ref<StoredBodyModel> FindOrBuild(std::uint32_t parameterHash, Project* project,
                                            const std::function<void(BodyModelBuilder&)>& addShapes);

    /// A handle on the same model in another project, which gets a copy if it needs one. Null for a null handle.
    static Ref<StoredBodyModel> Rebind(const Ref<StoredBodyModel>& handle, Project* project);

    /// In the keyed form `parent` holds either a reference under `hashKey` or the model under `name`. The readers give
    /// null for a damaged model, and for a reference that the project cannot resolve.
    static Ref<StoredBodyModel> ReadBlockTree(StreamingContext& context, const BlockTree& parent, Project* project,
                                              const String& name, const String& hashKey);
    static Ref<StoredBodyModel> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);

    static void WriteBlockTree(const StoredBodyModel& handle, ProjectSerializationContext& context, BlockTree& parent,
                               const String& name, const String& hashKey);
    static void WriteStream(const StoredBodyModel& handle, ProjectSerializationContext& context, StreamWriter& writer);

    /// The key in the store: the model's own hash, or that of the parameters it was built from.
    std::uint32_t GetHash() const { return m_hash; }

    /// Never null.
    const Ref<const BodyModel>& GetModel() const { return m_model; }

    /// Null for an unbound handle.
    BodyModelStore* GetStore() const { return m_store.Get(); }

private:
    StoredBodyModel(std::uint32_t hash, const Ref<const BodyModel>& model, BodyModelStore* store);

    /// The handle of a use of the store that is counted already. When there is no memory for it, it ends the use again
    /// before it passes the failure on, so that the store keeps no entry that outlives its model.
    static Ref<StoredBodyModel> Adopt(std::uint32_t hash, const Ref<const BodyModel>& model, BodyModelStore* store);

    static Ref<StoredBodyModel> Register(const Ref<const BodyModel>& model, Project* project);

    /// Whether the file already holds the model. If not, the caller must write it now.
    bool ClaimReference(ProjectSerializationContext& context) const;

    std::uint32_t m_hash;
    Ref<const BodyModel> m_model;
    Ref<BodyModelStore> m_store;
};

} // namespace Model::Base
