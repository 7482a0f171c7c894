#include "Communication/Base/MediaConduit.h"

namespace Communication::Base {

Ref<Image> MediaConduit::GetImage() const {
    const std::scoped_lock lock(m_lock);
    return m_image;
}

Ref<LaserImage> MediaConduit::GetLaserImage() const {
    const std::scoped_lock lock(m_lock);
    return m_laserImage;
}

// Swapping lets the older content go after the lock is free.

void MediaConduit::SetImage(Ref<Image> image) {
    const std::scoped_lock lock(m_lock);
    std::swap(m_image, image);
}

void MediaConduit::SetLaserImage(Ref<LaserImage> laserImage) {
    const std::scoped_lock lock(m_lock);
    std::swap(m_laserImage, laserImage);
}

} // namespace Communication::Base
