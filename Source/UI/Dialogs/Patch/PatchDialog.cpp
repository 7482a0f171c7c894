#include "UI/Dialogs/Patch/PatchDialog.h"

#include "Core/Windows/Controls/PropertyList.h"
#include "Model/Operations/PatchOperation.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

using Core::Windows::CancelCommand;
using Core::Windows::OkCommand;

namespace {

constexpr std::int32_t LargestChannelOffset = 510;

/// Leaves room for an address beside the longest name, in 96-dpi units.
constexpr int PatchListWidth = 300;

} // namespace

bool PatchDialog::Show(WindowHandle owner, const Model::Operations::PatchOperation& operation) {
    bool isAccepted = false;
    ShowModal(std::make_unique<PatchDialog>(operation, isAccepted), owner, Translate("Patch", "Title"),
              Core::Windows::WindowFlags::CenterOnOwner, 220, 220);
    return isAccepted;
}

PatchDialog::PatchDialog(const Model::Operations::PatchOperation& operation, bool& isAccepted)
    : m_operation(operation),
      m_project(operation.GetProject()),
      m_isAccepted(isAccepted),
      m_startAddress(Translate("Patch", "StartAddress"), m_project, m_project.PatchStartAddress, this),
      m_fixtureOverlap(Translate("Patch", "FixtureOverlap"), m_project.PatchFixtureOverlap, 0, 0, this),
      m_channelOffset(Translate("Patch", "ChannelOffset"), m_project.PatchChannelGap, 0, LargestChannelOffset, this),
      m_channelsRequired(Translate("Patch", "ChannelsRequired"), 0, 0, 0) {
    m_channelsRequired.SetReadOnly(true);
}

bool PatchDialog::OnCreate(WindowEvent&) {
    if (auto* const list = Core::Windows::Controls::PropertyList::Create(*this)) {
        list->AddHeading(Translate("Common", "Alternatives"));
        list->AddProperty(m_startAddress);
        list->AddProperty(m_fixtureOverlap);
        list->AddProperty(m_channelOffset);
        list->AddHeading(Translate("Common", "Results"));
        list->AddProperty(m_channelsRequired);
        m_layout.AddWindow(*list, {PatchListWidth, 0}, {1, 1});
        list->SetFocus();
    }
    m_patchButton = AddButtonRow({{Translate("Patch", "Patch"), OkCommand},
                                  {Translate("Common", "Reset"), ResetCommand},
                                  {Translate("Common", "Cancel"), CancelCommand}})
                        .front();
    Update();
    return true;
}

void PatchDialog::Update() {
    m_patchButton.SetEnabled(m_startAddress.GetValue().Universe != nullptr);
    m_channelsRequired.SetValue(m_operation.GetChannelCount());
}

void PatchDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == ResetCommand) {
        Reset();
    } else if (command == CancelCommand || (command == OkCommand && m_patchButton.IsEnabled())) {
        m_isAccepted = command == OkCommand;
        EndModal();
    }
}

void PatchDialog::Reset() {
    const Model::Base::WriteGuard guard(m_project);
    m_project.PatchFixtureOverlap.Set(1, Model::Base::WithoutUndo);
    m_project.PatchChannelGap.Set(0, Model::Base::WithoutUndo);
}

} // namespace UI::Dialogs
