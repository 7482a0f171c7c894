/*
 * Creates, copies, saves and loads one emitter of a fixture with its apertures and its list of
 * optics. Both readers fill a fresh source field by field, append the optics, and only then work
 * out the name flags and fit an optics, because both steps look at the finished list. The block
 * tree is read by key, so a record may lack entries. The stream has no keys, so its reader and
 * writer must name the same fields in the same order under the same version tests.
 */
#include "Model/Base/Lighting/Optics/LightingFixtureLightSource.h"

#include "Core/Types/ColorSpaces.h"

#include <algorithm>
#include <unordered_map>

namespace Model::Base {

namespace {

constexpr const char* LightSourceElementName = "LightSource";
constexpr const char* ApertureElementName = "Aperture";

// ReadStream and WriteStream both branch on these. A changed number, or one used on one side only,
// would shift every field that follows in the stream.
constexpr FileVersion FirstWithRgbModeModel = 230000010;
constexpr FileVersion FirstWithVideoResolution = 230000015;
constexpr FileVersion FirstWithBeamApertures = 230000024;

constexpr float DefaultSourceTemperature = 6500;

// Four bytes of cell, eight of centre and sixteen of dimensions make 28, with no padding. Swapping
// two fields would still pass this test and yet change the layout of existing streams.
static_assert(sizeof(LightingFixtureLightSource::Aperture) == 28, "A stream holds an aperture as it lies in memory.");

// Turns Beam into Spot for the block tree and for streams older than FirstWithBeamApertures, and
// passes other types through. Nothing turns it back: a Beam source saved this way loads as Spot.
ApertureTypes ToOldApertureType(ApertureTypes type) {
    return type == ApertureTypes::Beam ? ApertureTypes::Spot : type;
}

} // namespace

std::optional<LightingFixtureLightSource::Aperture>
LightingFixtureLightSource::Aperture::ReadBlockTree(StreamingContext& context, const BlockTree& element) {
    // The name is tested before anything is read, so a caller can offer every child element and
    // take none as "not an aperture".
    if (element.Name() != ApertureElementName)
        return std::nullopt;
    Aperture aperture;
    element.Get(context, "Cell", aperture.Cell);
    element.Get(context, "Center", aperture.Center);
    element.Get(context, "DimA", aperture.DimA);
    element.Get(context, "DimB", aperture.DimB);
    element.Get(context, "DimC", aperture.DimC);
    element.Get(context, "DimD", aperture.DimD);
    // The question goes to the context and not to this element alone, so an error already recorded
    // there also gives none.
    return context.HasError() ? std::nullopt : std::optional(aperture);
}

void LightingFixtureLightSource::Aperture::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(ApertureElementName);
    element.Put(context, "Cell", Cell);
    element.Put(context, "Center", Center);
    element.Put(context, "DimA", DimA);
    element.Put(context, "DimB", DimB);
    element.Put(context, "DimC", DimC);
    element.Put(context, "DimD", DimD);
}

std::unique_ptr<LightingFixtureLightSource>
LightingFixtureLightSource::Create(Project* project, ApertureTypes apertureType, std::vector<Aperture> apertures,
                                   Kinds kind, std::int32_t hostPartIndex, const XyyColor& whiteColor,
                                   std::vector<XyyColor> auxiliaryColors, LampTechnologies lampTechnology) {
    // Only the arguments are set here. Location, video resolution, primaries and RGB mode keep the
    // defaults of the header until the caller changes them, as Clone does.
    auto source = std::make_unique<LightingFixtureLightSource>(project);
    source->ApertureType = apertureType;
    source->Apertures = std::move(apertures);
    source->Kind = kind;
    source->HostPartIndex = hostPartIndex;
    source->WhiteColor = whiteColor;
    source->AuxiliaryColors = std::move(auxiliaryColors);
    source->LampTechnology = lampTechnology;
    return source;
}

std::unique_ptr<LightingFixtureLightSource> LightingFixtureLightSource::Clone(Project* project) const {
    auto clone =
        Create(project, ApertureType, Apertures, Kind, HostPartIndex, WhiteColor, AuxiliaryColors, LampTechnology);
    // These are the fields that Create does not take. A field added to the class has to be copied
    // here or passed through Create, or clones fall back to its default.
    clone->Location = Location;
    clone->CustomLocationCenter = CustomLocationCenter;
    clone->CustomLocationDirection = CustomLocationDirection;
    clone->CustomLocationNormal = CustomLocationNormal;
    clone->VideoResolutionWidth = VideoResolutionWidth;
    clone->VideoResolutionHeight = VideoResolutionHeight;
    clone->RedColor = RedColor;
    clone->GreenColor = GreenColor;
    clone->BlueColor = BlueColor;
    clone->RgbModeModel = RgbModeModel;
    // Each optics is cloned for the target project. Its HasDistinctName is copied along, and stays
    // right because the whole list is copied, so the flags need no new pass.
    for (const LightingFixtureOptics& optics : Optics)
        clone->Optics.AddWithoutUndo(optics.Clone(project));
    // Comes after the loop because FitOptics asks whether the list is empty.
    clone->FitOptics(ActiveOptics.Get());
    return clone;
}

