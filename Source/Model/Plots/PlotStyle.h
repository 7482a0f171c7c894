#pragma once

#include "Model/Base/Project/ProjectItem.h"

namespace Model::Plots {

/// A named set of text sizes and label switches for plot views. Sizes are in metres of the drawing.
class PlotStyle final : public Base::ProjectItem {
public:
    static constexpr Base::NodeKind Kind = 0x430000;
    static constexpr Base::PropertyId NameId = 0x430001;
    static constexpr Base::PropertyId TextSizeId = 0x430002;
    static constexpr Base::PropertyId MeasurementTextSizeId = 0x430003;
    static constexpr Base::PropertyId MeasurementArrowSizeId = 0x430004;
    static constexpr Base::PropertyId SymbolScaleId = 0x430005;
    static constexpr Base::PropertyId RegularTextSizeId = 0x430006;
    static constexpr Base::PropertyId SmallTextSizeId = 0x430007;
    static constexpr Base::PropertyId ObjectAnnotationsId = 0x430010;
    static constexpr Base::PropertyId MeasurementAnnotationsId = 0x430011;
    static constexpr Base::PropertyId SymbolAnnotationsId = 0x430012;
    static constexpr Base::PropertyId TrussAnnotationsId = 0x430013;
    static constexpr Base::PropertyId LightingFixtureFocusId = 0x430020;
    static constexpr Base::PropertyId LightingFixtureSlotFramesId = 0x430021;
    static constexpr Base::PropertyId LightingFixtureOpticsId = 0x430022;
    static constexpr Base::PropertyId LightingFixtureUnitId = 0x430023;
    static constexpr Base::PropertyId LightingFixturePowerLocationId = 0x430024;
    static constexpr Base::PropertyId LightingFixtureWattageId = 0x430025;
    static constexpr Base::PropertyId LightingFixtureChannelId = 0x430026;
    static constexpr Base::PropertyId LightingFixturePatchId = 0x430027;
    static constexpr Base::PropertyId LightingFixtureCircuitId = 0x430028;

    /// Announced after a change of anything but the name.
    static constexpr Base::PropertyId StyleChangedId = 0x43F001;

    /// These two also hold in a view without a style.
    static constexpr float DefaultTextSize = 0.086f;
    static constexpr float DefaultSmallTextSize = 0.056f;

    explicit PlotStyle(Base::Project* project) : ProjectItem(project, Kind) {}

    Base::DocumentProperty<String> Name{*this, NameId};

    Base::DocumentProperty<float> TextSize{*this, TextSizeId, DefaultTextSize}; ///< Of annotations.
    Base::DocumentProperty<float> MeasurementTextSize{*this, MeasurementTextSizeId, DefaultTextSize};
    Base::DocumentProperty<float> MeasurementArrowSize{*this, MeasurementArrowSizeId, DefaultTextSize};
    Base::DocumentProperty<float> SymbolScale{*this, SymbolScaleId, 1};

    // The labels in and around a fixture's symbol.
    Base::DocumentProperty<float> RegularTextSize{*this, RegularTextSizeId, DefaultTextSize};
    Base::DocumentProperty<float> SmallTextSize{*this, SmallTextSizeId, DefaultSmallTextSize};

    Base::DocumentProperty<bool> ObjectAnnotations{*this, ObjectAnnotationsId, true};
    Base::DocumentProperty<bool> MeasurementAnnotations{*this, MeasurementAnnotationsId, true};
    Base::DocumentProperty<bool> SymbolAnnotations{*this, SymbolAnnotationsId, true};
    Base::DocumentProperty<bool> TrussAnnotations{*this, TrussAnnotationsId, true};

    Base::DocumentProperty<bool> LightingFixtureFocus{*this, LightingFixtureFocusId, true};
    Base::DocumentProperty<bool> LightingFixtureSlotFrames{*this, LightingFixtureSlotFramesId, true};
    Base::DocumentProperty<bool> LightingFixtureOptics{*this, LightingFixtureOpticsId, true};
    Base::DocumentProperty<bool> LightingFixtureUnit{*this, LightingFixtureUnitId, true};
    Base::DocumentProperty<bool> LightingFixturePowerLocation{*this, LightingFixturePowerLocationId, true};
    Base::DocumentProperty<bool> LightingFixtureWattage{*this, LightingFixtureWattageId, true};
    Base::DocumentProperty<bool> LightingFixtureChannel{*this, LightingFixtureChannelId, true};
    Base::DocumentProperty<bool> LightingFixturePatch{*this, LightingFixturePatchId, true};
    Base::DocumentProperty<bool> LightingFixtureCircuit{*this, LightingFixtureCircuitId, true};

    void NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) override;

    static std::unique_ptr<PlotStyle> ReadStream(StreamingContext& context, StreamReader& reader,
                                                 Base::Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// Null without an error for an element of another class.
    static std::unique_ptr<PlotStyle> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                    Base::Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

private:
    /// Old files have one size for all but the small labels.
    void SpreadRegularTextSize();
};

} // namespace Model::Plots
