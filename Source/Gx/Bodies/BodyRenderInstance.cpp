/*
 * Ties one drawn solid to its document node: it works out where the solid stands, whether a pass
 * shows it, and what has gone stale. Change notices from the node and its descendants raise atomic
 * flags, and the `BodyRenderer` later takes them down and recomputes mesh, material and placement.
 * Points are row vectors here, so the leftmost matrix of a product applies first.
 */
#include "Gx/Bodies/BodyRenderInstance.h"

#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/ObjectsInView.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/WizardPart.h"
#include "Primitives/RenderingContext.h"

namespace UI::Gx {

BodyRenderInstance::BodyRenderInstance(BodyRenderer& owner, Model::Base::Object& node, const Model::Base::Body* body)
    : DocumentNodeExtension(ExtensionKind), Node(node), Body(body), m_owner(owner) {
    Node.AddExtension(*this);
}

BodyRenderInstance::~BodyRenderInstance() {
    Node.RemoveExtension(*this);
}

BodyRenderInstance::Placement BodyRenderInstance::ComputeLiveTransform() const {
    // The node's own transformation is left out for spray.
    if (Kind == Kinds::WaterSpray)
        return Place({});
    const Matrix4f matrix = Node.Transformation.Get() * Node.LiveMotionTransformation.Get();
    return Place(LiveMatrix ? LiveMatrix->Get() * matrix : matrix);
}

BodyRenderInstance::Placement BodyRenderInstance::ComputeViewTransform(const RenderingContext& context) const {
    constexpr float FixturePlotScale = 1.5f;
    const bool isGhost = context.Mode == RenderModes::PlotGhost;
    // Picking in the live model space does not by itself make a pass unlit, so `World` is used
    // there unless the mode says otherwise.
    const bool isUnlit = isGhost || context.Mode == RenderModes::Forward ||
                         (context.IsPicking() && context.ModelSpace != ModelSpaces::Live);
    if (!isUnlit || Kind == Kinds::WaterSpray)
        return World;

    return Place(
        ComputePlotObjectMatrix(Node, context.ViewKind, context.ModelSpace, !isGhost, Fixture ? FixturePlotScale : 0) *
        ComputeViewDisplacement(Node, context));
}

BodyRenderInstance::Placement BodyRenderInstance::Place(const Matrix4f& objectMatrix) const {
    // The scale goes in front, then the mount, then the object, so a body is sized about its own
    // origin before it is moved.
    Matrix4f matrix = MountMatrix ? MountMatrix->Get() * objectMatrix : objectMatrix;
    if (const float scale = GetScale(); scale != 1)
        matrix.PreMultiply(Matrix4f::Scaling(scale, scale, scale));
    // Without a mesh there is still a place: a sphere of radius 0 at the matrix's translation.
    if (!Mesh)
        return {matrix, {matrix.GetTranslation(), 0}};
    // The largest scale keeps the sphere around a body that is stretched unevenly: radius 2 under
    // scales 1, 1 and 3 becomes 6.
    return {matrix, {Mesh->Center * matrix, Mesh->Radius * matrix.GetScale().MaxComponent()}};
}

float BodyRenderInstance::GetScale() const {
    // A diameter of 3 gives a scale of 1.5.
    if (Kind == Kinds::LightingShape)
        return static_cast<const Model::Base::LightingShape&>(Node).Diameter.Get() / 2;
    return Body ? Body->Scale.Get() : 1;
}

bool BodyRenderInstance::IsSelectedIn(const RenderingContext& context) const {
    return !context.HideSelection && Node.Selected.Get();
}

bool BodyRenderInstance::IsShownIn(const RenderingContext& context) const {
    return Mesh && &Node != context.ExcludedObject && IsObjectShownInView(Node, context, IsSelectedIn(context)) &&
           !IsReplacedBySymbol(context);
}

bool BodyRenderInstance::IsReplacedBySymbol(const RenderingContext& context) const {
    if (context.ModelSpace != ModelSpaces::Plot || !IsStandard(context.ViewKind))
        return false;
    if (Kind == Kinds::LightingShape)
        return static_cast<const Model::Base::LightingShape&>(Node).PlotSymbol.Get() != nullptr;
    return Fixture && Fixture->UsesPlotSymbol(context.ViewKind);
}

// The owner erases this instance from its list, which destroys it, so nothing here may touch a
// member after the call.
void BodyRenderInstance::Released(Model::Base::DocumentNode&) {
    m_owner.RemoveInstance(*this);
}

// A raised flag waits for the next `BodyRenderer::UpdateVisibility`. Ids without a case change
// nothing here.
void BodyRenderInstance::NodeChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) {
    switch (id) {
    case Model::Base::Object::LiveMotionTransformationId:
    case Model::Base::Object::AppearanceChangedId:
    case Model::Base::Object::ShadowCastingChangedId:
    case Model::Base::LightingFixture::SynchronizedHeadMatrixId: IsTransformStale = true; break;
    case Model::Base::Static::MaterialId:
    case Model::Base::Truss::ColorId:
    case Model::Base::Truss::MaterialId: IsMaterialStale = true; break;
    }
}

void BodyRenderInstance::DescendantChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) {
    switch (id) {
    case Model::Base::Body::StoredModelId:
        IsMeshStale = true;
        IsMaterialStale = true; // An accessory takes its colour with its model.
        break;
    case Model::Base::Body::ScaleId:
    case Model::Base::LightingFixturePart::MountTransformId:
    case Model::Base::LightingFixturePart::SynchronizedTransformId: IsTransformStale = true; break;
    case Model::Base::Material::ShadingChangedId:
    case Model::Wizards::WizardPart::MaterialId: IsMaterialStale = true; break;
    }
}

} // namespace UI::Gx
