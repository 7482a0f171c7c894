#pragma once

#include "Model/Base/Scene/Markers/MeasureAnnotation.h"
#include "Model/Base/Scene/Markers/MeasureHandle.h"

namespace Model::Base {

/// A dimension in the scene. It always has its two handles, which share its layer, and its label.
class Measure final : public Object {
public:
    /// A measure of any other type has no text and no extent.
    enum class Types : std::int32_t {
        Distance = 10, ///< Between the handles.
        Angle = 30,    ///< At the measure's own position, between the directions to the handles.
    };

    static constexpr NodeKind Kind = 0x390000;
    static constexpr PropertyId StartHandleId = 0x390001;
    static constexpr PropertyId EndHandleId = 0x390002;
    static constexpr PropertyId PrecisionId = 0x390003;
    static constexpr PropertyId AnnotationId = 0x390004;

    explicit Measure(Project* project, Types type = {});

    DocumentNodeProperty<MeasureHandle> StartHandle;
    DocumentNodeProperty<MeasureHandle> EndHandle;
    DocumentProperty<Precisions> Precision{*this, PrecisionId, Precisions::CentimeterOrInch}; ///< Of a distance.
    DocumentNodeProperty<MeasureAnnotation> Annotation;

    Types GetType() const { return m_type; }

    /// The value in the user's units, after the `Unit` text if there is one.
    String GetText() const;

    std::unique_ptr<Selectable> Clone(Project* project) const override;
    void CopyPropertiesFrom(const Object& source) override;
    void SetSelected(bool selected, bool includeAnnotation = false) override;

    /// The vertex of an angle. The handles and the label have extents of their own.
    Box3f GetExtent(const ExtentQuery& query) const override;
    void Accept(ProjectVisitor& visitor) override;
    bool AcceptChildren(ProjectVisitor& visitor) override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<Measure> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                               Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

    /// Null without an error for an element of another class. The tree form has no precision.
    static std::unique_ptr<Measure> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                  Project* project);
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;

private:
    String GetValueText() const;
    void ShareLayerWithHandles();

    Types m_type;
};

} // namespace Model::Base
