#pragma once

#include "Model/Operations/PatchOperation.h"
#include "UI/Dialogs/Dialog.h"

namespace UI::Dialogs {

/// Asks what to do when a universe is full in the middle of a patch.
class PatchOverflowDialog final : public Dialog {
public:
    using Answers = Model::Operations::PatchOperation::PromptHandler::Answers;

    static constexpr int ContinueUntilCompleteCommand = 101;
    static constexpr int StopCommand = 102;

    /// Closing it without an answer aborts. `next` may be null. The caller holds no lock.
    static Answers Show(WindowHandle owner, const Model::Base::Universe& full, const Model::Base::Universe* next);

    PatchOverflowDialog(const String& message, bool canContinue, Answers& answer)
        : m_message(message), m_canContinue(canContinue), m_answer(answer) {}

private:
    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;

    void Answer(Answers answer);

    const String m_message;
    const bool m_canContinue;
    Answers& m_answer;
};

} // namespace UI::Dialogs
