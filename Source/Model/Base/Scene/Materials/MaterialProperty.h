#pragma once

#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Model/Base/Project/ProjectItem.h"

namespace Model::Base {

class Material;
class ProjectVisitor;

/// An object's own copy of a material, and how its texture lies on the body. The owner hears of a change of any of the
/// three members under the one id, and of a change within the material through `OnNodeChanged`.
class MaterialProperty final : public BlockTree::Streamable {
public:
    enum class MappingStyle : std::int32_t { Automatic = 0, Manual = 1 };

    MaterialProperty(DocumentNode& owner, PropertyId id, Project* project)
        : Material(owner, id), Style(owner, id), MappingTransformation(owner, id), m_project(project) {}

    DocumentNodeProperty<Base::Material> Material;
    DocumentProperty<MappingStyle> Style;

    /// Places the texture's unit square, at z = 0, in the object's space.
    DocumentProperty<Matrix4f> MappingTransformation;

    static String GetMappingStyleName(MappingStyle style);

    /// Takes a copy of the material, with its identity, and the mapping. It records no undo.
    void CopyFrom(const MaterialProperty& source);

    /// For the owner's `AcceptChildren`: a walk of the whole project visits the material, unless it has no use for it.
    void Accept(ProjectVisitor& visitor) const;

    // These do nothing without a material. `placement` is the owner's transformation, and `matrix` is in world space.
    // The first two make the style manual.

    void TransformMapping(const Matrix4f& placement, const Matrix4f& matrix, bool undoable);
    void SetMapping(const Matrix4f& placement, const Matrix4f& matrix, bool undoable);

    /// Lays one repetition of the texture, at the material's size, from a point of the object's space.
    void ResetMapping(const Vector3f& origin, bool undoable);

    /// The bounds of the texture's unit square in world space.
    Core::Types::Composite::Box3f GetMappingExtent(const Matrix4f& placement) const;

    void ReadStream(ProjectDeserializationContext& context, StreamReader& reader);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;

    /// The keyed form, for `BlockTree::Get` and `Put`. Saving needs a `ProjectSerializationContext`.
    bool Load(StreamingContext& context, const BlockTree& element) override;
    bool Save(StreamingContext& context, BlockTree& element) const override;

private:
    Project* const m_project;
};

} // namespace Model::Base
