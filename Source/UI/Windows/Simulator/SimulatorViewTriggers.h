#pragma once

#include "Model/Base/Document/DocumentPropertiesTrigger.h"
#include "Model/Base/Document/DocumentTriggerHandler.h"
#include "UI/Windows/Simulator/SimulatorView.h"

#include <vector>

namespace UI::Windows {

/// Watches the project for what a view must follow, for as long as it lives. The reactions run on the thread that made
/// the change, so they only set flags and post.
class SimulatorView::Triggers final : private Model::Base::DocumentTriggerHandler {
public:
    explicit Triggers(SimulatorView& view);
    ~Triggers();

private:
    struct Watch {
        Ref<Model::Base::DocumentTrigger> Trigger;
        Model::Base::DocumentNode* Node;
        std::function<void()> React;
    };

    void Add(Model::Base::DocumentNode& node, std::vector<Model::Base::DocumentPropertiesTrigger::Row> rows,
             std::function<void()> react);
    void WatchViewNode();
    void WatchProject();
    void HandleGeometryChanged();
    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;

    SimulatorView& m_view;
    std::vector<Watch> m_watches;
    std::atomic<bool> m_isCameraChangePending = false;
};

} // namespace UI::Windows
