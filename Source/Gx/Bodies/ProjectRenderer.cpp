/*
 * Ties a project to the renderers that draw it, as an extension of the project's node.
 * `Synchronize` must come first: it creates the device objects, visits the project for objects
 * without instances when something was attached, and follows the filter set of the live view.
 * `Render` then hands the context to the renderers that its mode calls for. Change notices mostly
 * just set a flag, which the next `Synchronize` acts on.
 */
#include "Gx/Bodies/ProjectRenderer.h"

#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/GridDrawing.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Device/TextureCache.h"
#include "Gx/Lights/LightSources.h"
#include "Gx/Overlays/AnnotationRenderer.h"
#include "Gx/Overlays/BillboardRenderer.h"
#include "Gx/Overlays/PlotSymbolRenderer.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Wizard.h"
#include "Primitives/RenderingContext.h"

namespace UI::Gx {

/// All that needs the device.
struct ProjectRenderer::Renderers {
    // The order of the members matters: bodies take the texture cache, and lights take both.
    // Members are built in the order of their declaration and destroyed in reverse, so what is
    // referred to outlives its users.
    explicit Renderers(RenderResources& resources)
        : Resources(resources),
          Textures(resources.GetRenderer(), "Shared Texture Cache"),
          Bodies(resources, Textures),
          Lights(resources, Textures, Bodies),
          Billboards(resources),
          Symbols(resources),
          Annotations(resources) {}

    RenderResources& Resources;
    TextureCache Textures;
    BodyRenderer Bodies;
    LightSources Lights;
    BillboardRenderer Billboards;
    PlotSymbolRenderer Symbols;
    AnnotationRenderer Annotations;
};

/// Makes the instances that an object lacks.
class ProjectRenderer::SynchronizationVisitor final : public Model::Base::ProjectVisitor {
public:
    explicit SynchronizationVisitor(Renderers& renderers)
        : ProjectVisitor(FilterModes::All, Scopes::ObjectsAndViews), m_renderers(renderers) {}

    using ProjectVisitor::Visit;

    // The body and light extensions on the fixture show whether those instances exist. The calls
    // for billboards, symbols and annotations have no such test here and run again on every visit.
    void Visit(Model::Base::LightingFixture& fixture) override {
        if (!fixture.FindExtension(LightSources::ExtensionKind))
            m_renderers.Lights.AddLightingFixture(fixture);
        if (LacksBodies(fixture))
            m_renderers.Bodies.AddLightingFixtureInstances(fixture);
        m_renderers.Billboards.AddInstance(fixture, Billboards::LightingFixture);
        m_renderers.Symbols.AddInstance(fixture, Symbols::LightingFixture);
        m_renderers.Annotations.CreateInstance(*fixture.PlotBlock, Annotations::Fixture);
    }

    // A shape has a body, a symbol and an annotation, but no billboard.
    void Visit(Model::Base::LightingShape& shape) override {
        if (!shape.FindExtension(LightSources::ExtensionKind))
            m_renderers.Lights.AddLightingShape(shape);
        if (LacksBodies(shape))
            m_renderers.Bodies.AddLightingShapeInstance(shape);
        m_renderers.Symbols.AddInstance(shape, Symbols::OtherFixture);
        m_renderers.Annotations.CreateInstance(*shape.PlotBlock, Annotations::Fixture);
    }

    void Visit(Model::Base::WaterJetFixture& jet) override {
        if (LacksBodies(jet))
            m_renderers.Bodies.AddWaterSprayInstance(jet);
        m_renderers.Billboards.AddInstance(jet, Billboards::WaterJet);
        m_renderers.Symbols.AddInstance(jet, Symbols::OtherFixture);
    }

    void Visit(Model::Base::Truss& truss) override {
        if (LacksBodies(truss))
            m_renderers.Bodies.AddTrussInstance(truss);
        m_renderers.Annotations.CreateInstance(*truss.Label, Annotations::Truss);
    }

    void Visit(Model::Base::Static& object) override {
        if (LacksBodies(object))
            m_renderers.Bodies.AddMaterialBodyInstance(object, *object.Body, object.Material, true);
    }

    void Visit(Model::Wizards::Wizard& wizard) override {
        if (LacksBodies(wizard))
            m_renderers.Bodies.AddWizardInstances(wizard);
        m_renderers.Annotations.CreateInstance(*wizard.Label, Annotations::Wizard);
    }

    void Visit(Model::Base::Measure& measure) override {
        m_renderers.Billboards.AddInstance(measure, Billboards::Measure);
        m_renderers.Annotations.CreateInstance(*measure.Annotation, Annotations::Measure);
    }

    void Visit(Model::Base::MotionFixture& fixture) override {
        m_renderers.Billboards.AddInstance(fixture, Billboards::MotionFixture);
        m_renderers.Symbols.AddInstance(fixture, Symbols::OtherFixture);
    }

    void Visit(Model::Base::Symbol& symbol) override {
        m_renderers.Symbols.AddInstance(symbol, Symbols::Symbol);
        m_renderers.Annotations.CreateInstance(*symbol.Annotation, Annotations::Symbol);
    }

    void Visit(Model::Base::Camera& camera) override { m_renderers.Billboards.AddInstance(camera, Billboards::Camera); }
    void Visit(Model::Base::Smoke& smoke) override { m_renderers.Billboards.AddInstance(smoke, Billboards::Smoke); }

