#pragma once

#include "Core/Windows/WindowHandle.h"
#include "Model/Operations/PatchOperation.h"

namespace UI::PromptHandlers {

/// Puts the questions of a patch to the user. A dialog that cannot be shown counts as a refusal.
class PatchPromptHandler final : public Model::Operations::PatchOperation::PromptHandler {
public:
    explicit PatchPromptHandler(Core::Windows::WindowHandle owner) : m_owner(owner) {}

    bool Confirm(Model::Operations::PatchOperation& operation) override;
    Answers AskOverflow(Model::Operations::PatchOperation& operation, const Model::Base::Universe& full,
                        const Model::Base::Universe* next) override;

private:
    Core::Windows::WindowHandle m_owner;
};

} // namespace UI::PromptHandlers
