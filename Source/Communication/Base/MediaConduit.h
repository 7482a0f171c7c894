#pragma once

#include "Core/Vocabulary.h"

#include <mutex>

namespace Communication::Base {

class LaserImage;

/// Hands a stream's latest content to its readers, and may outlive the stream. Any thread; its lock is a leaf.
class MediaConduit final : public Core::ReferenceCounted {
public:
    /// Null until there is one.
    Ref<Image> GetImage() const;
    Ref<LaserImage> GetLaserImage() const;

    void SetImage(Ref<Image> image);
    void SetLaserImage(Ref<LaserImage> laserImage);

private:
    mutable std::mutex m_lock;
    Ref<Image> m_image;
    Ref<LaserImage> m_laserImage;
};

} // namespace Communication::Base
