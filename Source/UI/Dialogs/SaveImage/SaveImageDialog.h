#pragma once

#include "UI/Dialogs/Dialog.h"
#include "UI/Support/Stills/RenderProducer.h"

namespace Model::Base {
class Project;
}

namespace Core::Windows::Controls {
class CheckBox;
class ComboBox;
class Static;
} // namespace Core::Windows::Controls

namespace UI::Dialogs {

/// Renders a view at a resolution of the user's choice and writes it to a file. It stays open when that fails, and when
/// the user stops the still with Escape or Cancel.
class SaveImageDialog final : public Dialog {
public:
    /// What the project remembers of the last picture that was saved.
    struct Choice {
        int Preset = 3; ///< Of the render producer.
        Support::RenderProducer::Options Options{.MinimizeMemory = false, .MaximizeSettings = true};

        static Choice Load(const Model::Base::Project& project);
        void Store(Model::Base::Project& project) const;
    };

    /// Whether it was shown. `source` is the renderer of the window that shows the view. The caller holds no lock.
    static bool Show(WindowHandle owner, Model::Base::SimulatorView& view, const Gx::ViewportRenderer& source,
                     const String& path);

    /// Says, over a window, that a picture could not be written to its file, and why, and logs it.
    static void ReportWriteFailure(WindowHandle owner, const String& path, const String& reason);

    SaveImageDialog(Model::Base::SimulatorView& view, const Gx::ViewportRenderer& source, const String& path)
        : m_view(view), m_source(source), m_path(path) {}

private:
    /// How a save ended.
    enum class Outcome { Saved, Stopped, Ending, RenderFailed, WriteFailed };

    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;

    void AddLabel(Core::Windows::BoxLayout& column, const String& text);
    void AddResolutions(Core::Windows::BoxLayout& column, int preset);
    Core::Windows::Controls::CheckBox* AddSwitch(Core::Windows::BoxLayout& column, const String& text, int command,
                                                 bool isOn);
    Choice GetChoice() const;
    /// Null when the still failed or was stopped; `outcome` tells which.
    Ref<Image> Render(const Choice& choice, Outcome& outcome);
    Outcome Save(const Choice& choice);
    /// All but Cancel, which stops the still.
    void EnableChoices(bool enabled) const;
    /// Shows how far the picture is, at once, since the loop does not run while it renders.
    void ShowProgress(float share) const;

    Model::Base::SimulatorView& m_view;
    const Gx::ViewportRenderer& m_source;
    const String m_path;
    Core::Windows::Controls::ComboBox* m_resolution = nullptr;
    Core::Windows::Controls::CheckBox* m_maximize = nullptr;
    Core::Windows::Controls::CheckBox* m_minimize = nullptr;
    Core::Windows::Controls::Static* m_progress = nullptr; ///< Empty until the picture renders.
    WindowHandle m_save;
    /// While the picture renders, a command can come between its steps, and Cancel stops it.
    bool m_isRendering = false;
    bool m_isStopAsked = false;
};

} // namespace UI::Dialogs
