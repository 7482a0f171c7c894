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
#include "Services/Configuration.h"
#include "UI/Windows/Main/PresentationWindow.h"

#include <cstdio>

namespace Application {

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
    Fail(reason);
    // Someone who started the program from the desktop reads no standard error.
    if (Core::Windows::Desktop::IsOpen())
        Core::Windows::WindowHandle().ShowMessage(Translate("Application", "StartupErrorTitle"), reason,
                                                  Core::Windows::MessageKind::Error);
}

void Lumaret::Fail(const String& reason) {
    m_hasFailed = true;
    std::fprintf(stderr, "%s\n", reason.ToUtf8().c_str());
}

bool Lumaret::FailStartup(const Phrase& message) {
    return FailStartup(Translate("Application", "StartupErrorTitle"), Translate(message));
}

bool Lumaret::FailStartup(const String& title, const String& message) {
    Fail(Format("{0}: {1}", title, message));
    Core::Windows::WindowHandle().ShowMessage(title, message, Core::Windows::MessageKind::Error);
    return false;
}

} // namespace Application
