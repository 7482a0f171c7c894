/*
 * Leads a visitor through a project's lists in a fixed order: selectables first, then the
 * simulator views with their cameras, then media, materials, frames, reports and plots. The
 * visitor's scope decides after which stage the walk ends. Two small visitors use the walk to
 * reconnect video streams and to link objects to motion fixtures.
 */
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Project/Media/VideoInput.h"
#include "Model/Base/Project/Media/VideoPlayer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/ObjectFinder.h"
#include "Model/Plots/Items/PlotItem.h"
#include "Model/Plots/Plot.h"
#include "Model/Reports/Report.h"

namespace Model::Base {

namespace {

// Visits without asking `Matches`, so a filter mode does not thin out these lists.
template <typename Node>
void VisitEach(const DocumentNodeList<Node>& list, ProjectVisitor& visitor) {
    for (Node& node : list)
        visitor.Visit(node);
}

} // namespace

class Project::RecreateVideoStreamsVisitor final : public ProjectVisitor {
public:
    using ProjectVisitor::Visit;
    void Visit(Material& material) override { material.GetBroker().Connect(); }
    void Visit(Fixture& fixture) override { fixture.ConnectVideoStream(); }
};

/// Links the motion fixtures that the readers met by their identifiers.
class Project::UnresolvedReferencesResolverVisitor final : public ProjectVisitor {
public:
    explicit UnresolvedReferencesResolverVisitor(const Project& project) : m_objects(project) {}

    bool HasUnresolved = false;

    using ProjectVisitor::Visit;
    // `|=` evaluates its right side each time, so the objects after a failed one are still
    // resolved. A `||` would stop at the first failure.
    void Visit(Object& object) override { HasUnresolved |= !object.ResolveMotionFixture(m_objects); }

private:
    Object::Finder m_objects;
};

void Project::Accept(ProjectVisitor& visitor, bool objectsOnly) const {
    for (Selectable& selectable : Selectables)
        selectable.Walk(visitor);
    // Either the argument or the visitor's own scope is enough to end the walk here.
    if (objectsOnly || visitor.Scope == ProjectVisitor::Scopes::Objects)
        return;

    for (SimulatorView& view : SimulatorViews) {
        visitor.Visit(view);
        // A view may have no camera. One that it has is walked like a selectable.
        if (view.Camera)
            view.Camera->Walk(visitor);
    }
    if (visitor.Scope != ProjectVisitor::Scopes::Project)
        return;

    // Any other filter mode leaves out video inputs and players, though the lists after them are
    // walked in every mode.
    if (visitor.FilterMode == ProjectVisitor::FilterModes::All) {
        VisitEach(VideoInputs, visitor);
        VisitEach(VideoPlayers, visitor);
    }
    VisitEach(TextureGenerators, visitor);
    VisitEach(Materials, visitor);
    for (FrameList& list : FrameLists)
        list.Accept(visitor);
    VisitEach(Gobos, visitor);
    VisitEach(Reports, visitor);
    for (Model::Plots::Plot& plot : Plots) {
        visitor.Visit(plot);
        for (Model::Plots::PlotItem& item : plot.Items)
            item.Accept(visitor);
    }
}

// Takes no lock itself. `HandleMediaStreamsChanged` holds the read lock around it for the whole
// walk.
void Project::RecreateVideoStreams() const {
    RecreateVideoStreamsVisitor visitor;
    Accept(visitor);
}

void Project::HandleMediaStreamsChanged() const {
    const ReadGuard guard(*this);
    RecreateVideoStreams();
}

bool Project::ResolveReferences() {
    UnresolvedReferencesResolverVisitor resolver(*this);
    Accept(resolver);
    // True also for a project without objects, since nothing was left unresolved.
    return !resolver.HasUnresolved;
}

} // namespace Model::Base
