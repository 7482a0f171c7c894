#pragma once

#include "Model/Base/Lighting/Beams/PhotometricDataImage.h"

#include <mutex>
#include <unordered_map>

namespace Model::Base {

/// The photometric images of a project. Each is built when it is first asked for, and then stays. Any thread may use
/// the cache; its lock is a leaf.
class PhotometricDataImageCache final : public Core::ReferenceCounted {
public:
    Ref<PhotometricDataImage> GetApertureImage(ApertureTypes type, float aspect, bool spill);
    Ref<PhotometricDataImage> GetIesImage(const IesData& ies, float inner, float outer,
                                          PhotometricDataImage::Fades fade);

    std::size_t GetCount() const;

private:
    template <typename Build>
    Ref<PhotometricDataImage> FindOrBuild(const Uuid& key, Build build);

    mutable std::mutex m_lock;
    std::unordered_map<Uuid, Ref<PhotometricDataImage>> m_images;
};

} // namespace Model::Base
