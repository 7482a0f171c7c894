/*
 * Owns the instances of all drawn bodies and keeps them in step with the document. The Add methods
 * create an instance and note where its look and matrices come from; `UpdateVisibility` then
 * brings shape, placement and material up to date and refills the lists of transparent and
 * luminous bodies. Changes to shadow casters are gathered as bounds and as a tree state, and
 * `GetCasters` rebuilds or refits the tree only when it is next asked for. The sorting and the
 * test for frosted bodies work on the lists of the last update, so that must run first.
 */
#include "Gx/Bodies/BodyRenderer.h"

#include "Core/Types/Hash.h"
#include "Gx/Device/RenderResources.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Primitives/RenderingContext.h"

#include <algorithm>
#include <cmath>

namespace UI::Gx {

namespace {

using BodyKinds = BodyRenderInstance::Kinds;

constexpr std::uint32_t CasterHashSeed = 0x5E81C8ED;

// A panel's screen goes by its strip mask and not by its material. Other kinds read `Material`,
// which must have been set by then.
bool IsSeenThrough(const BodyRenderInstance& instance) {
    if (instance.Kind == BodyKinds::PanelScreen)
        return static_cast<const Model::Wizards::Panel&>(instance.Node).GetStripMaskStore().Mask != nullptr;
    return instance.Material->IsTransparent;
}

// Two updates with the same placement and the same stored model give the same hash, which is how
// `UpdatePlacement` tells that nothing a shadow depends on has changed.
std::uint32_t HashPlaceAndShape(const BodyRenderInstance& instance) {
    std::uint32_t hash = CasterHashSeed;
    Core::Types::SuperFastHashAccumulate(hash, instance.World);
    if (instance.Body && instance.Body->StoredModel.Get())
        Core::Types::SuperFastHashAccumulate(hash, instance.Body->StoredModel.Get()->GetHash());
    return hash;
}

} // namespace

BodyRenderer::BodyRenderer(RenderResources& resources, TextureCache& textures)
    : m_resources(resources), m_textures(textures), m_materials(resources.GetRenderer(), textures) {}

BodyRenderInstance& BodyRenderer::AddInstance(Model::Base::Object& node, const Model::Base::Body* body) {
    const auto entry = m_instances.emplace(m_instances.end(), *this, node, body);
    // The instance keeps its own position, so that `RemoveInstance` can erase it without a search.
    // List iterators stay valid while other entries come and go.
    entry->ListEntry = entry;
    return *entry;
}

BodyRenderInstance& BodyRenderer::AddMaterialBodyInstance(Model::Base::Object& node, const Model::Base::Body& body,
                                                          const Model::Base::MaterialProperty& material,
                                                          bool allowsMappingBox) {
    BodyRenderInstance& instance = AddInstance(node, &body);
    instance.MaterialSource = &material;
    instance.AllowsMappingBox = allowsMappingBox;
    return instance;
}

// Only the address of `color` is kept, and `UpdateMaterial` reads through it later, so the colour
// must outlive the instance. That is why the fixed colours below are static.
BodyRenderInstance& BodyRenderer::AddColoredBodyInstance(Model::Base::Object& node, const Model::Base::Body& body,
                                                         const Color& color, float smoothness, float metallic) {
    BodyRenderInstance& instance = AddInstance(node, &body);
    instance.ColorSource = &color;
    instance.Smoothness = smoothness;
    instance.Metallic = metallic;
    return instance;
}

void BodyRenderer::AddWizardInstances(Model::Wizards::Wizard& wizard) {
    static constexpr Color BlankScreen{41, 41, 41};
    for (const Model::Wizards::WizardPart* part : wizard.GetParts()) {
        // The front is tested before `IsMaterialPart`, since it needs both sources: its material
        // if one is set, or else the dark blank screen.
        if (part->GetPartId() == Model::Wizards::Panel::FrontId) {
            BodyRenderInstance& screen = AddColoredBodyInstance(wizard, *part->Body, BlankScreen, 0.2f, 0);
            screen.Kind = BodyKinds::PanelScreen;
            screen.MaterialSource = &part->Material;
            screen.AllowsMappingBox = true;
        } else if (part->IsMaterialPart()) {
            AddMaterialBodyInstance(wizard, *part->Body, part->Material, part->IsMapped());
        } else {
            const Model::Wizards::WizardPart::Surface& surface = part->GetSurface();
            AddColoredBodyInstance(wizard, *part->Body, surface.Color, surface.Smoothness, surface.Metallic);
        }
    }
}

void BodyRenderer::AddLightingFixtureInstances(Model::Base::LightingFixture& fixture) {
    const auto add = [&](const auto& body, float smoothness,
                         const Model::Base::LiveMatrixProperty& matrix) -> BodyRenderInstance& {
        BodyRenderInstance& instance = AddColoredBodyInstance(fixture, body, body.BodyColor, smoothness, 0);
        instance.Fixture = &fixture;
        instance.IsOutlined = true;
        instance.LiveMatrix = &matrix;
        return instance;
    };
    // Each part has its own mount and its own live matrix. The accessory follows the head matrix
    // and has no mount.
    for (const Model::Base::LightingFixturePart& part : fixture.Parts)
        add(*part.Body, 0.3f, part.SynchronizedTransform).MountMatrix = &part.MountTransform;
    add(*fixture.AccessoryBody, 0.2f, fixture.SynchronizedHeadMatrix);
}

void BodyRenderer::AddLightingShapeInstance(Model::Base::LightingShape& shape) {
    static constexpr Color FrostedGlass{210, 210, 210};
    AddColoredBodyInstance(shape, *shape.RenderBody, FrostedGlass, 0.3f, 0).Kind = BodyKinds::LightingShape;
}

void BodyRenderer::AddTrussInstance(Model::Base::Truss& truss) {
    BodyRenderInstance& instance = AddColoredBodyInstance(truss, *truss.Body, truss.Color.Get(), 0.6f, 1);
    instance.MaterialSource = &truss.Material;
    instance.IsOutlined = true;
}

void BodyRenderer::AddWaterSprayInstance(Model::Base::WaterJetFixture& jet) {
    BodyRenderInstance& instance = AddInstance(jet, nullptr);
    instance.Kind = BodyKinds::WaterSpray;
    // This mesh is never built from a model. It is there to carry the centre and radius that
    // `UpdateShape` copies from the particles.
    instance.Mesh = std::make_shared<BodyMesh>();
    instance.Quads = std::make_unique<WaterParticleQuads>();
}

void BodyRenderer::RemoveInstance(BodyRenderInstance& instance) {
    // The sphere must be reported before the erase, which destroys the instance. The two lists
    // hold plain pointers, so they are emptied as well and stay empty until the next
    // `UpdateVisibility`.
    if (instance.IsCaster)
        ReportChange(instance.World.Sphere, TreeStates::Regrouped);
    m_luminous.clear();
    m_transparent.clear();
    m_instances.erase(instance.ListEntry);
}

void BodyRenderer::UpdateVisibility() {
    m_luminous.clear();
    m_transparent.clear();
    for (BodyRenderInstance& instance : m_instances) {
        const Model::Base::Object& node = instance.Node;
        // With no live filter set, casting shadows is enough. With one, a node that has a layer
        // must also be included by it, while a node without a layer passes.
        instance.IsLit = node.CastsShadow() && (!m_liveFilterSet || !node.Layer || node.IsIncludedBy(*m_liveFilterSet));
        // The order counts: placement needs the new mesh's centre and radius and the `IsLit` from
        // just above, and the test for transparency further down needs the new material.
        UpdatePlacement(instance, UpdateShape(instance));
        UpdateMaterial(instance);

        instance.IsTransparent = IsSeenThrough(instance);
        if (instance.IsTransparent)
            m_transparent.push_back(&instance);
        else if (instance.Material->IsEmissive || instance.Kind != BodyKinds::Body)
            m_luminous.push_back(&instance);
    }
}

std::shared_ptr<BodyMesh> BodyRenderer::GetMesh(const Model::Base::Body& body) {
    const Ref<Model::Base::StoredBodyModel>& stored = body.StoredModel.Get();
    if (!stored)
        return nullptr;
    // The key is the model's hash, so bodies with the same stored model ask for the same mesh.
    return m_meshes.Get(stored->GetHash(), [&] { return BuildMesh(m_resources.GetRenderer(), *stored->GetModel()); });
}

// Returns whether the shape changed, which makes `UpdatePlacement` compute the sphere anew even if
// the transform did not change.
bool BodyRenderer::UpdateShape(BodyRenderInstance& instance) {
    if (instance.Kind == BodyKinds::WaterSpray) {
        return static_cast<const Model::Base::WaterJetFixture&>(instance.Node).InspectParticles([&](const auto& spray) {
            instance.Mesh->Center = spray.Center;
            instance.Mesh->Radius = spray.Radius;
            return instance.Quads->SetParticles(spray.Live, spray.Revision);
        });
    }
    // The plain read spares an atomic write when nothing changed. The flag is taken down before
    // the body is read, so a change that comes in meanwhile raises it again for the next update.
    if (!instance.IsMeshStale || !instance.IsMeshStale.exchange(false))
        return false;
    instance.Mesh = GetMesh(*instance.Body);
    if (instance.Kind == BodyKinds::LightingShape)
        instance.CoarseMesh = GetMesh(*static_cast<const Model::Base::LightingShape&>(instance.Node).GeometryBody);
    return true;
}

void BodyRenderer::UpdateMaterial(BodyRenderInstance& instance) {
    const Model::Base::MaterialProperty* source = instance.MaterialSource;
    const bool isStale = instance.IsMaterialStale && instance.IsMaterialStale.exchange(false);
    // The flag starts raised, so the first call does not get to read the still empty `Material`.
    // Later, a material that is not stale is kept if it has no picture or if its picture could be
    // refreshed; otherwise it is acquired again.
    if (!isStale && (!instance.Material->Picture || m_materials.RefreshPicture(*instance.Material, *source)))
        return;

    // A set material wins over the colour, so a truss or a panel's screen falls back to its colour
    // when its material is empty.
    if (source && source->Material)
        instance.Material = m_materials.AcquireModelMaterial(*source);
    else if (instance.ColorSource)
        instance.Material =
            m_materials.AcquireColorMaterial(*instance.ColorSource, instance.Smoothness, instance.Metallic);
    else
        instance.Material = instance.Kind == BodyKinds::WaterSpray ? m_materials.GetWater() : m_materials.GetDefault();
}

void BodyRenderer::UpdatePlacement(BodyRenderInstance& instance, bool isReshaped) {
    // Copied, not referenced, because `World` is overwritten below and the old place must still be
    // reported.
    const Bounds oldSphere = instance.World.Sphere;
    const std::uint32_t oldHash = instance.ShadowHash;
    // The stale flag is tested first so that it also comes down when the body was reshaped. The
    // other way round, it would stay up and cause a second computation in the next update.
    if ((instance.IsTransformStale && instance.IsTransformStale.exchange(false)) || isReshaped) {
        instance.World = instance.ComputeLiveTransform();
        instance.ShadowHash = HashPlaceAndShape(instance);
    }

    const Bounds& sphere = instance.World.Sphere;
    const bool wasCaster = instance.IsCaster;
    // One infinite or NaN value makes the whole sum not finite, so a body with a broken transform
    // stays out of the tree.
    instance.IsCaster = instance.IsLit && instance.Mesh && instance.Kind != BodyKinds::PanelScreen &&
                        std::isfinite(sphere.Center.LengthSquared() + sphere.Radius);
    if (wasCaster == instance.IsCaster && oldHash == instance.ShadowHash)
        return;

    // A caster that moved reports its old and its new sphere. One that starts to cast reports only
    // the new, one that stops only the old, and both of these call for a regrouped tree.
    const TreeStates state = wasCaster == instance.IsCaster ? TreeStates::Moved : TreeStates::Regrouped;
    if (wasCaster)
        ReportChange(oldSphere, state);
    if (instance.IsCaster)
        ReportChange(sphere, state);
}

void BodyRenderer::ReportChange(const Bounds& bounds, TreeStates state) {
    constexpr std::size_t MaximumChanges = 65536;
    m_treeState = std::max(m_treeState, state);
    // A full list gives way to a single sphere of infinite radius that stands for everything.
    // While that one is at the front, further bounds are not added.
    if (m_changedBounds.size() == MaximumChanges)
        m_changedBounds = {{{}, INFINITY}};
    if (m_changedBounds.empty() || std::isfinite(m_changedBounds.front().Radius))
        m_changedBounds.push_back(bounds);
}

bool BodyRenderer::HasFrostedBodies() const {
    return std::ranges::any_of(m_transparent, [](const auto* instance) { return instance->Material->IsFrosted; });
}

void BodyRenderer::SortVisibleInstances(const RenderingContext& context) {
    // Depth in view space orders them as projected depth does, and also holds for a centre behind the eye.
    for (BodyRenderInstance* instance : m_transparent) {
        // The view looks along negative z, so a centre at z = -10 has depth 10 and is sorted
        // before one at z = -2: the farthest comes first.
        const float depth = -(instance->World.Sphere.Center * context.View).z;
        // NaN compares false with everything, which would break the ordering that the sort
        // requires.
        instance->SortDepth = std::isnan(depth) ? 0 : depth;
    }
    std::ranges::sort(m_transparent, std::greater(), &BodyRenderInstance::SortDepth);
}

const CasterTree& BodyRenderer::GetCasters() {
    // A changed set of casters needs a new tree. If they only moved, the set is the same and a
    // refit is enough.
    if (m_treeState == TreeStates::Regrouped) {
        std::vector<BodyRenderInstance*> casters;
        for (BodyRenderInstance& instance : m_instances) {
            if (instance.IsCaster)
                casters.push_back(&instance);
        }
        m_casters.Build(std::move(casters));
    } else if (m_treeState == TreeStates::Moved) {
        m_casters.Refit();
    }
    m_treeState = TreeStates::Current;
    return m_casters;
}

/// A sum, so that the tree's order does not count.
template <typename Test>
std::uint32_t BodyRenderer::HashCasters(const Test& meets, const Model::Base::Object* excluded) {
    std::uint32_t hash = CasterHashSeed;
    GetCasters().ForEachNear(meets, [&](const BodyRenderInstance& caster) {
        // Each caster's own sphere is tested here too, so that one the tree visits merely for
        // being near does not count. Comparing nodes leaves out all instances of the excluded
        // object.
        if (&caster.Node != excluded && meets(caster.World.Sphere))
            hash += caster.ShadowHash;
    });
    return hash;
}

std::uint32_t BodyRenderer::HashInstancesInCone(const LightCone& cone, const Model::Base::Object* excluded) {
    return HashCasters([&](const Bounds& bounds) { return cone.Meets(bounds.Center, bounds.Radius); }, excluded);
}

std::uint32_t BodyRenderer::HashInstancesInSphere(const Bounds& sphere, const Model::Base::Object* excluded) {
    // Spheres that just touch count as meeting: centres 5 apart with radii 2 and 3 pass.
    return HashCasters(
        [&](const Bounds& bounds) { return (bounds.Center - sphere.Center).Length() <= bounds.Radius + sphere.Radius; },
        excluded);
}

} // namespace UI::Gx
