#include "Model/Plots/PlotStyle.h"

namespace Model::Plots {

namespace {

constexpr FileVersion FirstWithAnnotationSizes = 230000012;
constexpr FileVersion FirstWithStyleSymbolScale = 240000009;
constexpr FileVersion FirstWithArrowSize = 2019000014;
constexpr FileVersion FirstWithMeasurementSwitch = 2019000015;

struct StoredStyleSwitch {
    Base::DocumentProperty<bool> PlotStyle::*Property;
    const char* Key;
};

/// The switches with which both forms end, in their order.
constexpr StoredStyleSwitch LastStyleSwitches[] = {
    {&PlotStyle::SymbolAnnotations, "SymbolAnnotations"},
    {&PlotStyle::TrussAnnotations, "TrussAnnotations"},
    {&PlotStyle::LightingFixtureFocus, "LightingFixtureFocus"},
    {&PlotStyle::LightingFixtureSlotFrames, "LightingFixtureSlotFrames"},
    {&PlotStyle::LightingFixtureOptics, "LightingFixtureOptics"},
    {&PlotStyle::LightingFixtureUnit, "LightingFixtureUnit"},
    {&PlotStyle::LightingFixturePowerLocation, "LightingFixturePowerLocation"},
    {&PlotStyle::LightingFixtureWattage, "LightingFixtureWattage"},
    {&PlotStyle::LightingFixtureChannel, "LightingFixtureChannel"},
    {&PlotStyle::LightingFixturePatch, "LightingFixturePatch"},
    {&PlotStyle::LightingFixtureCircuit, "LightingFixtureCircuit"},
};

} // namespace

void PlotStyle::NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) {
    ProjectItem::NotifyChanged(id, flags);
    if (IsAttached() && id >= TextSizeId && id <= LightingFixtureCircuitId)
        NotifyChanged(StyleChangedId, flags);
}

void PlotStyle::SpreadRegularTextSize() {
    for (auto* size : {&TextSize, &MeasurementTextSize, &MeasurementArrowSize})
        size->Store(RegularTextSize.Get());
}

std::unique_ptr<PlotStyle> PlotStyle::ReadStream(StreamingContext& context, StreamReader& reader,
                                                 Base::Project* project) {
    auto style = std::make_unique<PlotStyle>(project);
    style->SetIdentifier(reader.ReadUuid());
    style->Name.Load(reader);
    if (context.Version() >= FirstWithAnnotationSizes) {
        LoadAll(reader, style->TextSize, style->MeasurementTextSize);
        style->MeasurementArrowSize.Store(style->MeasurementTextSize.Get());
        style->MeasurementArrowSize.LoadSince(FirstWithArrowSize, context, reader);
    }
    LoadAll(reader, style->RegularTextSize, style->SmallTextSize);
    if (context.Version() < FirstWithAnnotationSizes)
        style->SpreadRegularTextSize();
    style->SymbolScale.LoadSince(FirstWithStyleSymbolScale, context, reader);
    style->ObjectAnnotations.Load(reader);
    style->MeasurementAnnotations.Store(style->ObjectAnnotations.Get());
    style->MeasurementAnnotations.LoadSince(FirstWithMeasurementSwitch, context, reader);
    for (const StoredStyleSwitch& stored : LastStyleSwitches)
        ((*style).*stored.Property).Load(reader);
    return Base::UnlessFailed(std::move(style), context, reader);
}

void PlotStyle::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    writer.Write(GetIdentifier());
    Name.Save(writer);
    if (context.Version() >= FirstWithAnnotationSizes)
        SaveAll(writer, TextSize, MeasurementTextSize);
    MeasurementArrowSize.SaveSince(FirstWithArrowSize, context, writer);
    SaveAll(writer, RegularTextSize, SmallTextSize);
    SymbolScale.SaveSince(FirstWithStyleSymbolScale, context, writer);
    ObjectAnnotations.Save(writer);
    MeasurementAnnotations.SaveSince(FirstWithMeasurementSwitch, context, writer);
    for (const StoredStyleSwitch& stored : LastStyleSwitches)
        (this->*stored.Property).Save(writer);
}

std::unique_ptr<PlotStyle> PlotStyle::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                    Base::Project* project) {
    if (element.Name() != "PlotStyle")
        return nullptr;

    auto style = std::make_unique<PlotStyle>(project);
    if (const auto identifier = element.Find<Uuid>(context, "Identifier"))
        style->SetIdentifier(*identifier);
    style->Name.Load(context, element, "Name");
    style->RegularTextSize.Load(context, element, "RegularTextSize");
    style->SmallTextSize.Load(context, element, "SmallTextSize");
    style->SpreadRegularTextSize();
    style->ObjectAnnotations.Load(context, element, "ObjectAnnotations");
    style->MeasurementAnnotations.Store(style->ObjectAnnotations.Get());
    for (const auto& [property, key] : LastStyleSwitches)
        ((*style).*property).Load(context, element, String::FromLatin1(key));
    return Base::UnlessFailed(std::move(style), context);
}

BlockTree* PlotStyle::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("PlotStyle");
    element.Put(context, "Identifier", GetIdentifier());
    Name.Save(context, element, "Name");
    RegularTextSize.Save(context, element, "RegularTextSize");
    SmallTextSize.Save(context, element, "SmallTextSize");
    ObjectAnnotations.Save(context, element, "ObjectAnnotations");
    for (const auto& [property, key] : LastStyleSwitches)
        (this->*property).Save(context, element, String::FromLatin1(key));
    return Base::UnlessFailed(element, context);
}

} // namespace Model::Plots
