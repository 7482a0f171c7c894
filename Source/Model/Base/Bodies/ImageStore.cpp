/*
 * Creates image stores and fills one from the tree of an old file, keyed by each image's id.
 */
#include "Model/Base/Bodies/ImageStore.h"

#include "Core/IO/BlockTree.h"
#include "Core/Imaging/Image.h"
#include "Model/Base/Project/Project.h"

namespace Model::Base {

Ref<ImageStore> ImageStore::Create() {
    return Ref<ImageStore>(new ImageStore);
}

ImageStore* ImageStore::Of(Project* project) {
    return project ? &project->GetImageStore() : nullptr;
}

Ref<ImageStore> ImageStore::ReadBlockTree(StreamingContext& context, const BlockTree& element) {
    if (element.Name() != "ImageStore")
        return nullptr;
    const Ref<ImageStore> store = Create();
    // Images enter with no use, so the store itself keeps them until a first use ends. Of two with
    // the same id, the first stays.
    for (const BlockTree& child : element.Children())
        if (const Ref<Image> image = Image::ReadBlockTree(context, child, "Image"))
            store->m_images.Add(image->Id(), image, 0);
    return context.HasError() ? nullptr : store;
}

} // namespace Model::Base
