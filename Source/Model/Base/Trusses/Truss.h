#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Scene/Materials/MaterialProperty.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Base/Trusses/TrussAnnotation.h"
#include "Model/Base/Trusses/TrussShape.h"

namespace Model::Base {

/// A piece of truss, whose geometry is not stored but made from its type and dimensions, in metres and degrees.
///
/// A straight piece runs along x, centred on the origin. A curved one is an arc about the y axis, from +x towards +z.
/// Every change of a dimension rebuilds an attached truss, so fill a new one before adding it to the project.
class Truss final : public Object {
public:
    using ModelTypes = TrussTypes;

    static constexpr NodeKind Kind = 0xA0000;
    static constexpr PropertyId MakeId = 0xA0001;
    static constexpr PropertyId NameId = 0xA0002;
    static constexpr PropertyId PartId = 0xA0003;
    static constexpr PropertyId ShortNameId = 0xA0004;
    static constexpr PropertyId TypeId = 0xA0005;
    static constexpr PropertyId EndingsId = 0xA0006;
    static constexpr PropertyId VerticalBracingsId = 0xA0007;
    static constexpr PropertyId TopBracingsId = 0xA0008;
    static constexpr PropertyId BottomBracingsId = 0xA0009;
    static constexpr PropertyId WeightId = 0xA000A;
    static constexpr PropertyId ColorId = 0xA000B;
    static constexpr PropertyId TubeDiameterId = 0xA000C;
    static constexpr PropertyId BraceDiameterId = 0xA000D;
    static constexpr PropertyId SectionWidthId = 0xA000E;
    static constexpr PropertyId SectionHeightId = 0xA000F;
    static constexpr PropertyId SectionLengthId = 0xA0010;
    static constexpr PropertyId CircleAngleId = 0xA0011;
    static constexpr PropertyId CircleDiameterId = 0xA0012;
    static constexpr PropertyId CornerNorthLengthId = 0xA0013;
    static constexpr PropertyId CornerEastLengthId = 0xA0014;
    static constexpr PropertyId CornerSouthLengthId = 0xA0015;
    static constexpr PropertyId CornerWestLengthId = 0xA0016;
    static constexpr PropertyId CornerDownLengthId = 0xA0017;
    static constexpr PropertyId CornerUpLengthId = 0xA0018;
    static constexpr PropertyId BodyId = 0xA0019;
    static constexpr PropertyId MaterialId = 0xA001A;
    static constexpr PropertyId AnnotationId = 0xA001B;
    static constexpr PropertyId ShowTypeId = 0xA001C;
    static constexpr PropertyId ShowDimensionsId = 0xA001D;
    static constexpr PropertyId ShowTrimHeightId = 0xA001E;
    static constexpr PropertyId TrimHeightPrecisionId = 0xA001F;
    static constexpr PropertyId LabelId = 0xA0020;

    explicit Truss(Project* project);

    static std::unique_ptr<Truss> Create(Project* project) { return std::make_unique<Truss>(project); }

    DocumentProperty<String> Make{*this, MakeId};
    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<String> Part{*this, PartId};
    DocumentProperty<String> ShortName{*this, ShortNameId};

    DocumentProperty<ModelTypes> Type{*this, TypeId};         ///< A change of it alone does not rebuild the body.
    DocumentProperty<std::int32_t> Endings{*this, EndingsId}; ///< Stored, but never drawn.
    DocumentProperty<BracingPatterns> VerticalBracings{*this, VerticalBracingsId};
    DocumentProperty<BracingPatterns> TopBracings{*this, TopBracingsId};
    DocumentProperty<BracingPatterns> BottomBracings{*this, BottomBracingsId};
    DocumentProperty<float> Weight{*this, WeightId}; ///< Kilograms.
    DocumentProperty<Core::Types::Color> Color{*this, ColorId, {200, 200, 220, 0}};

