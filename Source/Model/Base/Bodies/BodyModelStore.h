#pragma once

#include "Core/Vocabulary.h"
#include "Model/Base/Bodies/SharedItemTable.h"

namespace Model::Base {

class BodyModel;
class Project;

/// Keeps each of a project's body models once. Equal hashes count as the same model, which files rely on. Models enter
/// and are found through `StoredBodyModel`, whose handles also keep the store alive. Any thread may use it.
class BodyModelStore final : public Core::ReferenceCounted {
public:
    static Ref<BodyModelStore> Create();

    /// The store of `project`, or null for none.
    static BodyModelStore* Of(Project* project);

    /// The store that a "BodyModelStore" element of an old file holds; null for any other element and after an error.
    /// The models' textures go into the image store of `project`.
    static Ref<BodyModelStore> ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project);

    std::size_t Count() const { return m_models.Count(); }

private:
    friend class StoredBodyModel;

    BodyModelStore() = default;

    SharedItemTable<std::uint32_t, const BodyModel> m_models;
};

} // namespace Model::Base
