/*
 * Covers what a static does in memory: copying, walks, bounds, permitted edits and change notices.
 * Geometry questions go to Body, and texture mapping goes to Material, mostly together with the
 * object's Transformation. NotifyChanged and OnNodeChanged connect these parts: a new DrawingUnit
 * becomes the body's scale, and a change of the material or of the stored model is passed on as
 * AppearanceChangedId.
 */
#include "Model/Base/Scene/Objects/Static.h"

#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"

namespace Model::Base {

// The base is constructed before the members, and Material depends on that, because its
// initializer calls GetProject().
Static::Static(Project* project)
    : Object(ObjectKinds::Static, PlotAdjustable::Yes, project, Kind),
      Body(*this, BodyId, std::make_unique<Base::Body>(project)) {}

void Static::CopyPropertiesFrom(const Object& source) {
    const WriteGuard guard(GetDocument());
    Object::CopyPropertiesFrom(source);
    // A source of another kind gives only its Object part. The test also makes the cast below
    // valid.
    if (source.GetObjectKind() != ObjectKinds::Static)
        return;

    const auto& other = static_cast<const Static&>(source);
    CopyDrawingFrom(other);
    Material.CopyFrom(other.Material);
    // The body is cloned for this object's project, which can differ from the source's, so the two
    // statics never hold the same body node.
    Body.Set(other.Body->Clone(GetProject()), WithoutUndo);
}

void Static::CopyDrawingFrom(const Static& source) {
    DrawingUnit.Set(source.DrawingUnit.Get(), WithoutUndo);
    DrawingName.Set(source.DrawingName.Get(), WithoutUndo);
    DrawingBlock.Set(source.DrawingBlock.Get(), WithoutUndo);
    DrawingBlockRotation.Set(source.DrawingBlockRotation.Get(), WithoutUndo);
}

void Static::Dump(const String& source, std::uint16_t indent) const {
    Object::Dump(source, indent);
    const BodyModel* model = Body->GetModel();
    DumpLine(source, indent, "  Drawing Unit = " + String::FromFloat(DrawingUnit.Get(), 3));
    DumpLine(source, indent, "  Drawing Name = " + DrawingName.Get());
    DumpLine(source, indent, "  Drawing Block Name = " + DrawingBlock.Get());
    DumpLine(source, indent, "  # Polygons = " + String::FromUInt(model ? model->GetTriangleCount() : 0));
}

void Static::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

// The material is reached only through a static that matches, so a visitor that filters out the
// static does not get its material either. Body is not offered to the visitor.
bool Static::AcceptChildren(ProjectVisitor& visitor) {
    const bool matches = visitor.Matches(*this);
    if (matches)
        Material.Accept(visitor);
    return matches;
}

void Static::GetOperationFlags(OperationsMask& mask) const {
    Object::GetOperationFlags(mask);
    mask.Support(EditOperations::EdgeRefine, EditOperations::DropMaterial, EditOperations::ReplaceByTruss);
    // Support and block are kept as separate bits and a block wins, so it does not matter that
    // ReplaceByFixture is supported only further down.
    if (IsOnLockedLayer())
        mask.Block(EditOperations::ReplaceByTruss, EditOperations::ReplaceByFixture);
    if (!DrawingBlock.Get().IsEmpty())
        mask.Support(EditOperations::SelectAllByDrawingBlockName);
    if (Material.Material && Material.Material->HasTexture())
        mask.Support(EditOperations::MapMaterial);
    if (mask.IsTemplateAReplacement())
        mask.Support(EditOperations::ReplaceByFixture);
}

Box3f Static::GetExtent(const ExtentQuery& query) const {
    return Body->GetTransformedBounds(GetExtentTransformation(query));
}

void Static::EnumerateGeometry(GeometrySink& sink) const {
    Body->EnumerateGeometry(Matrix4f::Identity(), sink);
}

void Static::TransformMaterialMapping(const Matrix4f& matrix, bool undoable) {
    Material.TransformMapping(Transformation.Get(), matrix, undoable);
}

void Static::SetMaterialMappingTransformation(const Matrix4f& matrix, bool undoable) {
    Material.SetMapping(Transformation.Get(), matrix, undoable);
}

void Static::ResetMaterialMappingTransformation(bool undoable) {
    // With the identity the bounds leave out the object's placement, so the corner is the same
    // wherever the static stands.
    Material.ResetMapping(Body->GetTransformedBounds(Matrix4f::Identity()).Min, undoable);
}

Box3f Static::GetMaterialMappingExtent() const {
    return Material.GetMappingExtent(Transformation.Get());
}

void Static::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // The scale is set before the base passes the change on, so that whoever reacts to the new
    // unit finds the body already scaled.
    if (id == DrawingUnitId)
        Body->Scale.Set(DrawingUnit.Get(), WithoutUndo);
    Object::NotifyChanged(id, flags);
    if (IsAttached() && id == DrawingUnitId)
        NotifyShapeChanged(flags);
    // The nested call carries another id, so it runs through the base once and goes no deeper.
    if (IsAttached() && id == MaterialId)
        NotifyChanged(AppearanceChangedId, flags);
}

void Static::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    Object::OnNodeChanged(node, id, flags);
    // A new name does not alter how a material looks, so it causes no appearance change.
    const bool looksDifferent = &node == Material.Material.Get() && id != Base::Material::NameId;
    if (IsAttached() && (looksDifferent || id == Base::Body::StoredModelId))
        NotifyChanged(AppearanceChangedId, flags);
}

} // namespace Model::Base
