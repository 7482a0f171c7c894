#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {

class ImageStore;
class ProjectSerializationContext;

/// One use of an image. A handle that is bound to a store keeps the image there, and a file then holds the image in
/// full only once. A handle never changes, so any thread may read it. Every `store` below may be null, which gives
/// unbound handles.
class ImageStoredImage final : public Core::ReferenceCounted {
public:
    ~ImageStoredImage() override;

    ImageStoredImage(const ImageStoredImage&) = delete;
    ImageStoredImage& operator=(const ImageStoredImage&) = delete;

    /// Null when the store has no such image.
    static Ref<ImageStoredImage> Find(const Uuid& id, ImageStore* store);

    /// A handle on the store's image of the same identity, which is this one if it had none. Null for a null image.
    static Ref<ImageStoredImage> FindOrCreate(const Ref<Image>& image, ImageStore* store);

    /// A handle on the same image in another store. Null for a null handle.
    static Ref<ImageStoredImage> Rebind(const Ref<ImageStoredImage>& handle, ImageStore* store);

    /// The readers give null for a damaged image, and for a reference that the store cannot resolve.
    static Ref<ImageStoredImage> ReadBlockTree(ImageStore* store, StreamingContext& context, const BlockTree& element);
    static Ref<ImageStoredImage> ReadStream(ImageStore* store, StreamingContext& context, StreamReader& reader);

    /// The new child of `parent`, or null when the image cannot be written.
    static BlockTree* WriteBlockTree(const ImageStoredImage& handle, ProjectSerializationContext& context,
                                     BlockTree& parent, const String& name);
    static void WriteStream(const ImageStoredImage& handle, ProjectSerializationContext& context, StreamWriter& writer);

    /// Never null.
    const Ref<Image>& GetImage() const { return m_image; }
    const Uuid& GetId() const { return m_id; }

    /// Null for an unbound handle.
    ImageStore* GetStore() const { return m_store.Get(); }

private:
    ImageStoredImage(const Ref<Image>& image, ImageStore* store);

    /// The handle of a use of the store that is counted already. When there is no memory for it, it ends the use again
    /// before it passes the failure on, so that the store keeps no entry that outlives its image.
    static Ref<ImageStoredImage> Adopt(const Ref<Image>& image, ImageStore* store);

    bool IsWritten(const ProjectSerializationContext& context) const;

    Ref<Image> m_image;
    Uuid m_id;
    Ref<ImageStore> m_store;
};

} // namespace Model::Base
