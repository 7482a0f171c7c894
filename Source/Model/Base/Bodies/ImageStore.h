#pragma once

#include "Core/Vocabulary.h"
#include "Model/Base/Bodies/SharedItemTable.h"

namespace Model::Base {

class Project;

/// Keeps each of a project's images once, by its identity. Images enter and are found through `ImageStoredImage`,
/// whose handles also keep the store alive. Any thread may use it.
class ImageStore final : public Core::ReferenceCounted {
public:
    static Ref<ImageStore> Create();

    /// The store of `project`, or null for none.
    static ImageStore* Of(Project* project);

    /// The store that an "ImageStore" element of an old file holds; null for any other element and after an error.
    static Ref<ImageStore> ReadBlockTree(StreamingContext& context, const BlockTree& element);

    std::size_t Count() const { return m_images.Count(); }

private:
    friend class ImageStoredImage;

    ImageStore() = default;

    SharedItemTable<Uuid, Image> m_images;
};

} // namespace Model::Base
