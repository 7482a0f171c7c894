#pragma once

#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {

/// Marks equipment that has no model, so that the equipment report lists it. It has no body and no tree form.
class ReportItem final : public Object {
public:
    /// The list of the report that takes the item. Any other value counts as `Other`.
    enum class Sections : std::int32_t { Trusses = 0, Other = 1 };

    static constexpr NodeKind Kind = 0x480000;
    static constexpr PropertyId SectionId = 0x480001;
    static constexpr PropertyId OtherTypeId = 0x480002;
    static constexpr PropertyId ItemNameId = 0x480003;
    static constexpr PropertyId MultiplierId = 0x480005;
    static constexpr PropertyId RatingId = 0x480006;
    static constexpr PropertyId WeightId = 0x480007;

    explicit ReportItem(Project* project) : Object(ObjectKinds::ReportItem, PlotAdjustable::No, project, Kind) {}

    DocumentProperty<Sections> Section{*this, SectionId, Sections::Other};
    DocumentProperty<String> OtherType{*this, OtherTypeId};
    DocumentProperty<String> ItemName{*this, ItemNameId};
    DocumentProperty<std::int32_t> Multiplier{*this, MultiplierId, 1}; ///< How many pieces it stands for.
    DocumentProperty<float> Rating{*this, RatingId};                   ///< Watts a piece.
    DocumentProperty<float> Weight{*this, WeightId};                   ///< Kilograms a piece.

    std::unique_ptr<Selectable> Clone(Project* project) const override;

    /// The one point where it stands.
    Box3f GetExtent(const ExtentQuery& query) const override;
    void Accept(ProjectVisitor& visitor) override;

    bool IsAvailable(const StreamingContext& context) const override;
    static std::unique_ptr<ReportItem> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                  Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;
};

} // namespace Model::Base
