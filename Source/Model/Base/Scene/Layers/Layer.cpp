/*
 * Compares, names, copies and stores layers. The stream form goes by position, so its reader and
 * writer must take the properties in the same order, while the tree form finds them by name. The
 * paper text color is in streams from one version on and not in the tree, so both readers first
 * give it the paper color of the lines.
 */
#include "Model/Base/Scene/Layers/Layer.h"

#include "Services/Translator.h"

namespace Model::Base {

namespace {

// Reader and writer must test the same version, or the values after the text color would be read
// from the wrong place.
constexpr FileVersion FirstWithPaperTextColor = 2019000013;

} // namespace

int Layer::NameComparer::Compare(const Layer& a, const Layer& b) {
    // Layers of the same name compare as 0, so a `std::set` ordered by `NameComparer` would keep
    // just one of them.
    return String::CompareNatural(a.Name.Get(), b.Name.Get());
}

int Layer::NameComparer::CompareOrdinal(const Layer& a, const Layer& b) {
    return a.Name.Get().Compare(b.Name.Get());
}

String Layer::GetPriorityName(Priority priority) {
    switch (priority) {
    case Priority::Low: return Translate("Layer", "PriorityLow");
    case Priority::High: return Translate("Layer", "PriorityHigh");
    default: return Translate("Layer", "PriorityNormal");
    }
}

std::unique_ptr<Layer> Layer::Clone(Project* project, bool keepIdentity) const {
    auto clone = std::make_unique<Layer>(project);
    // True keeps the identifier, the reverse of the flag of `TextureGenerator::Clone`.
    if (keepIdentity)
        clone->SetIdentifier(GetIdentifier());

    // Takes pointers to members, and the fold copies them one after the other. The properties
    // differ in type, so each argument has a type of its own.
    const auto copy = [&](auto... properties) { (((*clone).*properties).Store((this->*properties).Get()), ...); };
    // A new property has to be added here, or a clone keeps its default. `Index` is left out, as
    // it depends on the place in the project's list.
    copy(&Layer::Name, &Layer::ScreenColor, &Layer::PaperWeight, &Layer::PaperColor, &Layer::PaperSolidColor,
         &Layer::PaperTextColor, &Layer::PaperPriority, &Layer::Locked, &Layer::IncludeInReports,
         &Layer::FixtureInformation, &Layer::FixtureSimulation);
    return clone;
}

std::unique_ptr<Layer> Layer::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto layer = std::make_unique<Layer>(project);
    layer->SetIdentifier(reader.ReadUuid());
    LoadAll(reader, layer->Name, layer->ScreenColor, layer->PaperWeight, layer->PaperColor, layer->PaperSolidColor);
    // Has to stand between the two loads. An older stream has no text color and so ends with that
    // of the lines, while a newer one replaces it in the next step.
    layer->PaperTextColor.Store(layer->PaperColor.Get());
    layer->PaperTextColor.LoadSince(FirstWithPaperTextColor, context, reader);
    LoadAll(reader, layer->PaperPriority, layer->Locked, layer->IncludeInReports, layer->FixtureInformation,
            layer->FixtureSimulation);
    return UnlessFailed(std::move(layer), context, reader);
}

void Layer::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    // A `FilterSet` knows its layers by this identifier alone, so it has to come back unchanged
    // for the sets to match.
    writer.Write(GetIdentifier());
    SaveAll(writer, Name, ScreenColor, PaperWeight, PaperColor, PaperSolidColor);
    PaperTextColor.SaveSince(FirstWithPaperTextColor, context, writer);
    SaveAll(writer, PaperPriority, Locked, IncludeInReports, FixtureInformation, FixtureSimulation);
}

std::unique_ptr<Layer> Layer::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project) {
    if (element.Name() != "Layer")
        return nullptr;

    auto layer = std::make_unique<Layer>(project);
    if (const auto identifier = element.Find<Uuid>(context, "Identifier"))
        layer->SetIdentifier(*identifier);
    layer->Name.Load(context, element, "Name");
    layer->ScreenColor.Load(context, element, "ScreenColor");
    layer->PaperWeight.Load(context, element, "PaperWeight");
    layer->PaperColor.Load(context, element, "PaperColor");
    layer->PaperSolidColor.Load(context, element, "PaperSolidColor");
    // Has to follow the load of `PaperColor`, or it would copy the default.
    layer->PaperTextColor.Store(layer->PaperColor.Get());
    layer->PaperPriority.Load(context, element, "PaperPriority");
    layer->Locked.LoadBool32(context, element, "Locked");
    layer->IncludeInReports.LoadBool32(context, element, "IncludeInReports");
    layer->FixtureInformation.LoadBool32(context, element, "FixtureInformation");
    layer->FixtureSimulation.LoadBool32(context, element, "FixtureSimulation");
    return UnlessFailed(std::move(layer), context);
}

BlockTree* Layer::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Layer");
    element.Put(context, "Identifier", GetIdentifier());
    Name.Save(context, element, "Name");
    ScreenColor.Save(context, element, "ScreenColor");
    PaperWeight.Save(context, element, "PaperWeight");
    PaperColor.Save(context, element, "PaperColor");
    PaperSolidColor.Save(context, element, "PaperSolidColor");
    // The text color is not written before this, so blue text on a layer with black lines comes
    // back black from the tree form.
    PaperPriority.Save(context, element, "PaperPriority");
    Locked.SaveBool32(context, element, "Locked");
    IncludeInReports.SaveBool32(context, element, "IncludeInReports");
    FixtureInformation.SaveBool32(context, element, "FixtureInformation");
    FixtureSimulation.SaveBool32(context, element, "FixtureSimulation");
    return UnlessFailed(element, context);
}

} // namespace Model::Base
