/*
 * Reads and writes a truss in two forms: a stream, where fields are known only by their position,
 * and a keyed block tree. In memory a corner block has a length for each arm and the circle
 * diameter includes an offset, while older streams and the keyed form hold one overall length, an
 * asymmetry flag and a diameter without the offset. Loading converts after the raw values are in,
 * because the conversions use the type and the section sizes. Saving converts on the way out and
 * leaves the truss unchanged.
 */
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Base/Trusses/TrussCornerPlan.h"

namespace Model::Base {
namespace {

// The stream has no keys, so reader and writer must test the same version at the same place;
// otherwise every later field would be read from the wrong position.
constexpr FileVersion FirstWithOuterDiameter = 220000020;
constexpr FileVersion FirstWithShowType = 230000016;
constexpr FileVersion FirstWithBracings = 240000011; ///< And with the editable flag.
constexpr FileVersion FirstWithMaterial = 240000019;
constexpr FileVersion FirstWithTrimHeight = 2019000007;
// Older streams have the asymmetry flag instead, and their section length stands for all arms.
constexpr FileVersion FirstWithCornerLengths = 2019000010;
constexpr FileVersion FirstWithTrimHeightPrecision = 2019001001;

// Both writers save this number and not the loaded `LibrarySchemeRevisionRecognizedAtSave`.
constexpr std::int32_t RecognizedSchemeRevision = 3;
constexpr const char* LabelKeyPrefix = "UnitAnnotation";

/// Files without the editable flag have only this make's pieces editable.
constexpr const char* EditableMake = "Generic";

/// What the keyed form holds just as it is, in the runs that it is written in.
template <typename Value>
struct KeyedProperty {
    const char* Key;
    // A pointer to the member, so that one table serves both loading and saving and the keys
    // cannot drift apart.
    DocumentProperty<Value> Truss::*Property;
};

constexpr KeyedProperty<String> KeyedNames[] = {
    {"Make", &Truss::Make}, {"Name", &Truss::Name}, {"Part", &Truss::Part}, {"ShortName", &Truss::ShortName}};

constexpr KeyedProperty<float> KeyedSectionSizes[] = {{"TubeDiameter", &Truss::TubeDiameter},
                                                      {"BraceDiameter", &Truss::BraceDiameter},
                                                      {"SectionWidth", &Truss::SectionWidth},
                                                      {"SectionHeight", &Truss::SectionHeight}};

} // namespace

// Splits the overall length of an old corner block over its arms. A length of 1 gives arms of 0.5;
// if the piece is asymmetric and 0.29 wide, its long arms get another 0.145 and become 0.645.
// `Type`, `SectionWidth`, `SectionHeight` and `SectionLength` must be loaded before.
void Truss::ApplyLegacyLength(bool asymmetric) {
    const TrussCornerPlan* plan = TrussCornerPlan::Find(Type.Get());
    // Types without a plan or a measured arm, such as straight sections, keep `SectionLength` as
    // their real length.
    if (!plan || !plan->MeasuredArm)
        return;
    for (std::size_t index = 0; index < TrussArmCount; ++index) {
        const auto arm = static_cast<TrussArms>(index);
        // The arm down is extended by half the height, the others by half the width.
        const float section = arm == TrussArms::Down ? SectionHeight.Get() : SectionWidth.Get();
        const float extra = asymmetric && plan->IsLongArm(arm) ? section * 0.5f : 0;
        if (plan->HasArm(arm))
            (this->*CornerLengths[index]).Store(SectionLength.Get() * 0.5f + extra);
    }
    // From here on the arms hold the size, and the overall length must not count as well.
    SectionLength.Store(0);
}

// Goes the other way from `ApplyLegacyLength`: if the plain and the measured arm are 0.5 and a
// long arm is 0.645, the result is a length of 1 and asymmetric. One length and one flag cannot
// express other differences between arms.
Truss::LegacyLength Truss::GetLegacyLength() const {
    const TrussCornerPlan* plan = TrussCornerPlan::Find(Type.Get());
    if (!plan || !plan->MeasuredArm)
        return {SectionLength.Get(), false};

    // A piece was asymmetric when one of its long arms outgrew the north arm, or the west arm where north is long.
    const TrussShape shape = GetShape();
    const float plainArm = shape.ArmLength(plan->IsLongArm(TrussArms::North) ? TrussArms::West : TrussArms::North);
    bool asymmetric = false;
    for (std::size_t arm = 0; arm < TrussArmCount; ++arm)
        asymmetric |= plan->IsLongArm(static_cast<TrussArms>(arm)) && shape.ArmLengths[arm] > plainArm;
    return {2 * shape.ArmLength(*plan->MeasuredArm), asymmetric};
}

// The order of the calls is the file format. It has to match `WriteStream`, including the version
// tests.
std::unique_ptr<Truss> Truss::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                         Project* project) {
    const FileVersion version = context.Version();
    auto truss = Create(project);
    truss->ReadObjectPart(context, reader);
    if (version >= FirstWithBracings)
        reader.Read(truss->Editable);
    reader.ReadFields(truss->LibraryIdentifier, truss->LibraryRevision, truss->LibrarySchemeRevision,
                      truss->LibrarySchemeRevisionRecognizedAtSave);
    LoadAll(reader, truss->Make, truss->Name, truss->Part, truss->ShortName, truss->Type);
    // The flag is in older streams only. The version test comes first so that nothing is consumed
    // from a newer one.
    const bool asymmetric = version < FirstWithCornerLengths && reader.Read<bool>();
    // The derived flag depends on `Make`, so this has to follow the loading of the names.
    if (version >= FirstWithBracings)
        LoadAll(reader, truss->Endings, truss->VerticalBracings, truss->TopBracings, truss->BottomBracings);
    else
        truss->Editable = truss->Make.Get() == EditableMake;
    LoadAll(reader, truss->Weight, truss->Color);
    // Needs `Type`, which decides how an old length is split, so it cannot move above the loading
    // of the names.
    truss->ReadDimensions(context, reader, asymmetric);
    if (version >= FirstWithMaterial)
        truss->Material.ReadStream(context, reader);
    truss->Annotation.Load(reader);
    truss->ShowType.LoadSince(FirstWithShowType, context, reader);
    truss->ShowDimensions.Load(reader);
    truss->ShowTrimHeight.LoadSince(FirstWithTrimHeight, context, reader);
    truss->TrimHeightPrecision.LoadSince(FirstWithTrimHeightPrecision, context, reader);
    truss->Label->ReadPlotTransformationsStream(reader);
    return UnlessFailed(std::move(truss), context, reader);
}