    DocumentProperty<float> TubeDiameter{*this, TubeDiameterId, 0.05f}; ///< Of the chords.
    DocumentProperty<float> BraceDiameter{*this, BraceDiameterId, 0.02f};
    DocumentProperty<float> SectionWidth{*this, SectionWidthId, 0.34f}; ///< Over the outsides.
    DocumentProperty<float> SectionHeight{*this, SectionHeightId, 0.34f};
    DocumentProperty<float> SectionLength{*this, SectionLengthId, 2.0f};   ///< Or an arm of an angle piece.
    DocumentProperty<float> CircleAngle{*this, CircleAngleId};             ///< The bend, or the angle between two arms.
    DocumentProperty<float> CircleDiameter{*this, CircleDiameterId, 6.0f}; ///< Over the outside.

    DocumentProperty<float> CornerNorthLength{*this, CornerNorthLengthId};
    DocumentProperty<float> CornerEastLength{*this, CornerEastLengthId};
    DocumentProperty<float> CornerSouthLength{*this, CornerSouthLengthId};
    DocumentProperty<float> CornerWestLength{*this, CornerWestLengthId};
    DocumentProperty<float> CornerDownLength{*this, CornerDownLengthId};
    DocumentProperty<float> CornerUpLength{*this, CornerUpLengthId};

    DocumentNodeProperty<Base::Body> Body; ///< It has no model until the truss is first attached.
    MaterialProperty Material{*this, MaterialId, GetProject()};

    DocumentProperty<String> Annotation{*this, AnnotationId}; ///< A free text for the label.
    DocumentProperty<bool> ShowType{*this, ShowTypeId};
    DocumentProperty<bool> ShowDimensions{*this, ShowDimensionsId};
    DocumentProperty<bool> ShowTrimHeight{*this, ShowTrimHeightId};
    DocumentProperty<Precisions> TrimHeightPrecision{*this, TrimHeightPrecisionId, Precisions::CentimeterOrInch};
    DocumentNodeProperty<TrussAnnotation> Label;

    // The library entry that the piece came from.
    bool Editable = false;
    Uuid LibraryIdentifier;
    std::int32_t LibraryRevision = 0;
    std::int32_t LibrarySchemeRevision = 0;
    std::int32_t LibrarySchemeRevisionRecognizedAtSave = 0;

    /// Gives the body the model that the project has for these parameters, or a new one.
    void BuildBodyModel();

    /// Over all that the geometry is made from.
    std::uint32_t GetParameterHash() const;

    /// How much wider a curved piece's circle is over the outside than along the centre line.
    float GetCircleDiameterOffset() const;

    /// Empty for a type that has no name.
    static String GetTypeText(ModelTypes type);

    /// The length, the angle, or the angle and the diameter. Empty for a corner block.
    String GetSizeText() const;

    /// As in "F34 Rectangular section, 2m (P1)".
    String GetDescription() const;

    /// A key that sorts pieces by name, type and size.
    String GetDimensionText() const;

    std::unique_ptr<Selectable> Clone(Project* project) const override;
    void CopyInstanceFrom(const Object& source, bool takeIdentity) override;
    void SetSelected(bool selected, bool includeAnnotation = false) override;
    void Accept(ProjectVisitor& visitor) override;
    bool AcceptChildren(ProjectVisitor& visitor) override;
    void GetOperationFlags(OperationsMask& mask) const override;
    Box3f GetExtent(const ExtentQuery& query) const override;
    void EnumerateGeometry(GeometrySink& sink) const override;

    static std::unique_ptr<Truss> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                             Project* project);
    static std::unique_ptr<Truss> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

private:
    /// Old files give a corner block one length across two arms, and say whether its odd arms are longer.
    struct LegacyLength {
        float Length;
        bool Asymmetric;
    };

    /// The arm lengths, in the order of `TrussArms`.
    static const std::array<DocumentProperty<float> Truss::*, TrussArmCount> CornerLengths;

    TrussShape GetShape() const;
    bool IsCurvedSection() const;
    bool IsAnglePiece() const;

    void CopyModelFrom(const Truss& source);
    void CopyLookFrom(const Truss& source);

    void ApplyLegacyLength(bool asymmetric);
    LegacyLength GetLegacyLength() const;
    void ReadDimensions(const StreamingContext& context, StreamReader& reader, bool asymmetric);
    void WriteDimensions(const StreamingContext& context, StreamWriter& writer) const;
};

} // namespace Model::Base
