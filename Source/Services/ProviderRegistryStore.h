#pragma once

#include "Core/RegistryStore.h"

namespace Application {

/// The section of the settings that belongs to one communication provider.
inline Core::RegistryStore CreateProviderRegistryStore(const String& providerName) {
    return Core::RegistryStore(Format("Provider {0}", providerName));
}

} // namespace Application
