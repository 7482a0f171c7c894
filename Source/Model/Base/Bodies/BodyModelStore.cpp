/*
 * Creates body model stores and fills one from the tree of an old file, under the hashes that the
 * file gives and without computing them anew.
 */
#include "Model/Base/Bodies/BodyModelStore.h"

#include "Core/IO/BlockTree.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Project/Project.h"

namespace Model::Base {

Ref<BodyModelStore> BodyModelStore::Create() {
    return Ref<BodyModelStore>(new BodyModelStore);
}

BodyModelStore* BodyModelStore::Of(Project* project) {
    return project ? &project->GetBodyModelStore() : nullptr;
}

Ref<BodyModelStore> BodyModelStore::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                  Project* project) {
    if (element.Name() != "BodyModelStore")
        return nullptr;
    const Ref<BodyModelStore> store = Create();
    for (const BlockTree& entry : element.Children()) {
        if (entry.Name() != "BodyModelReference")
            continue;
        const auto hash = entry.Find<std::uint32_t>(context, "BodyModelHash");
        const BlockTree* model = entry.FindChild("BodyModel");
        // With no uses yet, the store itself keeps the model until its first use ends. Add refuses
        // a null model and a taken hash, so the first of two equal entries stays.
        if (hash && model)
            store->m_models.Add(*hash, BodyModel::ReadBlockTree(context, *model, project), 0);
    }
    return context.HasError() ? nullptr : store;
}

} // namespace Model::Base
