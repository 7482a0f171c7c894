#pragma once

#include "Model/Base/Document/DocumentProperty.h"
#include "UI/Dialogs/Dialog.h"

namespace Model::Base {
class Project;
}

namespace UI::Dialogs {

/// Edits the project's settings for one kind of numbering, which stay edited when it is cancelled.
class SequentialDialog final : public Dialog {
public:
    static constexpr int ResetCommand = 101;

    struct Settings {
        static constexpr std::int32_t LargestNumber = 1000000;

        String Title;
        String AcceptText;
        Model::Base::DocumentProperty<std::int32_t>& Start;
        Model::Base::DocumentProperty<std::int32_t>& Overlap;
        Model::Base::DocumentProperty<std::int32_t>& Gap;
        Model::Base::DocumentProperty<String>* Prefix = nullptr; ///< Both or neither.
        Model::Base::DocumentProperty<String>* Postfix = nullptr;
        std::int32_t LargestStart = LargestNumber;
        std::int32_t LargestGap = LargestNumber;
    };

    /// Whether the user wants the numbering done, which is left to the caller.
    static bool Show(WindowHandle owner, Model::Base::Project& project, const Settings& settings);

    SequentialDialog(Model::Base::Project& project, const Settings& settings, bool& isAccepted)
        : m_project(project), m_settings(settings), m_isAccepted(isAccepted) {}

private:
    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;

    void Reset();

    Model::Base::Project& m_project;
    const Settings& m_settings;
    bool& m_isAccepted;
};

// The three kinds. Each answers as `SequentialDialog::Show` does.

struct SequentialChannelDialog {
    static bool Show(Core::Windows::WindowHandle owner, Model::Base::Project& project);
};

struct SequentialCircuitDialog {
    static bool Show(Core::Windows::WindowHandle owner, Model::Base::Project& project);
};

struct SequentialUnitDialog {
    static bool Show(Core::Windows::WindowHandle owner, Model::Base::Project& project);
};

} // namespace UI::Dialogs
