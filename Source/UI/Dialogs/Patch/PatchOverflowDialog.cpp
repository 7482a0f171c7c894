#include "UI/Dialogs/Patch/PatchOverflowDialog.h"

#include "Core/Windows/Controls/Static.h"
#include "Model/Base/Project/Universe.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

using Core::Windows::CancelCommand;
using Core::Windows::OkCommand;
using Model::Base::Universe;

namespace {

String DescribeOverflow(const Universe& full, const Universe* next) {
    const Model::Base::ReadGuard guard(full.GetDocument());
    return next ? Format(Translate("Patch", "OverflowWithContinue"), full.Name.Get(), next->Name.Get())
                : Format(Translate("Patch", "OverflowWithoutContinue"), full.Name.Get());
}

} // namespace

auto PatchOverflowDialog::Show(WindowHandle owner, const Universe& full, const Universe* next) -> Answers {
    Answers answer = Answers::Abort;
    ShowModal(std::make_unique<PatchOverflowDialog>(DescribeOverflow(full, next), next != nullptr, answer), owner,
              Translate("Patch", "Title"), Core::Windows::WindowFlags::CenterOnCursor, 220, 100);
    return answer;
}

bool PatchOverflowDialog::OnCreate(WindowEvent&) {
    if (const auto* const label = Core::Windows::Controls::Static::Create(*this, m_message)) {
        const Vector2i line = label->GetPreferredSize();
        m_layout.AddWindow(*label, {line.x / 2, line.y * 3}, {1, 1});
    }
    AddButtonRow({{Translate("Common", "Continue"), OkCommand},
                  {Translate("Patch", "ContinueUntilComplete"), ContinueUntilCompleteCommand},
                  {Translate("Common", "Stop"), StopCommand},
                  {Translate("Common", "Abort"), CancelCommand}})
        .front()
        .SetEnabled(m_canContinue);
    return true;
}

void PatchOverflowDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == OkCommand && m_canContinue)
        Answer(Answers::Continue);
    else if (command == ContinueUntilCompleteCommand)
        Answer(Answers::ContinueUntilComplete);
    else if (command == StopCommand)
        Answer(Answers::Stop);
    else if (command == CancelCommand)
        Answer(Answers::Abort);
}

void PatchOverflowDialog::Answer(Answers answer) {
    m_answer = answer;
    EndModal();
}

} // namespace UI::Dialogs
