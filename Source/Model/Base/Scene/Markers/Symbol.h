#pragma once

#include "Model/Base/Scene/Markers/SymbolAnnotation.h"
#include "Model/Plots/PlotSymbol.h"

namespace Model::Base {

/// A flat plot symbol, such as a rigging point, at a place in the venue. The reports list it as equipment.
class Symbol final : public Object {
public:
    static constexpr NodeKind Kind = 0xC0000;
    static constexpr PropertyId PlotSymbolId = 0xC0001;
    static constexpr PropertyId ScaleId = 0xC0002;
    static constexpr PropertyId NameId = 0xC0004;
    static constexpr PropertyId RatingId = 0xC0005;
    static constexpr PropertyId WeightId = 0xC0006;
    static constexpr PropertyId AnnotationTextId = 0xC0007;
    static constexpr PropertyId ShowCoordinateId = 0xC0008;
    static constexpr PropertyId CoordinatePrecisionId = 0xC0009;
    static constexpr PropertyId AnnotationId = 0xC000A;

    explicit Symbol(Project* project);

    DocumentProperty<Ref<Plots::PlotSymbol>> PlotSymbol{*this, PlotSymbolId}; ///< May be null.
    DocumentProperty<float> Scale{*this, ScaleId, 1};
    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<float> Rating{*this, RatingId}; ///< Watts.
    DocumentProperty<float> Weight{*this, WeightId}; ///< Kilograms.
    DocumentProperty<String> AnnotationText{*this, AnnotationTextId};
    DocumentProperty<bool> ShowCoordinate{*this, ShowCoordinateId};
    DocumentProperty<Precisions> CoordinatePrecision{*this, CoordinatePrecisionId, Precisions::CentimeterOrInch};
    DocumentNodeProperty<SymbolAnnotation> Annotation;

    /// The symbol's own scale times that of `style`, which may be null.
    float GetScale(const Plots::PlotStyle* style) const;

    /// From the plot symbol's plane to the world. It faces a standard view, and in any other lies flat and unscaled.
    Matrix4f GetSymbolTransformation(PlotDirections direction, ModelSpaces space, const Plots::PlotStyle* style) const;

    std::unique_ptr<Selectable> Clone(Project* project) const override;
    void SetSelected(bool selected, bool includeAnnotation = false) override;
    void GetOperationFlags(OperationsMask& mask) const override;
    Box3f GetExtent(const ExtentQuery& query) const override;

    /// The plot symbol's lines, lying flat.
    void EnumerateGeometry(GeometrySink& sink) const override;
    void Accept(ProjectVisitor& visitor) override;
    bool AcceptChildren(ProjectVisitor& visitor) override;

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

    /// A stream cannot hold a symbol without a plot symbol.
    bool IsAvailable(const StreamingContext& context) const override;
    static std::unique_ptr<Symbol> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                              Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

    /// Null without an error for an element of another class. Of the properties above, the tree form has only the plot
    /// symbol and the annotation text.
    static std::unique_ptr<Symbol> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                 Project* project);
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;
};

} // namespace Model::Base
