#pragma once

#include "Communication/Base/Manager.h"
#include "Communication/Base/Provider.h"
#include "Model/Services.h"

#include <map>

namespace Tests {

/// A communication manager with one provider whose universes the test makes by hand. It is in the services record for
/// as long as it lives, so list it before `ProjectTest` among a fixture's bases.
class LiveInput {
public:
    using LiveUniverse = Communication::Base::Universe;

    /// Makes a live universe named "Live N", N being its position, and waits until the projects have heard of it.
    LiveUniverse& Publish(std::uint32_t position) {
        const String name = Format("Live {0}", position);
        auto& universe = m_universes[position];
        universe = std::make_unique<LiveUniverse>(m_provider, LiveUniverse::Description{name, name, name, position});
        universe->Publish();
        m_manager->Flush();
        return *universe;
    }

    void Withdraw(std::uint32_t position) {
        m_universes.erase(position);
        m_manager->Flush();
    }

    static LiveUniverse::Levels AllAt(std::uint8_t level) {
        LiveUniverse::Levels levels;
        levels.fill(level);
        return levels;
    }

private:
    std::unique_ptr<Communication::Base::Manager> m_manager = Communication::Base::Manager::CreateWithoutProviders();
    Communication::Base::Provider& m_provider =
        m_manager->AddProvider(std::make_unique<Communication::Base::Provider>(*m_manager, "Test", "Test"));
    std::map<std::uint32_t, std::unique_ptr<LiveUniverse>> m_universes;
    Model::ServicesScope m_services{{.CommunicationManager = m_manager.get()}};
};

} // namespace Tests
