/*
 * Holds an object's copy of a material together with the matrix that lays its texture on the body,
 * and stores both in binary and keyed form. Matrices apply from left to right, so the mapping
 * followed by the placement takes the unit square to world space, and `SetMapping` goes back
 * through the inverse placement. Both stored forms put the material first and treat its absence as
 * a valid, empty property.
 */
#include "Model/Base/Scene/Materials/MaterialProperty.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Services/Translator.h"

#include <cassert>

namespace Model::Base {

namespace {

/// Before it, the project's list need not have held the materials that its objects wore.
constexpr FileVersion FirstWithAllMaterialsListed = 220000000;

} // namespace

String MaterialProperty::GetMappingStyleName(MappingStyle style) {
    return style == MappingStyle::Manual ? Translate("Property", "MaterialMappingManual")
                                         : Translate("Property", "MaterialMappingAutomatic");
}

void MaterialProperty::CopyFrom(const MaterialProperty& source) {
    // The clone is made for this property's own project, not the source's. A source without a
    // material clears this one.
    Material.Set(source.Material ? source.Material->Clone(m_project) : nullptr, WithoutUndo);
    Style.Set(source.Style.Get(), WithoutUndo);
    MappingTransformation.Set(source.MappingTransformation.Get(), WithoutUndo);
}

void MaterialProperty::Accept(ProjectVisitor& visitor) const {
    if (visitor.Scope == ProjectVisitor::Scopes::Project && visitor.VisitsObjectMaterials() && Material)
        visitor.Visit(*Material);
}

void MaterialProperty::TransformMapping(const Matrix4f& placement, const Matrix4f& matrix, bool undoable) {
    // Takes the square to world space, applies the change there, and leaves it to `SetMapping` to
    // return to object space.
    SetMapping(placement, MappingTransformation.Get() * placement * matrix, undoable);
}

void MaterialProperty::SetMapping(const Matrix4f& placement, const Matrix4f& matrix, bool undoable) {
    Matrix4f toObject = placement;
    // `Invert` works in place, so `toObject` holds the inverse from here on. A placement that
    // cannot be inverted, such as one scaled to 0, leaves the mapping and the style as they were.
    if (!Material || !toObject.Invert())
        return;

    const WriteGuard guard(m_project);
    MappingTransformation.Set(matrix * toObject, undoable);
    if (Style.Get() == MappingStyle::Automatic)
        Style.Set(MappingStyle::Manual, undoable);
}

void MaterialProperty::ResetMapping(const Vector3f& origin, bool undoable) {
    if (Material) {
        // Scaling comes before the translation, so the origin is not scaled. With a width of 2, a
        // height of 3 and an origin of (5, 0, 0), the corner (1, 1, 0) lands on (7, 3, 0).
        MappingTransformation.Set(Matrix4f::Scaling(Material->Width.Get(), Material->Height.Get(), 1) *
                                      Matrix4f::Translation(origin),
                                  undoable);
    }
}

Core::Types::Composite::Box3f MaterialProperty::GetMappingExtent(const Matrix4f& placement) const {
    constexpr Core::Types::Composite::Box3f UnitSquare({0, 0, 0}, {1, 1, 0});
    if (!Material)
        return {};
    return UnitSquare.Transformed(MappingTransformation.Get() * placement);
}

void MaterialProperty::ReadStream(ProjectDeserializationContext& context, StreamReader& reader) {
    if (!reader.Read<bool>())
        return;
    // Style and mapping follow only a material that could be read. Otherwise they stay unread and
    // the property keeps its values.
    if (auto material = Base::Material::ReadStream(context, reader, m_project)) {
        Material.Set(std::move(material), WithoutUndo);
        LoadAll(reader, Style, MappingTransformation);
    }
}

void MaterialProperty::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    writer.Write(Material.IsSet());
    if (Material) {
        Material->WriteStream(context, writer);
        SaveAll(writer, Style, MappingTransformation);
    }
}

bool MaterialProperty::Load(StreamingContext& context, const BlockTree& element) {
    const BlockTree* materialElement = element.FindChild("Material");
    // No material is a success, and leaves the property unchanged.
    if (!materialElement)
        return true;
    auto material = Base::Material::ReadBlockTree(context, *materialElement, m_project);
    if (!material)
        return false;

    // Adds a copy to the project's list unless the identifier is already there. This must come
    // before the move below, which empties `material`.
    if (context.Version() < FirstWithAllMaterialsListed && m_project &&
        !m_project->Materials.FindByIdentifier(material->GetIdentifier()))
        m_project->Materials.AddWithoutUndo(material->Clone(m_project));
    Material.Set(std::move(material), WithoutUndo);
    Style.Load(context, element, "MappingStyle");
    MappingTransformation.Load(context, element, "MappingTransformation");
    return true;
}

bool MaterialProperty::Save(StreamingContext& context, BlockTree& element) const {
    assert(dynamic_cast<ProjectSerializationContext*>(&context));
    if (!Material)
        return true;
    // The material adds its own child to `element`, while the style and the mapping are written
    // beside that child, where `Load` looks for them.
    if (!Material->WriteBlockTree(static_cast<ProjectSerializationContext&>(context), element))
        return false;
    Style.Save(context, element, "MappingStyle");
    MappingTransformation.Save(context, element, "MappingTransformation");
    return true;
}

} // namespace Model::Base
