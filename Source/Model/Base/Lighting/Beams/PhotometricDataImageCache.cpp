/*
 * Shares photometric images among callers by key. Both getters derive the key from the very
 * parameters they would build with, so the image itself is computed only on a miss.
 */
#include "Model/Base/Lighting/Beams/PhotometricDataImageCache.h"

namespace Model::Base {

template <typename Build>
Ref<PhotometricDataImage> PhotometricDataImageCache::FindOrBuild(const Uuid& key, Build build) {
    // The lock is held while building, so two threads that want the same image build it once, and
    // other callers wait.
    const std::scoped_lock lock(m_lock);
    // This adds a null entry for a new key. Should the build throw, it stays, and the next request
    // tries again.
    Ref<PhotometricDataImage>& image = m_images[key];
    if (!image)
        image = build();
    return image;
}

Ref<PhotometricDataImage> PhotometricDataImageCache::GetApertureImage(ApertureTypes type, float aspect, bool spill) {
    return FindOrBuild(PhotometricDataImage::ApertureKey(type, aspect, spill),
                       [&] { return PhotometricDataImage::CreateForAperture(type, aspect, spill); });
}

Ref<PhotometricDataImage> PhotometricDataImageCache::GetIesImage(const IesData& ies, float inner, float outer,
                                                                 PhotometricDataImage::Fades fade) {
    return FindOrBuild(PhotometricDataImage::IesKey(ies, inner, outer, fade),
                       [&] { return PhotometricDataImage::CreateFromIes(ies, inner, outer, fade); });
}

std::size_t PhotometricDataImageCache::GetCount() const {
    const std::scoped_lock lock(m_lock);
    return m_images.size();
}

} // namespace Model::Base
