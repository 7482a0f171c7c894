/*
 * Keeps the render instances of one project in step with its document, and draws them. The
 * renderer hangs on the project as an extension, so `Of` finds the same one again. `Synchronize`
 * has to run before the getters and the drawing methods, since it makes the device-dependent
 * renderers that they dereference. Document changes only raise a flag or force a light update; the
 * instances themselves are added in the next `Synchronize`, by a visitor that skips what an object
 * already has.
 */
#include "UI/Gx/Bodies/ProjectRenderer.h"

#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Wizard.h"
#include "UI/Gx/Bodies/BodyRenderer.h"
#include "UI/Gx/Bodies/GridDrawing.h"
#include "UI/Gx/Device/RenderResources.h"
#include "UI/Gx/Device/TextureCache.h"
#include "UI/Gx/Lights/LightSources.h"
#include "UI/Support/Primitives/RenderingContext.h"

namespace UI::Gx {

/// All that needs the device.
struct ProjectRenderer::Renderers {
    // The order of the members matters: `Bodies` is built from `Textures`, and `Lights` from both.
    // Members are destroyed in reverse, so none outlives what it refers to.
    explicit Renderers(RenderResources& resources)
        : Resources(resources),
          Textures(resources.GetRenderer(), "Shared Texture Cache"),
          Bodies(resources, Textures),
          Lights(resources, Textures, Bodies) {}

    RenderResources& Resources;
    TextureCache Textures;
    BodyRenderer Bodies;
    LightSources Lights;
};

/// Makes the instances that an object lacks.
class ProjectRenderer::SynchronizationVisitor final : public Model::Base::ProjectVisitor {
public:
    explicit SynchronizationVisitor(Renderers& renderers)
        : ProjectVisitor(FilterModes::All, Scopes::ObjectsAndViews), m_renderers(renderers) {}

    using ProjectVisitor::Visit;

    void Visit(Model::Base::LightingFixture& fixture) override {
        // The light and the bodies are tested apart, because they are separate extensions and one
        // can be there without the other.
        if (!fixture.FindExtension(LightSources::ExtensionKind))
            m_renderers.Lights.AddLightingFixture(fixture);
        if (LacksBodies(fixture))
            m_renderers.Bodies.AddLightingFixtureInstances(fixture);
    }

    void Visit(Model::Base::LightingShape& shape) override {
        if (!shape.FindExtension(LightSources::ExtensionKind))
            m_renderers.Lights.AddLightingShape(shape);
        if (LacksBodies(shape))
            m_renderers.Bodies.AddLightingShapeInstance(shape);
    }

    void Visit(Model::Base::WaterJetFixture& jet) override {
        if (LacksBodies(jet))
            m_renderers.Bodies.AddWaterSprayInstance(jet);
    }

    void Visit(Model::Base::Truss& truss) override {
        if (LacksBodies(truss))
            m_renderers.Bodies.AddTrussInstance(truss);
    }

    void Visit(Model::Base::Static& object) override {
        if (LacksBodies(object))
            m_renderers.Bodies.AddMaterialBodyInstance(object, *object.Body, object.Material, true);
    }

    void Visit(Model::Wizards::Wizard& wizard) override {
        if (LacksBodies(wizard))
            m_renderers.Bodies.AddWizardInstances(wizard);
    }

private:
    // The extension on the object itself is the record of what has been made, so visiting the
    // whole project again adds nothing twice.
    static bool LacksBodies(const Model::Base::Object& object) {
        return !object.FindExtension(BodyRenderInstance::ExtensionKind);
    }

    Renderers& m_renderers;
};

// Creates the renderer on first use and attaches it, so later calls return the one found on the
// project.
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

BodyRenderer& ProjectRenderer::GetBodyRenderer() const {
    return m_renderers->Bodies;
}

LightSources& ProjectRenderer::GetLightSources() const {
    return m_renderers->Lights;
}

TextureCache& ProjectRenderer::GetTextureCache() const {
    return m_renderers->Textures;
}

void ProjectRenderer::Synchronize(RenderResources& resources) {
    // Made on the first call rather than in the constructor, because the device resources are
    // known only here. Later calls must pass the same resources, to which the renderers keep a
    // reference.
    if (!m_renderers)
        m_renderers = std::make_unique<Renderers>(resources);
    assert(&m_renderers->Resources == &resources);

    // The flag is cleared before the visit, not after it. An attachment that is reported while the
    // visitor runs raises it again, and the next call picks that object up.
    if (m_needsSynchronization.exchange(false)) {
        SynchronizationVisitor visitor(*m_renderers);
        m_project.Accept(visitor);
    }
    UpdateLiveFilterSet();
}

void ProjectRenderer::Render(CommandRecorder& recorder, const RenderingContext& context) {
    m_renderers->Textures.ReleaseExpired();
    m_renderers->Bodies.Render(recorder, context);
    // Only the luminous mode adds the glow of the apertures; in other modes just the bodies are
    // drawn.
    if (context.Mode == RenderModes::Luminous)
        m_renderers->Lights.RenderApertureEmission(recorder, context);
}

void ProjectRenderer::RenderGrid(CommandRecorder& recorder, const RenderingContext& context) {
    if (context.Grid && context.ViewKind != ViewKinds::Perspective)
        DrawGrid(recorder, m_renderers->Resources, context);
}

/// There are only a few views, and asking them in every frame also notices a view or a set that has been deleted.
void ProjectRenderer::UpdateLiveFilterSet() {
    // The first solid live view that has a layer set decides. A matching view without a set leaves
    // `found` null, so the search goes on to the next one; if none has a set, the live set becomes
    // null.
    const Model::Base::FilterSet* found = nullptr;
    for (const Model::Base::SimulatorView& view : m_project.SimulatorViews) {
        if (!found && view.GetEffectiveMode() == ModelSpaces::Live && view.GetEffectiveFaceStyle() == FaceStyles::Solid)
            found = view.LayerSet.Get();
    }
    // This runs in each `Synchronize`, so an unchanged set must end here, or the lights would be
    // forced to update every time.
    if (found == m_liveFilterSet)
        return;
    m_liveFilterSet = found;
    m_renderers->Bodies.SetLiveFilterSet(found);
    m_renderers->Lights.ForceUpdate();
}

// The local pointer takes ownership and deletes this renderer at the closing brace, so nothing may
// use it after this call.
void ProjectRenderer::Released(Model::Base::DocumentNode&) {
    const std::unique_ptr<ProjectRenderer> self(this);
}

// A change of the items matters only in the set that is live now. It is recognised by its address,
// without reading through the stored pointer.
void ProjectRenderer::DescendantChanged(Model::Base::DocumentNode& changed, Model::Base::PropertyId id, bool) {
    if (id == Model::Base::DocumentNode::AttachmentId)
        m_needsSynchronization = true;
    else if (id == Model::Base::FilterSet::ItemsId && &changed == m_liveFilterSet)
        m_renderers->Lights.ForceUpdate();
}

} // namespace UI::Gx
