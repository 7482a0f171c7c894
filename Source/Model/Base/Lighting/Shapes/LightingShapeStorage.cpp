/*
 * Reads and writes a lighting shape in two forms, a stream and a keyed element. The stream carries
 * no names, so ReadStream must take the fields in exactly the order in which WriteStream puts
 * them, with the same version checks. Both readers fill a new shape, drop it if an error was
 * noted, and only then hand its light switch to the sphere and build the mechanical state from the
 * loaded colours.
 */
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Lighting/Storage/AuxiliaryLightColors.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {

namespace {

// Streams before this version hold only 8-bit auxiliary colours. Reading one leaves red, green and
// blue at their defaults, and writing one loses any others.
constexpr FileVersion FirstWithShapePrimaries = 230000009;

} // namespace

std::unique_ptr<LightingShape> LightingShape::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                         Project* project) {
    auto shape = Create(project);
    // The header that WriteStream puts first must already have been consumed by the caller.
    shape->ReadFixturePart(context, reader);
    reader.Read(shape->UserEditable);
    if (context.Version() >= FirstWithShapePrimaries) {
        reader.ReadFields(shape->RedColor, shape->GreenColor, shape->BlueColor);
        shape->AuxiliaryColors = reader.ReadBlock<XyyColor>();
    } else {
        shape->AuxiliaryColors = DecodeAuxiliaryLightColors(reader.ReadBlock<Color>());
    }
    LoadAll(reader, shape->Diameter, shape->ThrowsLight, shape->Lumen, shape->ColorTemperature);
    shape->PlotBlock->ReadPlotTransformationsStream(reader);
    if (context.Failed(reader))
        return nullptr;

    // The sphere starts out throwing light, so a loaded false has to be passed on.
    shape->UpdateSphereThrowsLight();
    shape->ResetMechanicalState();
    return shape;
}

void LightingShape::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteStreamHeader(writer);
    WriteFixturePart(context, writer);
    writer.Write(UserEditable);
    if (context.Version() >= FirstWithShapePrimaries) {
        writer.WriteFields(RedColor, GreenColor, BlueColor);
        writer.WriteBlock(AuxiliaryColors);
    } else {
        writer.WriteBlock(EncodeAuxiliaryLightColors(AuxiliaryColors));
    }
    SaveAll(writer, Diameter, ThrowsLight, Lumen, ColorTemperature);
    PlotBlock->WriteStream(context, writer);
}

std::unique_ptr<LightingShape> LightingShape::ReadBlockTree(ProjectDeserializationContext& context,
                                                            const BlockTree& element, Project* project) {
    // Another name is not an error, which lets a caller try other readers on the same element.
    if (element.Name() != "LightingShape")
        return nullptr;

    auto shape = Create(project);
    shape->ReadFixturePart(context, element);
    element.GetBool(context, "UserEditable", shape->UserEditable);
    shape->Diameter.Load(context, element, "Diameter");
    shape->ThrowsLight.LoadBool32(context, element, "ThrowsLight");
    shape->Lumen.Load(context, element, "Lumen");
    shape->ColorTemperature.Load(context, element, "ColorTemperature");
    element.Get(context, "RedColor", shape->RedColor);
    element.Get(context, "GreenColor", shape->GreenColor);
    element.Get(context, "BlueColor", shape->BlueColor);
    // The list may stand under either key. Both are tried, in this order, with the same vector.
    for (const char* key : {"AuxiliaryLightColors", "AuxiliaryColors"})
        element.GetArray(key, shape->AuxiliaryColors);

    if (const BlockTree* symbol = element.FindChild("PlotSymbol")) {
        shape->PlotSymbol.Store(Plots::PlotSymbol::ReadBlockTree(context, *symbol));
        // A missing symbol is fine, but one that is there and cannot be read fails the whole
        // shape.
        if (!shape->PlotSymbol.Get())
            context.SetError();
    }
    shape->PlotBlock->ReadPlotTransformations(context, element, "PlotBlock");
    if (context.HasError())
        return nullptr;

    shape->UpdateSphereThrowsLight();
    shape->ResetMechanicalState();
    return shape;
}

} // namespace Model::Base
