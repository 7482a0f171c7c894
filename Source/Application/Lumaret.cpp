#include "Application/Lumaret.h"

#include "Application/Startup.h"
#include "Communication/Base/Manager.h"
#include "Core/Imaging/Video/VideoFramework.h"
#include "Core/Log.h"
#include "Core/Types/UnitSettings.h"
#include "Core/Windows/Desktop.h"
#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/OpenGLRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Library/SuppliedItems.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/RealTime/Manager.h"
#include "Platform/System/AddressSpace.h"
#include "Services/Configuration.h"
#include "UI/Windows/Main/PresentationWindow.h"

#include <cstdio>

namespace Application {
namespace {

constexpr std::size_t Megabytes = std::size_t{1} << 20;
/// What the toolkit takes as it starts, and what a start that fails with less than this left has most likely failed
/// for want of: the toolkit ends the process when it cannot load its parts.
constexpr std::size_t StartupRoom = 128 * Megabytes;
/// What the graphics take up to the first frames: the driver, the shared resources and the shaders that the driver
/// compiles as the frames are drawn. The software renderer takes 700 MB.
constexpr std::size_t GraphicsRoom = 768 * Megabytes;
/// What a message window takes, with the threads of the toolkit that it waits for.
constexpr std::size_t MessageWindowRoom = 32 * Megabytes;
/// For when the translator could not be made.
constexpr const char* WantOfMemory = "There is not enough memory for Lumaret to start.";

} // namespace

Lumaret::Lumaret() = default;

Lumaret::~Lumaret() {
    // The model's services stay in force until the threads that ask for them have ended.
    ReleaseGx();
    m_realTimeManager.reset();
    m_resources.reset();
    m_communicationManager.reset();
    m_modelServices.reset();
    m_videoFramework.reset();
    m_configuration.reset();
    Translator::SetCurrent(nullptr);
}

Lumaret* Lumaret::GetCurrent() {
    return dynamic_cast<Lumaret*>(Process::GetCurrent());
}

bool Lumaret::CreateServices() {
    m_translator = Translator::Create();
    if (!m_translator)
        return FailStartup("Startup error", "Could not initialize translation support");
    Translator::SetCurrent(m_translator.get());

    Core::Types::UnitSettings::ReadFromLocale();
    m_configuration = std::make_unique<Configuration>();
    ChooseUnits();

    m_videoFramework = Core::Imaging::Video::VideoFramework::Create();
    if (!m_videoFramework)
        return FailStartup(Phrase{"Application", "StartupVideoFrameworkErrorMessage"});

    m_communicationManager = Communication::Base::Manager::Create();
    if (!m_communicationManager)
        return FailStartup(Phrase{"Application", "StartupExternalConnectivityErrorMessage"});

    m_resources = Model::Base::Resources::Create();
    if (!m_resources)
        return FailStartup(Phrase{"Application", "StartupLoadResourcesErrorMessage"});
    Library::AddSuppliedItems(m_library, GetApplicationDirectory());

    m_realTimeManager = std::make_unique<Model::RealTime::Manager>(m_communicationManager.get());
    m_modelServices.emplace(Model::Services{.Configuration = m_configuration.get(),
                                            .CommunicationManager = m_communicationManager.get(),
                                            .LibraryTable = &m_library,
                                            .Resources = m_resources.get(),
                                            .RealTimeManager = m_realTimeManager.get()});
    return m_realTimeManager->Start() || FailStartup(Phrase{"Application", "StartupRealtimeErrorMessage"});
}

void Lumaret::ChooseUnits() const {
    const std::int32_t choice = m_configuration->Measurements.GetValue();
    if (choice != Configuration::MeasurementsUseSettings)
        Core::Types::UnitSettings::Imperial = choice == Configuration::MeasurementsImperial;
}

void Lumaret::Start(ShowCommand, const String&) {
    UI::Windows::PresentationWindow::CreateAndShow(*this);
}

void Lumaret::Activate() {
    if (m_handler)
        m_handler->ActivateApplication();
}

void Lumaret::OnExternalRequest(const String& path) {
    if (m_handler)
        m_handler->OpenApplicationFile(path);
}

void Lumaret::Quit() {
    if (m_handler)
        m_handler->CloseApplication();
}

void Lumaret::Shutdown() {
    Application::Shutdown();
}

UI::Gx::RenderResources* Lumaret::InitializeGx() {
    // A driver that runs out of memory as it starts, or as it compiles its shaders for the first frames, can end the
    // program without a word.
    if (!HasRoomFor(GraphicsRoom))
        return nullptr;
    if (auto adapter = Core::Windows::OpenGL::Adapter::Create())
        m_renderer = std::make_unique<UI::Gx::OpenGLRenderer>(std::move(adapter));
    if (m_renderer && m_renderer->Setup()) {
        LogAdapter();
        m_renderResources = UI::Gx::RenderResources::Create(*m_renderer);
    }
    if (!m_renderResources) {
        ReleaseGx();
        FailStartup(Phrase{"Application", "StartupGraphicsErrorMessage"});
    }
    return m_renderResources.get();
}

void Lumaret::LogAdapter() const {
    const Core::Windows::GxAdapterDescription adapter = m_renderer->GetAdapter().Describe();
    const String line = adapter.HasDriverInformation
                            ? Format("Running on {0}, driver version {1}, driver date {2}.", adapter.Name,
                                     adapter.DriverVersion, adapter.GetDriverDateText())
                            : Format("Running on {0}.", adapter.Name);
    Core::Log::Write(Core::Log::Level::Information, "Application::Lumaret::InitializeGx", line);
}

void Lumaret::ReleaseGx() {
    m_renderResources.reset();
    m_renderer.reset();
}

void Lumaret::ReportFailure(const String& reason) {
    Tell(Translate("Application", "StartupErrorTitle"), reason, {});
}

bool Lumaret::HasRoomToStart() {
    return HasRoomFor(StartupRoom);
}

bool Lumaret::HasRoomFor(std::size_t room) {
    if (Platform::HasRoomToGrow(room))
        return true;
    FailForWantOfMemory();
    return false;
}

void Lumaret::FailForWantOfMemory() {
    // The translator may be what did not fit.
    if (m_translator)
        FailStartup(Phrase{"Application", "StartupMemoryErrorMessage"});
    else
        FailStartup("Startup error", WantOfMemory);
}

bool Lumaret::FailStartup(const Phrase& message) {
    return FailStartup(Translate("Application", "StartupErrorTitle"), Translate(message));
}

bool Lumaret::FailStartup(const String& title, const String& message) {
    Tell(title, message, title + ": ");
    return false;
}

void Lumaret::Tell(const String& title, const String& message, const String& linePrefix) {
    m_hasFailed = true;
    // A driver that cannot be mapped or a thread that cannot start gives no reason of its own.
    const String wantOfMemory = m_translator ? Translate("Application", "StartupMemoryErrorMessage") : WantOfMemory;
    const String reason = message == wantOfMemory || Platform::HasRoomToGrow(StartupRoom)
                              ? message
                              : Format("{0} {1}", message, wantOfMemory);
    std::fprintf(stderr, "%s\n", (linePrefix + reason).ToUtf8().c_str());

    // Someone who started the program from the desktop reads no standard error. Where there is no room for a message
    // window, the toolkit would wait for ever for a thread of its own that did not start.
    if (Core::Windows::Desktop::IsOpen() && Platform::HasRoomToGrow(MessageWindowRoom))
        Core::Windows::WindowHandle().ShowMessage(title, reason, Core::Windows::MessageKind::Error);
}

} // namespace Application
