#pragma once

#include "Communication/Base/CueRecorder.h"
#include "Core/Windows/Controls/PropertyList.h"
#include "UI/Dialogs/Dialog.h"

namespace Communication::Base {
class Manager;
}

namespace Core::Windows::Controls {
class TextWindow;
}

namespace UI::Dialogs {

/// Asks for what a console wants to know about a new cue, and then has it recorded.
class RecordCueDialog final : public Dialog, private Core::Windows::Controls::PropertyListHandler {
public:
    using Entry = Communication::Base::CueRecorder::Entry;

    /// Whether it was shown.
    static bool Show(WindowHandle owner, Communication::Base::Manager& manager, const Entry& entry);

    RecordCueDialog(Communication::Base::Manager& manager, const Entry& entry) : m_manager(manager), m_entry(entry) {}

private:
    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;
    void OnSelectionChanged(Core::Windows::Controls::PropertyList& list, Core::Types::Property* property) override;

    void AddOption(Core::Windows::Controls::PropertyList& list,
                   const Communication::Base::CueRecorder::RecordingOption& option);

    struct Row {
        const Communication::Base::CueRecorder::RecordingOption& Option;
        const Core::Types::Property* Property; ///< The list owns it.
        std::function<String()> GetAnswer;
    };

    Communication::Base::Manager& m_manager;
    const Entry& m_entry;
    std::vector<Row> m_rows;
    Core::Windows::Controls::TextWindow* m_description = nullptr;
};

} // namespace UI::Dialogs