bool LightingFixtureLightSource::HasApertureInCell(std::int32_t cell) const {
    return std::ranges::find(Apertures, cell, &Aperture::Cell) != Apertures.end();
}

LightingFixtureOptics* LightingFixtureLightSource::GetActiveOptics() const {
    const std::int32_t index = ActiveOptics.Get();
    // NoOptics is -1, which the cast would turn into a huge position, so negative indices are
    // answered before it.
    return index >= 0 ? Optics.GetAt(static_cast<std::size_t>(index)) : nullptr;
}

// Counts the uses of each name first and sets the flags in a second pass, since a later optics can
// repeat an earlier name. For "Wide", "Wide", "Spot" the flags are false, false, true. It has to
// run again after the list or a name changes.
void LightingFixtureLightSource::UpdateOpticsNameFlags() {
    std::unordered_map<String, int> uses;
    for (const LightingFixtureOptics& optics : Optics)
        ++uses[optics.Name];
    // A lone optics gets false whatever its name, so its description also shows the field angle.
    // Among several, a null name counts as distinct even when it occurs twice.
    for (LightingFixtureOptics& optics : Optics)
        optics.HasDistinctName = Optics.GetCount() > 1 && (optics.Name.IsNull() || uses[optics.Name] == 1);
}

void LightingFixtureLightSource::FitOptics(std::int32_t index) {
    // NoOptics becomes 0 once there is an optics to fit, and any other index is stored as given.
    // With three optics -1 gives 0 and 2 stays 2; with an empty list -1 stays -1.
    ActiveOptics.Store(index == NoOptics && !Optics.IsEmpty() ? 0 : index);
}

float LightingFixtureLightSource::GetColorTemperature() const {
    // A white for which no colour temperature can be worked out is saved as 6500.
    return Core::Types::XyzToColorTemperature(WhiteColor.ToXyz()).value_or(DefaultSourceTemperature);
}

std::unique_ptr<LightingFixtureLightSource>
LightingFixtureLightSource::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project,
                                          std::int32_t defaultHostPartIndex,
                                          const std::vector<XyyColor>& defaultAuxiliaryColors) {
    if (element.Name() != LightSourceElementName)
        return nullptr;

    auto source = std::make_unique<LightingFixtureLightSource>(project);
    element.Get(context, "ApertureType", source->ApertureType);
    element.Get(context, "Kind", source->Kind);
    source->HostPartIndex = element.Find<std::int32_t>(context, "HostPartIndex").value_or(defaultHostPartIndex);
    element.Get(context, "Location", source->Location);
    element.Get(context, "CustomLocationCenter", source->CustomLocationCenter);
    element.Get(context, "CustomLocationDirection", source->CustomLocationDirection);
    element.Get(context, "CustomLocationNormal", source->CustomLocationNormal);
    element.Get(context, "VideoResolutionWidth", source->VideoResolutionWidth);
    element.Get(context, "VideoResolutionHeight", source->VideoResolutionHeight);
    // The order matters: the temperature gives a white first, and an explicit WhiteColor then
    // replaces it. Elements from WriteBlockTree hold only the temperature, and one with neither
    // entry gets the white of 6500 K.
    source->WhiteColor = XyyColor::FromColorTemperature(
        element.Find<float>(context, "ColorTemperature").value_or(DefaultSourceTemperature));
    element.Get(context, "WhiteColor", source->WhiteColor);
    element.Get(context, "RedColor", source->RedColor);
    element.Get(context, "GreenColor", source->GreenColor);
    element.Get(context, "BlueColor", source->BlueColor);
    if (!element.GetArray("AuxiliaryColors", source->AuxiliaryColors))
        source->AuxiliaryColors = defaultAuxiliaryColors;
    element.Get(context, "RgbModeModel", source->RgbModeModel);
    element.Get(context, "LampTechnology", source->LampTechnology);

    // Apertures and optics may be mixed in any order. Each child is offered to both readers, which
    // tell their own by name, and a child that neither knows is skipped. A child that fails leaves
    // an error in the context, which drops the whole source at the end.
    for (const BlockTree& child : element.Children()) {
        if (const auto aperture = Aperture::ReadBlockTree(context, child))
            source->Apertures.push_back(*aperture);
        else if (auto optics = LightingFixtureOptics::ReadBlockTree(context, child, project))
            source->Optics.AddWithoutUndo(std::move(optics));
    }
    source->UpdateOpticsNameFlags();
    // A record without the entry yields NoOptics, which FitOptics turns into the first optics if
    // there is one.
    source->FitOptics(element.Find<std::int32_t>(context, "ActiveOptics").value_or(NoOptics));
    return UnlessFailed(std::move(source), context);
}

