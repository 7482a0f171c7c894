#pragma once

#include "Gx/Bodies/Materials/BodyMaterials.h"
#include "Gx/Bodies/Meshes/BodyMesh.h"
#include "Gx/Bodies/Meshes/WaterParticleQuads.h"
#include "Gx/Lights/Shadows/ShadowScene.h"
#include "Model/Base/Document/DocumentNodeExtension.h"
#include "Model/Base/Document/DocumentProperty.h"

#include <atomic>
#include <list>

namespace Model::Base {
class Body;
class LightingFixture;
class LiveMatrixProperty;
} // namespace Model::Base

namespace UI::Gx {

class BodyRenderer;

/// One solid that is drawn for an object. An object with several parts has one for each. Changes of the object only
/// clear its flags, on any thread; all else belongs to the `BodyRenderer` and its locks.
class BodyRenderInstance final : private Model::Base::DocumentNodeExtension {
public:
    static constexpr std::uint32_t ExtensionKind = 4;

    enum class Kinds { Body = 0, LightingShape = 1, PanelScreen = 2, WaterSpray = 3 };

    struct Placement {
        Matrix4f Matrix;
        ShadowScene::Bounds Sphere;
    };

    BodyRenderInstance(BodyRenderer& owner, Model::Base::Object& node, const Model::Base::Body* body);
    ~BodyRenderInstance();

    /// Where the lit views have it, from the object as it is now.
    Placement ComputeLiveTransform() const;

    /// Where a pass draws it: `World`, but for the unlit passes and for picking in their views.
    Placement ComputeViewTransform(const RenderingContext& context) const;

    const BodyMesh& GetUnlitMesh() const { return CoarseMesh ? *CoarseMesh : *Mesh; }
    bool IsSelectedIn(const RenderingContext& context) const;
    bool IsShownIn(const RenderingContext& context) const;

    // What it is made from.
    Model::Base::Object& Node;
    const Model::Base::Body* const Body; ///< Null for water.
    Kinds Kind = Kinds::Body;
    const Model::Base::LightingFixture* Fixture = nullptr; ///< The node, if it is one.
    const Model::Base::LiveMatrixProperty* LiveMatrix = nullptr;
    const Model::Base::DocumentProperty<Matrix4f>* MountMatrix = nullptr;
    bool IsOutlined = false; ///< On paper it shows its outline and not its edges.

    // Its look: the property's material, or else the colour, or else the default material.
    const Model::Base::MaterialProperty* MaterialSource = nullptr;
    bool AllowsMappingBox = false;
    const Color* ColorSource = nullptr;
    float Smoothness = 0;
    float Metallic = 0;

    // As of the last `BodyRenderer::UpdateVisibility`.
    std::shared_ptr<BodyMesh> Mesh;       ///< Null for a body without a model.
    std::shared_ptr<BodyMesh> CoarseMesh; ///< A lighting shape's, for the unlit passes and for picking.
    BodyMaterials::Handle Material;
    std::unique_ptr<WaterParticleQuads> Quads;
    Placement World;
    std::uint32_t ShadowHash = 0; ///< Of its place and its shape.
    bool IsLit = false;           ///< It takes part in the lighting.
    bool IsCaster = false;
    bool IsTransparent = false;
    float SortDepth = 0;

    std::atomic<bool> IsMeshStale = true;
    std::atomic<bool> IsMaterialStale = true;
    std::atomic<bool> IsTransformStale = true;

    std::list<BodyRenderInstance>::iterator ListEntry;

private:
    Placement Place(const Matrix4f& objectMatrix) const;
    float GetScale() const;
    bool IsReplacedBySymbol(const RenderingContext& context) const;

    void Released(Model::Base::DocumentNode& node) override;
    void NodeChanged(Model::Base::DocumentNode& node, Model::Base::PropertyId id, bool fromUndo) override;
    void DescendantChanged(Model::Base::DocumentNode& changed, Model::Base::PropertyId id, bool fromUndo) override;

    BodyRenderer& m_owner;
};

} // namespace UI::Gx
