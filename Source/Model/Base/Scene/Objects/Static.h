#pragma once

#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Scene/Materials/MaterialProperty.h"
#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {

class Group;

/// A piece of fixed scenery, made from one block of an imported drawing.
class Static final : public Object {
public:
    static constexpr NodeKind Kind = 0x80000;
    static constexpr PropertyId DrawingUnitId = 0x80002;
    static constexpr PropertyId DrawingNameId = 0x80003;
    static constexpr PropertyId DrawingBlockId = 0x80004;
    static constexpr PropertyId DrawingBlockRotationId = 0x80005;
    static constexpr PropertyId MaterialId = 0x80006;
    static constexpr PropertyId BodyId = 0x80007;

    /// With a body that has no model yet.
    explicit Static(Project* project);

    static std::unique_ptr<Static> Create(Project* project) { return std::make_unique<Static>(project); }

    // The two that walks and attaching reach come first, nearest the object's other hot fields.
    MaterialProperty Material{*this, MaterialId, GetProject()};
    DocumentNodeProperty<Base::Body> Body;

    /// The drawing's unit in metres. The body's scale follows it.
    DocumentProperty<float> DrawingUnit{*this, DrawingUnitId, 1.0f};
    DocumentProperty<String> DrawingName{*this, DrawingNameId};
    DocumentProperty<String> DrawingBlock{*this, DrawingBlockId};

    /// How the block was turned in its drawing. What replaces the static is placed with it.
    DocumentProperty<Matrix4f> DrawingBlockRotation{*this, DrawingBlockRotationId};

    std::unique_ptr<Selectable> Clone(Project* project) const override { return CloneAs<Static>(project); }
    void CopyPropertiesFrom(const Object& source) override;
    void Dump(const String& source, std::uint16_t indent) const override;

    void Accept(ProjectVisitor& visitor) override;
    bool AcceptChildren(ProjectVisitor& visitor) override;

    void GetOperationFlags(OperationsMask& mask) const override;
    Box3f GetExtent(const ExtentQuery& query) const override;
    void EnumerateGeometry(GeometrySink& sink) const override;

    void TransformMaterialMapping(const Matrix4f& matrix, bool undoable) override;
    void SetMaterialMappingTransformation(const Matrix4f& matrix, bool undoable) override;

    /// Starts the texture at the lowest corner of the body.
    void ResetMaterialMappingTransformation(bool undoable) override;
    Box3f GetMaterialMappingExtent() const override;

    /// Both give a group of statics, one for each block, when the model has several material blocks.
    static std::unique_ptr<Selectable> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                  Project* project);
    static std::unique_ptr<Selectable> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                     Project* project);

    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

private:
    static std::unique_ptr<Selectable> FinishReading(std::unique_ptr<Static> object,
                                                     ProjectDeserializationContext& context);
    void ApplySingleBlockMaterial(ProjectDeserializationContext& context);
    std::unique_ptr<Group> SplitByMaterialBlocks(ProjectDeserializationContext& context) const;

    void CopyDrawingFrom(const Static& source);
};

} // namespace Model::Base
