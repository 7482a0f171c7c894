#pragma once

#include "Core/Windows/Layout/BoxLayout.h"
#include "Core/Windows/Window.h"
#include "Model/Base/Document/DocumentTriggerHandler.h"

namespace Core::Windows::Controls {
class PropertyList;
}

namespace Model::Base {
class RenderingSettings;
}

namespace UI::Support {
class ModelViewRegistry;
}

namespace UI::Windows {

/// Stays on top and edits a project's picture quality. Each choice takes effect at once, as one step of undo. It closes
/// when the settings leave the document, which they do on the main thread.
class RenderingSettingsWindow final : public Core::Windows::Window, private Model::Base::DocumentTriggerHandler {
public:
    /// The window is in the registry for as long as it is open. Null when it cannot be made.
    static RenderingSettingsWindow* Open(WindowHandle parent, Model::Base::RenderingSettings& settings,
                                         const Ref<Support::ModelViewRegistry>& registry);

    RenderingSettingsWindow(Model::Base::RenderingSettings& settings, const Ref<Support::ModelViewRegistry>& registry);
    ~RenderingSettingsWindow() override;

    /// Null when it could not be made.
    Core::Windows::Controls::PropertyList* GetList() const { return m_list; }

private:
    static constexpr int CloseCommand = 101;

    bool OnCreate(Core::Windows::WindowEvent& event) override;
    void OnCommand(Core::Windows::WindowEvent& event, WindowHandle control, int notification, int command) override;
    void OnSize(Core::Windows::WindowEvent& event, int width, int height) override;
    void OnDestroy(Core::Windows::WindowEvent& event) override;
    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;

    Model::Base::RenderingSettings& m_settings;
    Ref<Support::ModelViewRegistry> m_registry;
    Ref<Model::Base::DocumentTrigger> m_attachmentTrigger;
    Core::Windows::BoxLayout m_rootBox{Core::Windows::Orientation::Vertical};
    Core::Windows::Controls::PropertyList* m_list = nullptr;
};

} // namespace UI::Windows