    void Visit(Model::Base::ReportItem& item) override {
        m_renderers.Billboards.AddInstance(item, Billboards::ReportItem);
    }

private:
    using Annotations = AnnotationRenderInstance::Kinds;
    using Billboards = BillboardRenderInstance::Kinds;
    using Symbols = PlotSymbolRenderInstance::Kinds;

    // The extension attached to the object is the record of its bodies, so no separate list has to
    // be kept in step with the project.
    static bool LacksBodies(const Model::Base::Object& object) {
        return !object.FindExtension(BodyRenderInstance::ExtensionKind);
    }

    Renderers& m_renderers;
};

// The first call for a project creates the renderer and attaches it; later calls find that same
// one. No device objects exist until `Synchronize`.
ProjectRenderer& ProjectRenderer::Of(Model::Base::Project& project) {
    if (DocumentNodeExtension* extension = project.FindExtension(ExtensionKind))
        return static_cast<ProjectRenderer&>(*extension);

    // It owns itself until the project releases it.
    ProjectRenderer& renderer = *new ProjectRenderer(project);
    project.AddExtension(renderer);
    return renderer;
}

ProjectRenderer::ProjectRenderer(Model::Base::Project& project)
    : DocumentNodeExtension(ExtensionKind), m_project(project) {}

ProjectRenderer::~ProjectRenderer() = default;

// This and the getters below follow `m_renderers`, which is null before the first `Synchronize`.
BodyRenderer& ProjectRenderer::GetBodyRenderer() const {
    return m_renderers->Bodies;
}

PlotSymbolRenderer& ProjectRenderer::GetPlotSymbolRenderer() const {
    return m_renderers->Symbols;
}

LightSources& ProjectRenderer::GetLightSources() const {
    return m_renderers->Lights;
}

TextureCache& ProjectRenderer::GetTextureCache() const {
    return m_renderers->Textures;
}

void ProjectRenderer::Synchronize(RenderResources& resources) {
    // The device objects are made once and keep a reference to these resources, so every later
    // call must pass the same ones.
    if (!m_renderers)
        m_renderers = std::make_unique<Renderers>(resources);
    assert(&m_renderers->Resources == &resources);

    // The flag is cleared before the visit, not after it. An attachment reported while the visit
    // runs sets it again, and the next call visits once more instead of losing it.
    if (m_needsSynchronization.exchange(false)) {
        SynchronizationVisitor visitor(*m_renderers);
        m_project.Accept(visitor);
    }
    // Runs on every call, even when no visit was needed, because a view can change its mode or its
    // set without anything being attached.
    UpdateLiveFilterSet();
}

// Bodies are drawn in every mode. The rest depends on it: picking adds symbols, annotations and
// billboards, so that these can be hit as well, while a ghost gets symbols and annotations but no
// billboards.
void ProjectRenderer::Render(CommandRecorder& recorder, const RenderingContext& context) {
    m_renderers->Textures.ReleaseExpired();
    m_renderers->Bodies.Render(recorder, context);
    if (context.Mode == RenderModes::Luminous)
        m_renderers->Lights.RenderApertureEmission(recorder, context);
    if (context.IsPicking() || context.Mode == RenderModes::PlotGhost || context.Mode == RenderModes::Forward) {
        m_renderers->Symbols.Render(recorder, context);
        m_renderers->Annotations.Render(recorder, context);
    }
    if (context.IsPicking() || context.Mode == RenderModes::Billboards)
        m_renderers->Billboards.Render(recorder, context);
}

void ProjectRenderer::RenderGrid(CommandRecorder& recorder, const RenderingContext& context) {
    // Perspective views get no grid, even when the context asks for one.
    if (context.Grid && context.ViewKind != ViewKinds::Perspective)
        DrawGrid(recorder, m_renderers->Resources, context);
}

/// There are only a few views, and asking them in every frame also notices a view or a set that has been deleted.
void ProjectRenderer::UpdateLiveFilterSet() {
    const Model::Base::FilterSet* found = nullptr;
    for (const Model::Base::SimulatorView& view : m_project.SimulatorViews) {
        // The first live, solid view that has a set decides. One without a set leaves `found`
        // null, so the search goes on to the next view.
        if (!found && view.GetEffectiveMode() == ModelSpaces::Live && view.GetEffectiveFaceStyle() == FaceStyles::Solid)
            found = view.LayerSet.Get();
    }
    // Only the identity of the set is compared here. Changes to its contents arrive through
    // `DescendantChanged`.
    if (found == m_liveFilterSet)
        return;
    m_liveFilterSet = found;
    m_renderers->Bodies.SetLiveFilterSet(found);
    // The set also bears on the lights, so they are updated even though no light has changed.
    m_renderers->Lights.ForceUpdate();
}

void ProjectRenderer::Released(Model::Base::DocumentNode&) {
    // Takes ownership of this object and deletes it on return, together with the device objects,
    // so nothing may use the renderer afterwards.
    const std::unique_ptr<ProjectRenderer> self(this);
}

// An attachment only sets the flag, so adding many objects in a row costs one visit at the next
// `Synchronize`, not one for each.
void ProjectRenderer::DescendantChanged(Model::Base::DocumentNode& changed, Model::Base::PropertyId id, bool) {
    if (id == Model::Base::DocumentNode::AttachmentId)
        m_needsSynchronization = true;
    else if (id == Model::Base::FilterSet::ItemsId && &changed == m_liveFilterSet)
        m_renderers->Lights.ForceUpdate();
}

} // namespace UI::Gx
