/*
 * Stores symbols in two forms, a versioned stream and a block tree. The stream has no field names,
 * so ReadStream and WriteStream must agree on the order and on the version limit of each field.
 * The tree finds its values by name. In both forms, reading goes on after an error and
 * UnlessFailed settles the outcome at the end.
 */
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Markers/Symbol.h"

namespace Model::Base {

namespace {

// These limits are shared by reading and writing. Version 240000007, for instance, has the name,
// rating and weight but not the scale.
constexpr FileVersion FirstWithSymbolEquipment = 240000005;
constexpr FileVersion FirstWithSymbolScale = 240000009;
constexpr FileVersion FirstWithShowCoordinate = 2019000007;
constexpr FileVersion FirstWithSymbolLabel = 2019000016;
constexpr FileVersion FirstWithCoordinatePrecision = 2019001001;

/// The oldest files wrap the plot symbol in an element of their own.
Ref<Plots::PlotSymbol> ReadPlotSymbolChild(StreamingContext& context, const BlockTree& element) {
    if (const BlockTree* child = element.FindChild("PlotSymbol"))
        return Plots::PlotSymbol::ReadBlockTree(context, *child);
    if (const BlockTree* wrapper = element.FindChild("Symbol")) {
        // The first child is taken whatever its name is.
        if (auto children = wrapper->Children(); !children.empty())
            return Plots::PlotSymbol::ReadBlockTree(context, children.front());
        // An empty wrapper is an error, whereas an element with neither child gives null without
        // one.
        context.SetError();
    }
    return nullptr;
}

} // namespace

bool Symbol::IsAvailable(const StreamingContext& /*context*/) const {
    // WriteStream relies on this check when it uses the plot symbol without testing it for null.
    return static_cast<bool>(PlotSymbol.Get());
}

std::unique_ptr<Symbol> Symbol::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                           Project* project) {
    auto symbol = std::make_unique<Symbol>(project);
    symbol->ReadObjectPart(context, reader);
    // The annotation's placements stand between the object part and the plot symbol, where
    // WriteStream puts them.
    symbol->Annotation->ReadPlotTransformationsStream(reader);
    symbol->PlotSymbol.Store(Plots::PlotSymbol::ReadStream(context, reader));
    // A missing plot symbol fails the whole read, which matches the rule that such a symbol is
    // never written to a stream.
    if (!symbol->PlotSymbol.Get())
        context.SetError();
    symbol->Scale.LoadSince(FirstWithSymbolScale, context, reader);
    symbol->AnnotationText.Load(reader);
    symbol->ShowCoordinate.LoadSince(FirstWithShowCoordinate, context, reader);
    symbol->CoordinatePrecision.LoadSince(FirstWithCoordinatePrecision, context, reader);
    symbol->Name.LoadSince(FirstWithSymbolEquipment, context, reader);
    // The label is newer than the rating and weight but is stored ahead of them, so the fields
    // cannot be sorted by version or grouped by limit.
    symbol->LabelText.LoadSince(FirstWithSymbolLabel, context, reader);
    symbol->Rating.LoadSince(FirstWithSymbolEquipment, context, reader);
    symbol->Weight.LoadSince(FirstWithSymbolEquipment, context, reader);
    return UnlessFailed(std::move(symbol), context, reader);
}

void Symbol::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    // Returning before the header leaves the stream untouched for a symbol that cannot be stored.
    if (!IsAvailable(context))
        return;
    WriteStreamHeader(writer);
    WriteObjectPart(context, writer);
    Annotation->WriteStream(context, writer);
    PlotSymbol.Get()->WriteStream(context, writer);
    Scale.SaveSince(FirstWithSymbolScale, context, writer);
    AnnotationText.Save(writer);
    ShowCoordinate.SaveSince(FirstWithShowCoordinate, context, writer);
    CoordinatePrecision.SaveSince(FirstWithCoordinatePrecision, context, writer);
    Name.SaveSince(FirstWithSymbolEquipment, context, writer);
    LabelText.SaveSince(FirstWithSymbolLabel, context, writer);
    Rating.SaveSince(FirstWithSymbolEquipment, context, writer);
    Weight.SaveSince(FirstWithSymbolEquipment, context, writer);
}

std::unique_ptr<Symbol> Symbol::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                              Project* project) {
    if (element.Name() != "Symbol")
        return nullptr;

    auto symbol = std::make_unique<Symbol>(project);
    symbol->ReadObjectPart(context, element);
    symbol->PlotSymbol.Store(ReadPlotSymbolChild(context, element));
    symbol->AnnotationText.Load(context, element, "Annotation");
    // Two names are in play: "Annotation" holds the text, and "UnitAnnotation" prefixes or names
    // the label's placements. WriteBlockTree uses the same pair.
    symbol->Annotation->ReadPlotTransformations(context, element, "UnitAnnotation");
    return UnlessFailed(std::move(symbol), context);
}

bool Symbol::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Symbol");
    WriteObjectPart(context, element);
    Annotation->WritePlotTransformations(context, element, "UnitAnnotation");
    // Unlike the stream, the tree form accepts a symbol without a plot symbol. The child is simply
    // left out, and ReadBlockTree then finds neither form of it and reports no error.
    if (PlotSymbol.Get())
        PlotSymbol.Get()->WriteBlockTree(context, element);
    AnnotationText.Save(context, element, "Annotation");
    return UnlessFailed(element, context) != nullptr;
}

} // namespace Model::Base
