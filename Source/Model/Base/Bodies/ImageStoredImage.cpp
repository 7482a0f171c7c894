/*
 * Ties handles to an image store's use counts, and writes a bound image in full once and then by
 * id. Find and FindOrCreate take one use from the store before Adopt makes the handle, and the
 * handle's destructor ends that use. The writers note ids in the context's WrittenImages, so a
 * reference resolves only when the full image was read into the same store before it.
 */
#include "Model/Base/Bodies/ImageStoredImage.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

#include <new>

namespace Model::Base {

ImageStoredImage::ImageStoredImage(const Ref<Image>& image, ImageStore* store)
    : m_image(image), m_id(image->Id()), m_store(store) {}

ImageStoredImage::~ImageStoredImage() {
    // Runs before the members go, so m_image still holds the image while the store drops its
    // entry, as Release requires.
    if (m_store)
        m_store->m_images.Release(m_id);
}

Ref<ImageStoredImage> ImageStoredImage::Adopt(const Ref<Image>& image, ImageStore* store) {
    try {
        return new ImageStoredImage(image, store);
    } catch (const std::bad_alloc&) {
        // No handle exists whose destructor could end the counted use, so it is ended here.
        if (store)
            store->m_images.Release(image->Id());
        throw;
    }
}

Ref<ImageStoredImage> ImageStoredImage::Find(const Uuid& id, ImageStore* store) {
    const Ref<Image> image = store ? store->m_images.Find(id) : nullptr;
    return image ? Adopt(image, store) : nullptr;
}

Ref<ImageStoredImage> ImageStoredImage::FindOrCreate(const Ref<Image>& image, ImageStore* store) {
    if (!image)
        return nullptr;
    if (Ref<ImageStoredImage> found = Find(image->Id(), store))
        return found;
    const bool added = store && store->m_images.Add(image->Id(), image, 1);
    // The destructor ends one use, so the handle is bound only when Add has counted one for it.
    return Adopt(image, added ? store : nullptr);
}

Ref<ImageStoredImage> ImageStoredImage::Rebind(const Ref<ImageStoredImage>& handle, ImageStore* store) {
    // A null store goes on to FindOrCreate, which gives an unbound handle on the same image.
    if (!handle || (store && handle->m_store == store))
        return handle;
    return FindOrCreate(handle->m_image, store);
}

bool ImageStoredImage::IsWritten(const ProjectSerializationContext& context) const {
    return m_store && context.WrittenImages.contains(m_id);
}

Ref<ImageStoredImage> ImageStoredImage::ReadBlockTree(ImageStore* store, StreamingContext& context,
                                                      const BlockTree& element) {
    if (const Ref<Image> image = Image::ReadBlockTree(context, element, element.Name()))
        return FindOrCreate(image, store);
    Uuid id;
    // An element that yields no image may be a reference, which holds just the id under "I".
    return store && element.Get(context, "I", id) ? Find(id, store) : nullptr;
}

BlockTree* ImageStoredImage::WriteBlockTree(const ImageStoredImage& handle, ProjectSerializationContext& context,
                                            BlockTree& parent, const String& name) {
    if (handle.IsWritten(context)) {
        BlockTree& reference = parent.AddChild(name);
        reference.Put(context, "I", handle.m_id);
        return &reference;
    }
    BlockTree* element = handle.m_image->WriteBlockTree(context, parent, name);
    if (element && handle.m_store)
        context.WrittenImages.insert(handle.m_id);
    return element;
}

Ref<ImageStoredImage> ImageStoredImage::ReadStream(ImageStore* store, StreamingContext& context, StreamReader& reader) {
    const bool isReference = reader.Read<bool>();
    return isReference ? Find(reader.ReadUuid(), store) : FindOrCreate(Image::ReadStream(context, reader), store);
}

void ImageStoredImage::WriteStream(const ImageStoredImage& handle, ProjectSerializationContext& context,
                                   StreamWriter& writer) {
    const bool isReference = handle.IsWritten(context);
    writer.Write(isReference);
    if (isReference) {
        writer.Write(handle.m_id);
        return;
    }
    if (!handle.m_image->WriteStream(writer))
        context.SetError();
    context.WrittenImages.insert(handle.m_id);
}

} // namespace Model::Base
