#pragma once

#include "Core/Vocabulary.h"

namespace Communication::Base {
class LaserImage;
}

namespace Interoperability::LightWave {

/// Imports the lines of a model as a laser frame: its x stays x, and minus its z becomes y.
class LaserImageImporter {
public:
    /// Null when there is no such built-in file.
    static Ref<Communication::Base::LaserImage> ImportResource(const String& name, const Color& color);
};

} // namespace Interoperability::LightWave