BlockTree* LightingFixtureLightSource::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(LightSourceElementName);
    element.Put(context, "ApertureType", ToOldApertureType(ApertureType));
    element.Put(context, "Kind", Kind);
    element.Put(context, "HostPartIndex", HostPartIndex);
    element.Put(context, "Location", Location);
    element.Put(context, "CustomLocationCenter", CustomLocationCenter);
    element.Put(context, "CustomLocationDirection", CustomLocationDirection);
    element.Put(context, "CustomLocationNormal", CustomLocationNormal);
    // Stands in for the white, so a colour away from the whites that FromColorTemperature gives
    // comes back changed.
    element.Put(context, "ColorTemperature", GetColorTemperature());
    element.Put(context, "LampTechnology", LampTechnology);
    for (const LightingFixtureOptics& optics : Optics)
        optics.WriteBlockTree(context, element);
    ActiveOptics.Save(context, element, "ActiveOptics");
    for (const Aperture& aperture : Apertures)
        aperture.WriteBlockTree(context, element);
    return UnlessFailed(element, context);
}

std::unique_ptr<LightingFixtureLightSource>
LightingFixtureLightSource::ReadStream(StreamingContext& context, StreamReader& reader, Project* project,
                                       const std::vector<XyyColor>& defaultAuxiliaryColors) {
    auto source = std::make_unique<LightingFixtureLightSource>(project);
    reader.ReadFields(source->ApertureType, source->Kind, source->HostPartIndex, source->Location,
                      source->CustomLocationCenter, source->CustomLocationDirection, source->CustomLocationNormal);
    if (context.Version() >= FirstWithVideoResolution)
        reader.ReadFields(source->VideoResolutionWidth, source->VideoResolutionHeight);
    // Older streams hold a single float, the temperature, in place of the four colours and the
    // auxiliary block. The primaries then keep their sRGB defaults.
    if (context.Version() >= FirstWithColors) {
        reader.ReadFields(source->WhiteColor, source->RedColor, source->GreenColor, source->BlueColor);
        source->AuxiliaryColors = reader.ReadBlock<XyyColor>();
    } else {
        source->WhiteColor = XyyColor::FromColorTemperature(reader.Read<float>());
    }
    // Catches the older streams, which carry no auxiliary colours here, but also a newer one whose
    // block is empty: a source written with none takes the defaults of the caller.
    if (source->AuxiliaryColors.empty())
        source->AuxiliaryColors = defaultAuxiliaryColors;
    // At version 230000009, for example, the colours are present but this field is not, so the
    // mode stays OwnPrimaries.
    if (context.Version() >= FirstWithRgbModeModel)
        reader.Read(source->RgbModeModel);
    reader.Read(source->LampTechnology);
    source->Apertures = reader.ReadArray<Aperture>(reader.ReadUInt32());

    // The failure test ends the loop early when the stream breaks off, however large the count
    // that was read.
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left) {
        if (auto optics = LightingFixtureOptics::ReadStream(context, reader, project))
            source->Optics.AddWithoutUndo(std::move(optics));
    }
    source->UpdateOpticsNameFlags();
    source->FitOptics(reader.Read<std::int32_t>());
    return UnlessFailed(std::move(source), context, reader);
}

void LightingFixtureLightSource::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    // Older readers get Spot in place of Beam; the field has the same size either way.
    writer.Write(context.Version() >= FirstWithBeamApertures ? ApertureType : ToOldApertureType(ApertureType));
    writer.WriteFields(Kind, HostPartIndex, Location, CustomLocationCenter, CustomLocationDirection,
                       CustomLocationNormal);
    if (context.Version() >= FirstWithVideoResolution)
        writer.WriteFields(VideoResolutionWidth, VideoResolutionHeight);
    if (context.Version() >= FirstWithColors) {
        writer.WriteFields(WhiteColor, RedColor, GreenColor, BlueColor);
        writer.WriteBlock(AuxiliaryColors);
    } else {
        writer.Write(GetColorTemperature());
    }
    if (context.Version() >= FirstWithRgbModeModel)
        writer.Write(RgbModeModel);
    writer.Write(LampTechnology);
    // The count must precede the array, as the reader takes it first to know how many apertures
    // follow.
    writer.WriteCount(Apertures.size());
    writer.WriteArray(Apertures);

    writer.WriteCount(Optics.GetCount());
    for (const LightingFixtureOptics& optics : Optics)
        optics.WriteStream(context, writer);
    ActiveOptics.Save(writer);
}

} // namespace Model::Base
