/*
 * Gives the visitor its fallbacks: each overload here hands its node to the overload of the next
 * more general class, until one is overridden or a root overload that does nothing is reached.
 * Every step is a virtual call, so a visitor can step in at any level. `Matches` stands apart from
 * this chain and only answers whether a selectable passes the filter mode; no `Visit` here asks
 * it.
 */
#include "Model/Base/Project/ProjectVisitor.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Objects/Annotation.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Plots/Items/PlotLayerKey.h"
#include "Model/Plots/Items/PlotView.h"
#include "Model/Wizards/Scenery/Actor.h"
#include "Model/Wizards/Scenery/BlackBox.h"
#include "Model/Wizards/Scenery/Curtain.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Scenery/Proscenium.h"
#include "Model/Wizards/Scenery/Speaker.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Model/Wizards/Scenery/Staircase.h"
#include "Model/Wizards/Shapes/Arch.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Model/Wizards/Shapes/Cylinder.h"
#include "Model/Wizards/Shapes/CylinderHull.h"
#include "Model/Wizards/Shapes/SphereHull.h"
#include "Model/Wizards/Shapes/Triangle.h"
#include "Model/Wizards/Wizard.h"

namespace Model::Base {

namespace {

// The cast chooses the overload. Without it, `visitor.Visit(node)` would pick the overload for
// `Special` again and recurse without end. It casts to a reference, so the visitor gets the node
// itself and not a copy. The conversion needs the complete class, which is why the headers of all
// the node classes are included above.
template <typename General, typename Special>
void VisitAs(ProjectVisitor& visitor, Special& node) {
    visitor.Visit(static_cast<General&>(node));
}

} // namespace

bool ProjectVisitor::Matches(const Selectable& selectable) const {
    switch (FilterMode) {
    case FilterModes::Selected: return selectable.Selected.Get();
    case FilterModes::NotSelected: return !selectable.Selected.Get();
    case FilterModes::Highlighted: return selectable.Highlighted.Get();
    case FilterModes::Marked: return selectable.Marked.Get();
    case FilterModes::NotMarked: return !selectable.Marked.Get();
    // `All` ends up here, and so does a number outside the enumeration, which therefore filters
    // nothing.
    default: return true;
    }
}

// clang-format off
void ProjectVisitor::Visit(Annotation& node) { VisitAs<Object>(*this, node); }
void ProjectVisitor::Visit(Camera& node) { VisitAs<Object>(*this, node); }
// The middle step for the fixture classes below. A visitor that overrides this one and does not
// pass the node on no longer gets fixtures in its `Object` overload.
void ProjectVisitor::Visit(Fixture& node) { VisitAs<Object>(*this, node); }
void ProjectVisitor::Visit(Measure& node) { VisitAs<Object>(*this, node); }
void ProjectVisitor::Visit(ReportItem& node) { VisitAs<Object>(*this, node); }
void ProjectVisitor::Visit(Smoke& node) { VisitAs<Object>(*this, node); }
void ProjectVisitor::Visit(Static& node) { VisitAs<Object>(*this, node); }
void ProjectVisitor::Visit(Symbol& node) { VisitAs<Object>(*this, node); }
void ProjectVisitor::Visit(Truss& node) { VisitAs<Object>(*this, node); }
// The middle step for the scenery and shape classes, with the same effect when it is overridden.
void ProjectVisitor::Visit(Wizards::Wizard& node) { VisitAs<Object>(*this, node); }

// With only `Object` overridden, a lighting fixture takes two steps: from here to `Fixture`, and
// from there to `Object`.
void ProjectVisitor::Visit(LightingFixture& node) { VisitAs<Fixture>(*this, node); }
// Goes straight to `Fixture`, so a visitor that overrides only the `LightingFixture` overload does
// not meet lighting shapes.
void ProjectVisitor::Visit(LightingShape& node) { VisitAs<Fixture>(*this, node); }
void ProjectVisitor::Visit(MotionFixture& node) { VisitAs<Fixture>(*this, node); }
void ProjectVisitor::Visit(WaterJetFixture& node) { VisitAs<Fixture>(*this, node); }

// These take two steps to `Object` as well, by way of `Wizard`. They are siblings here: an
// override for `Cylinder` does not receive a `CylinderHull`.
void ProjectVisitor::Visit(Wizards::Actor& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Arch& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::BlackBox& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Box& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Curtain& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Cylinder& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::CylinderHull& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::FlatScreen& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Panel& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Proscenium& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Speaker& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::SphereHull& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::StageDeck& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Staircase& node) { VisitAs<Wizards::Wizard>(*this, node); }
void ProjectVisitor::Visit(Wizards::Triangle& node) { VisitAs<Wizards::Wizard>(*this, node); }

// This chain ends at `PlotItem`, whose default does nothing, so plot items never arrive at an
// `Object` overload.
void ProjectVisitor::Visit(Plots::PlotLayerKey& node) { VisitAs<Plots::PlotItem>(*this, node); }
void ProjectVisitor::Visit(Plots::PlotView& node) { VisitAs<Plots::PlotItem>(*this, node); }
// clang-format on

} // namespace Model::Base
