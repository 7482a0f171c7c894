/*
 * Turns changes in the document into work for the view. The constructor first lists the watches,
 * each a trigger with its node and reaction, and then attaches the triggers. Fire looks up the
 * trigger and runs its reaction, which posts to the view or requests a redraw. Several reactions
 * hold back while the coordinator is interacting.
 */
#include "UI/Windows/Simulator/SimulatorViewTriggers.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Plots/PlotStyle.h"
#include "Services/Configuration.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"

namespace UI::Windows {

using namespace Model::Base;

SimulatorView::Triggers::Triggers(SimulatorView& view) : m_view(view) {
    WatchViewNode();
    WatchProject();

    // Only now, since another thread may fire at once and search the list.
    for (const Watch& watch : m_watches)
        watch.Trigger->AddNode(*watch.Node);
}

// Detaches the triggers while the list that Fire searches still exists, since members are
// destroyed only after this body.
SimulatorView::Triggers::~Triggers() {
    for (const Watch& watch : m_watches)
        watch.Trigger->RemoveAllNodes();
}

void SimulatorView::Triggers::Add(DocumentNode& node, std::vector<DocumentPropertiesTrigger::Row> rows,
                                  std::function<void()> react) {
    // The base is private, so only a member can convert to it. MakeRef could not do so from
    // `*this`.
    DocumentTriggerHandler& handler = *this;
    m_watches.push_back({MakeRef<DocumentPropertiesTrigger>(handler, std::move(rows)), &node, std::move(react)});
}

void SimulatorView::Triggers::WatchViewNode() {
    using Node = Model::Base::SimulatorView;
    using Model::Plots::PlotStyle;

    std::vector<DocumentPropertiesTrigger::Row> rows;
    for (const PropertyId id : {Node::TypeId, Node::CustomProjectionId, Node::CustomFaceStyleId,
                                Node::CustomModelSpaceId, Node::GridId, Node::CamerasId, Node::HiddenObjectsId,
                                Node::ProjectInformationId, Node::FixtureInformationId, Node::QualityInformationId})
        rows.push_back({Node::Kind, id});
    Add(m_view.m_node, rows, [&view = m_view] {
        view.PostInvoke([&view] {
            // While the focus is elsewhere in the window, its walk asks this view for the states of the actions.
            if (view.HasFocus())
                view.RefreshViewActions();
            else
                RequestActionUpdate(view.GetRoot());
        });
    });

    // The rows from above are kept on purpose of the second watch: a change of GridId fires both,
    // refreshing the actions and applying the settings.
    for (const PropertyId id : {Node::LayerSetId, Node::PlotStyleId, Node::GridWidthId, Node::GridHeightId})
        rows.push_back({Node::Kind, id});
    rows.push_back({FilterSet::Kind, FilterSet::ItemsId});
    rows.push_back({PlotStyle::Kind, PlotStyle::StyleChangedId});
    Add(m_view.m_node, rows, [&view = m_view] { view.PostInvoke([&view] { view.ApplyViewSettings(); }); });

    // Starts afresh, so a camera change sets off neither of the two reactions above.
    rows.clear();
    for (const PropertyId id :
         {Camera::TransformationId, Camera::VerticalFieldOfViewId, Camera::AspectRatioId, Camera::BloomAmountId,
          Camera::LaserFlickerEffectId, Camera::ExposureId, Camera::AmbientLightingId})
        rows.push_back({Camera::Kind, id});
    Add(m_view.m_node, rows, [this] {
        // Merges bursts: three changes before the posted call runs lead to one OnCameraChanged.
        // The order of the tests matters. If the flag were set during an interaction, nothing
        // would be posted to clear it, and later camera changes would be dropped.
        if (m_view.m_environment.Coordinator.IsInteracting() || m_isCameraChangePending.exchange(true))
            return;
        m_view.PostInvoke([this] {
            // Cleared before the call, so a change that arrives during OnCameraChanged posts
            // another one.
            m_isCameraChangePending = false;
            m_view.OnCameraChanged();
        });
    });
}

void SimulatorView::Triggers::WatchProject() {
    constexpr NodeKind AnyKind = DocumentPropertiesTrigger::AnyKind;
    Project& project = m_view.m_project;

    Add(*project.RenderingSettings, {{RenderingSettings::Kind, RenderingSettings::AntiAliasingId}},
        [this] { m_view.RequestRedraw(); });
    Add(project, {{AnyKind, Object::AppearanceChangedId}}, [this] { HandleGeometryChanged(); });
    Add(project, {{AnyKind, Object::PlotAppearanceChangedId}}, [this] {
        if (m_view.IsPlot())
            HandleGeometryChanged();
    });
    Add(project, {{AnyKind, Selectable::HighlightedId}}, [this] {
        if (!m_view.m_environment.Coordinator.IsInteracting())
            m_view.RequestRedraw();
    });
    Add(project, {{AnyKind, Selectable::SelectedId}, {Layer::Kind, Layer::LockedId}},
        [this] { m_view.PostNavigatorUpdate(Retargeting::NewSelection); });
}

// During an interaction, redraws only if live updates are on. Otherwise a shown target has to
// follow the geometry, but keeps its pivot; without one a redraw is enough.
void SimulatorView::Triggers::HandleGeometryChanged() {
    if (m_view.m_environment.Coordinator.IsInteracting()) {
        if (m_view.m_environment.Configuration.LiveUpdateTransformations.IsYes())
            m_view.RequestRedraw();
    } else if (m_view.m_showsTarget) {
        m_view.PostNavigatorUpdate(Retargeting::KeepPivot);
    } else {
        m_view.RequestRedraw();
    }
}

// Matches by identity, and every watch has its own trigger, so one call runs one reaction. Undo
// and ordinary edits are treated alike.
void SimulatorView::Triggers::Fire(const DocumentTrigger& trigger, bool) {
    for (const Watch& watch : m_watches) {
        if (&*watch.Trigger == &trigger)
            watch.React();
    }
}

} // namespace UI::Windows
