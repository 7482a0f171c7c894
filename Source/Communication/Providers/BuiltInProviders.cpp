/*
 * Builds a manager and hands it the Art-Net and sACN providers, each constructed with a reference
 * to that manager; a null manager is returned unchanged.
 */
#include "Communication/Base/Manager.h"
#include "Communication/Providers/ArtNetProvider.h"
#include "Communication/Providers/SacnProvider.h"

namespace Communication::Base {

std::unique_ptr<Manager> Manager::Create() {
    auto manager = CreateWithoutProviders();
    if (manager) {
        manager->AddProvider(std::make_unique<Providers::ArtNetProvider>(*manager));
        manager->AddProvider(std::make_unique<Providers::SacnProvider>(*manager));
    }
    return manager;
}

} // namespace Communication::Base