// Writes for the version of the context, which may be an old one; fields that version does not
// know are left out or converted.
void Truss::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    const FileVersion version = context.Version();
    WriteStreamHeader(writer);
    WriteObjectPart(context, writer);
    if (version >= FirstWithBracings)
        writer.Write(Editable);
    writer.WriteFields(LibraryIdentifier, LibraryRevision, LibrarySchemeRevision, RecognizedSchemeRevision);
    SaveAll(writer, Make, Name, Part, ShortName, Type);
    // Takes the place where `ReadStream` expects the flag. The matching length is written in
    // `WriteDimensions`.
    if (version < FirstWithCornerLengths)
        writer.Write(GetLegacyLength().Asymmetric);
    if (version >= FirstWithBracings)
        SaveAll(writer, Endings, VerticalBracings, TopBracings, BottomBracings);
    SaveAll(writer, Weight, Color);
    WriteDimensions(context, writer);
    if (version >= FirstWithMaterial)
        Material.WriteStream(context, writer);
    Annotation.Save(writer);
    ShowType.SaveSince(FirstWithShowType, context, writer);
    ShowDimensions.Save(writer);
    ShowTrimHeight.SaveSince(FirstWithTrimHeight, context, writer);
    TrimHeightPrecision.SaveSince(FirstWithTrimHeightPrecision, context, writer);
    Label->WriteStream(context, writer);
}

// All sizes are read before any is converted, since they follow each other in the stream and the
// conversions need several of them.
void Truss::ReadDimensions(const StreamingContext& context, StreamReader& reader, bool asymmetric) {
    LoadAll(reader, TubeDiameter, BraceDiameter, SectionWidth, SectionHeight, SectionLength, CircleAngle,
            CircleDiameter);
    for (const auto length : CornerLengths)
        (this->*length).LoadSince(FirstWithCornerLengths, context, reader);
    if (context.Version() < FirstWithCornerLengths)
        ApplyLegacyLength(asymmetric);
    // Brings old diameters to the meaning that the rest of the class uses; `WriteDimensions`
    // subtracts the same offset for those versions.
    if (context.Version() < FirstWithOuterDiameter)
        CircleDiameter.Store(CircleDiameter.Get() + GetCircleDiameterOffset());
}

// Keeps the field order of `ReadDimensions`. The length and the circle values go out as plain
// numbers because two of them may be converted, and the properties themselves must not change.
void Truss::WriteDimensions(const StreamingContext& context, StreamWriter& writer) const {
    const float length = context.Version() < FirstWithCornerLengths ? GetLegacyLength().Length : SectionLength.Get();
    const float offset = context.Version() < FirstWithOuterDiameter ? GetCircleDiameterOffset() : 0;
    SaveAll(writer, TubeDiameter, BraceDiameter, SectionWidth, SectionHeight);
    writer.WriteFields(length, CircleAngle.Get(), CircleDiameter.Get() - offset);
    for (const auto cornerLength : CornerLengths)
        (this->*cornerLength).SaveSince(FirstWithCornerLengths, context, writer);
}

