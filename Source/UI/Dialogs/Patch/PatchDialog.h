#pragma once

#include "Core/Windows/Properties/IntProperty.h"
#include "UI/Dialogs/Dialog.h"
#include "UI/Support/Properties/Int32UIProperty.h"
#include "UI/Support/Properties/UniversePatchUIProperty.h"

namespace Model::Operations {
class PatchOperation;
}

namespace UI::Dialogs {

/// Confirms a patch and edits the project's patch settings, which stay edited when it is cancelled.
class PatchDialog final : public Dialog, private Core::Types::PropertyHandler {
public:
    static constexpr int ResetCommand = 101;

    /// Whether the user has accepted. The caller holds no lock.
    static bool Show(WindowHandle owner, const Model::Operations::PatchOperation& operation);

    PatchDialog(const Model::Operations::PatchOperation& operation, bool& isAccepted);

    std::int32_t GetChannelsRequired() const { return m_channelsRequired.GetValue(); }

private:
    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;
    void OnValueChanged(Core::Types::Property&) override { Update(); }

    void Update();
    void Reset();

    const Model::Operations::PatchOperation& m_operation;
    Model::Base::Project& m_project;
    bool& m_isAccepted;
    Support::UniversePatchUIProperty m_startAddress;
    Support::Int32UIProperty m_fixtureOverlap;
    Support::Int32UIProperty m_channelOffset;
    Core::Types::IntProperty m_channelsRequired;
    WindowHandle m_patchButton;
};

} // namespace UI::Dialogs
