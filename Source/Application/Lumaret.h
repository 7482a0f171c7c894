#pragma once

#include "Core/Process.h"
#include "Library/Table.h"
#include "Model/Services.h"
#include "Services/ApplicationHandler.h"
#include "Services/Translator.h"
#include "UI/Windows/Main/PresentationHost.h"

#include <memory>
#include <optional>

namespace Core::Imaging::Video {
class VideoFramework;
}

namespace UI::Gx {
class OpenGLRenderer;
}

namespace Application {

/// The run's one application object. It owns the services, the graphics included, and belongs to the main thread.
class Lumaret final : public Core::Process, private UI::Windows::PresentationHost {
public:
    using ApplicationHandler = Application::ApplicationHandler;

    Lumaret();
    ~Lumaret() override;

    /// Null before `Startup` and after `Shutdown`.
    static Lumaret* GetCurrent();

    /// Makes the services in their order. The first that fails is reported, and the earlier ones stay.
    bool CreateServices();

    /// Opens the main window, which chooses the project itself and leaves its first state to the window manager.
    void Start(ShowCommand show, const String& path) override;
    void Activate() override;
    void OnExternalRequest(const String& path) override;
    void Quit() override;
    /// Deletes this object.
    void Shutdown() override;

    bool HasMainWindow() const { return m_handler != nullptr; }

    /// Whether something has kept the program from running. A cancelled choice of the project has not.
    bool HasFailed() const { return m_hasFailed; }

    const Translator& GetTranslator() const { return *m_translator; }
    Configuration& GetConfiguration() const { return *m_configuration; }

    /// Tells the user that start-up has run out of memory, as `ReportFailure` does.
    void FailForWantOfMemory();
    /// Whether the address space has room for the toolkit to start; otherwise it tells the user, and start-up ends.
    bool HasRoomToStart();

    UI::Gx::RenderResources* InitializeGx() override;
    void ReleaseGx() override;

private:
    void SetHandler(ApplicationHandler* handler) override { m_handler = handler; }
    void ReportFailure(const String& reason) override;

    void ChooseUnits() const;
    void LogAdapter() const;

    /// Both report the failure, show it to the user and give false.
    bool FailStartup(const Phrase& message);
    bool FailStartup(const String& title, const String& message);
    /// Whether `room` bytes more of address space can be had, and a thread started; otherwise it tells the user.
    bool HasRoomFor(std::size_t room);
    /// Makes the program end as a failure, says why on standard error after `linePrefix`, and in a message window
    /// where one can be shown. A want of memory that shows in no other way is added to the reason.
    void Tell(const String& title, const String& message, const String& linePrefix);

    ApplicationHandler* m_handler = nullptr;
    bool m_hasFailed = false;

    // Each may use those above it, and goes before them.
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<Configuration> m_configuration;
    std::unique_ptr<Core::Imaging::Video::VideoFramework> m_videoFramework;
    std::unique_ptr<Communication::Base::Manager> m_communicationManager;
    std::unique_ptr<Model::Base::Resources> m_resources;
    Library::Table m_library;
    std::unique_ptr<Model::RealTime::Manager> m_realTimeManager;
    std::optional<Model::ServicesScope> m_modelServices;
    std::unique_ptr<UI::Gx::OpenGLRenderer> m_renderer;
    std::unique_ptr<UI::Gx::RenderResources> m_renderResources;
};

} // namespace Application
