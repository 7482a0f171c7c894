/*
 * Sets up the one environment that a fuzzing process shares between its inputs: a held clock, the
 * managers, the services and a temporary folder. Time stands still except when Step moves it, so a
 * run does not depend on the machine's speed.
 */
#include "Fuzz/Entries/Environment.h"

#include "Communication/Base/Manager.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Fuzz {
namespace {

/// A round tick count well above 0, which some stamps take to mean "never".
constexpr auto ClockStart = std::chrono::seconds(1000);

// mkdtemp writes the folder's name over the X's, so the pattern must be a writable string.
String MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumaret-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    assert(made);
    return String::FromUtf8(made ? made : "");
}

} // namespace

struct Environment::Services {
    std::unique_ptr<Model::Base::Resources> Resources = Model::Base::Resources::Create();
    // Declared after Resources, whose pointer it takes, and so ended before they are freed.
    Model::ServicesScope Scope;

    Services(Communication::Base::Manager* communication, Model::RealTime::Manager* realTime)
        : Scope({.CommunicationManager = communication, .Resources = Resources.get(), .RealTimeManager = realTime}) {}
};

Environment& Environment::Get() {
    // Built on the first call and destroyed at the normal end of the process.
    static Environment environment;
    return environment;
}

Environment::Environment() {
    // The clock is held first, so that the managers start at the fixed time. Each later object
    // takes pointers to earlier ones.
    Platform::Clock::Hold(Platform::Clock::TimePoint(ClockStart));
    m_communication = Communication::Base::Manager::CreateWithoutProviders();
    m_realTime = std::make_unique<Model::RealTime::Manager>(m_communication.get());
    m_services = std::make_unique<Services>(m_communication.get(), m_realTime.get());
    m_folder = MakeFolder();
}

Environment::~Environment() {
    std::error_code ignored;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(m_folder.ToUtf8(), ignored);
    Platform::Clock::Release();
}

void Environment::Step(Platform::Clock::Duration duration) {
    // Now gives the held time, so steps add up: 1,000 s and a step of 100 ms make 1,000.1 s.
    Platform::Clock::Hold(Platform::Clock::Now() + duration);
}

} // namespace Fuzz