// Returns null for an element of another name, and also when the context has an error at the end.
// Although the fields have keys, the order here matters: `Make` comes before the editable flag,
// and the type and sizes before the conversions.
std::unique_ptr<Truss> Truss::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                            Project* project) {
    if (element.Name() != "Truss")
        return nullptr;
    auto truss = Create(project);
    truss->ReadObjectPart(context, element);
    element.Get(context, "LibraryIdentifier", truss->LibraryIdentifier);
    element.Get(context, "LibraryRevision", truss->LibraryRevision);
    element.Get(context, "LibrarySchemeRevision", truss->LibrarySchemeRevision);
    element.Get(context, "LibrarySchemeRevisionRecognizedAtSave", truss->LibrarySchemeRevisionRecognizedAtSave);
    for (const auto& [key, property] : KeyedNames)
        (*truss.*property).Load(context, element, key);
    // The stored flag counts only if its data has exactly one element. Otherwise the make decides,
    // as for old streams.
    const BlockTree* editable = element.FindChild("Editable");
    truss->Editable =
        editable && editable->Data().size() == 1 ? editable->Data()[0] != 0 : truss->Make.Get() == EditableMake;
    truss->Type.Load(context, element, "Type");
    truss->Endings.Load(context, element, "Endings");
    truss->VerticalBracings.Load(context, element, "VerticalBracings");
    truss->TopBracings.Load(context, element, "TopBracings");
    truss->BottomBracings.Load(context, element, "BottomBracings");
    truss->Weight.Load(context, element, "Weight");
    truss->Color.Load(context, element, "Color");
    for (const auto& [key, property] : KeyedSectionSizes)
        (*truss.*property).Load(context, element, key);
    truss->SectionLength.Load(context, element, "SectionLength");
    truss->CircleAngle.Load(context, element, "CircleAngle");
    truss->CircleDiameter.Load(context, element, "CircleDiameter");
    // Done for every version, since this form holds one length even for corner blocks. A missing
    // flag means symmetric.
    truss->ApplyLegacyLength(element.Find<std::int32_t>(context, "Asymmetric").value_or(0) != 0);
    // Puts back the offset that `WriteBlockTree` takes off; with version 0 the diameter stays as
    // stored.
    if (context.Version() != 0)
        truss->CircleDiameter.Store(truss->CircleDiameter.Get() + truss->GetCircleDiameterOffset());
    truss->Annotation.Load(context, element, "Annotation");
    truss->ShowDimensions.LoadBool32(context, element, "ShowDimensions");
    truss->Label->ReadPlotTransformations(context, element, LabelKeyPrefix);
    return context.HasError() ? nullptr : std::move(truss);
}

bool Truss::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    // Worked out whatever the version, as no arm lengths are written to this form.
    const LegacyLength legacy = GetLegacyLength();
    BlockTree& element = parent.AddChild("Truss");
    WriteObjectPart(context, element);
    element.Put(context, "LibraryIdentifier", LibraryIdentifier);
    element.Put(context, "LibraryRevision", LibraryRevision);
    element.Put(context, "LibrarySchemeRevision", LibrarySchemeRevision);
    element.Put(context, "LibrarySchemeRevisionRecognizedAtSave", RecognizedSchemeRevision);
    for (const auto& [key, property] : KeyedNames)
        (this->*property).Save(context, element, key);
    Type.Save(context, element, "Type");
    // Stored as a 32-bit integer, the type in which `ReadBlockTree` looks it up.
    element.PutInt32(context, "Asymmetric", legacy.Asymmetric);
    Weight.Save(context, element, "Weight");
    Color.Save(context, element, "Color");
    for (const auto& [key, property] : KeyedSectionSizes)
        (this->*property).Save(context, element, key);
    // For a corner block this is twice the measured arm, and `SectionLength` itself for other
    // pieces.
    element.Put(context, "SectionLength", legacy.Length);
    CircleAngle.Save(context, element, "CircleAngle");
    element.Put(context, "CircleDiameter", CircleDiameter.Get() - GetCircleDiameterOffset());
    Annotation.Save(context, element, "Annotation");
    ShowDimensions.SaveBool32(context, element, "ShowDimensions");
    Label->WritePlotTransformations(context, element, LabelKeyPrefix);
    // The element is added to `parent` before it is filled, so the result is what tells the caller
    // whether writing it succeeded.
    return UnlessFailed(element, context) != nullptr;
}

} // namespace Model::Base
