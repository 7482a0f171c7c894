#pragma once

#include "Gx/Bodies/BodyRenderInstance.h"
#include "Gx/Bodies/Shadows/CasterTree.h"

namespace Model::Base {
class FilterSet;
class LightingShape;
class Truss;
class WaterJetFixture;
} // namespace Model::Base

namespace Model::Wizards {
class Wizard;
}

namespace UI::Gx {

class LightSet;
class RenderResources;
struct CameraParameters;

/// Draws all that is solid: statics, trusses, wizards and fixtures, and the spray of water jets. Equal models share a
/// mesh and equal looks a material.
///
/// It needs the render lock and the document read lock. Instances leave under the document write lock alone.
class BodyRenderer final : public ShadowScene {
public:
    /// Both must outlive all drawing.
    BodyRenderer(RenderResources& resources, TextureCache& textures);

    // For an object that has no instances yet. They leave by themselves with the object.

    BodyRenderInstance& AddMaterialBodyInstance(Model::Base::Object& node, const Model::Base::Body& body,
                                                const Model::Base::MaterialProperty& material, bool allowsMappingBox);

    /// `color` is part of the object, and is read again when that changes.
    BodyRenderInstance& AddColoredBodyInstance(Model::Base::Object& node, const Model::Base::Body& body,
                                               const Color& color, float smoothness, float metallic);
    void AddWizardInstances(Model::Wizards::Wizard& wizard);
    void AddLightingFixtureInstances(Model::Base::LightingFixture& fixture);
    void AddLightingShapeInstance(Model::Base::LightingShape& shape);
    void AddTrussInstance(Model::Base::Truss& truss);
    void AddWaterSprayInstance(Model::Base::WaterJetFixture& jet);
    void RemoveInstance(BodyRenderInstance& instance);

    /// What the set leaves out casts no shadow. It may be null.
    void SetLiveFilterSet(const Model::Base::FilterSet* filterSet) { m_liveFilterSet = filterSet; }

    /// Brings the meshes, materials, pictures, droplets and places up to date. It comes before all passes of a frame,
    /// and under the same hold of the document lock.
    void UpdateVisibility();

    /// Draws the context's render mode with a recorder that has the context's view, and keeps the recorder's state.
    /// `Transmission` multiplies its target, `ForwardTransparent` takes the recorder's blend, and `PickRectangle` its
    /// image.
    void Render(CommandRecorder& recorder, const RenderingContext& context);

    /// Draws the transparent bodies from back to front: each dims what is behind it, and adds its glow and the light
    /// that falls on it. The shaders get the ambient lux as their fragment constants.
    void RenderLitTransparent(CommandRecorder& recorder, const RenderingContext& context,
                              const CameraParameters& camera, std::span<const LightSet* const> litSets);

    bool HasTransparentBodies() const { return !m_transparent.empty(); }
    bool HasFrostedBodies() const;

    void RenderShadowCasters(CommandRecorder& recorder, const RenderingContext& context) override;
    std::uint32_t HashInstancesInCone(const LightCone& cone, const Model::Base::Object* excluded) override;
    std::uint32_t HashInstancesInSphere(const Bounds& sphere, const Model::Base::Object* excluded) override;
    std::vector<Bounds> TakeChangedBounds() override { return std::exchange(m_changedBounds, {}); }

    const std::list<BodyRenderInstance>& GetInstances() const { return m_instances; }
    std::size_t GetMeshCount() const { return m_meshes.GetCount(); }
    std::size_t GetMaterialCount() const { return m_materials.GetCount(); }

private:
    class Pass;

    /// How far the caster tree lags behind, from the least to the most.
    enum class TreeStates { Current, Moved, Regrouped };

    BodyRenderInstance& AddInstance(Model::Base::Object& node, const Model::Base::Body* body);

    /// Null for a body without a model.
    std::shared_ptr<BodyMesh> GetMesh(const Model::Base::Body& body);

    /// Whether the shape may have changed.
    bool UpdateShape(BodyRenderInstance& instance);
    void UpdateMaterial(BodyRenderInstance& instance);
    void UpdatePlacement(BodyRenderInstance& instance, bool isReshaped);
    void SortVisibleInstances(const RenderingContext& context);

    void ReportChange(const Bounds& bounds, TreeStates state);
    const CasterTree& GetCasters();

    template <typename Test>
    std::uint32_t HashCasters(const Test& meets, const Model::Base::Object* excluded);

    RenderResources& m_resources;
    TextureCache& m_textures;
    BodyMaterials m_materials;
    SharedByKey<BodyMesh> m_meshes;
    const Model::Base::FilterSet* m_liveFilterSet = nullptr;

    std::list<BodyRenderInstance> m_instances; ///< After the caches, to which they return their shares.
    std::vector<BodyRenderInstance*> m_luminous;
    std::vector<BodyRenderInstance*> m_transparent;

    CasterTree m_casters;
    TreeStates m_treeState = TreeStates::Current;
    std::vector<Bounds> m_changedBounds;
};

} // namespace UI::Gx
