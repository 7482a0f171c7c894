#pragma once

#include "Core/Vocabulary.h"
#include "Platform/System/Clock.h"

#include <memory>

namespace Communication::Base {
class Manager;
}

namespace Model::RealTime {
class Manager;
}

namespace Fuzz {

using namespace Vocabulary;

/// What the entries share for the whole run: the program's clock, held so that only `Step` moves it; a communication
/// manager without providers; an unstarted real-time manager; the built-in resources, all named by the services
/// record; and a folder of its own for the files that a reader must find on disk. It lives until the process ends.
/// Entries run on one thread.
class Environment {
public:
    static Environment& Get();
    ~Environment();

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    Communication::Base::Manager& GetCommunication() const { return *m_communication; }
    Model::RealTime::Manager& GetRealTime() const { return *m_realTime; }
    const String& GetFolder() const { return m_folder; }

    void Step(Platform::Clock::Duration duration);

private:
    struct Services;

    Environment();

    std::unique_ptr<Communication::Base::Manager> m_communication;
    std::unique_ptr<Model::RealTime::Manager> m_realTime;
    std::unique_ptr<Services> m_services;
    String m_folder;
};

} // namespace Fuzz
