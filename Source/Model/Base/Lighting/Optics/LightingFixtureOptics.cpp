/*
 * Describes one lens at the two ends of its range, turns it into display text, and copies, loads
 * and saves it. Both ends go through one table of member pointers, so cloning, reading and writing
 * loop over the table instead of treating each end by hand. The block tree and older streams are
 * written with a single angle per end: the writers reduce the horizontal and vertical angles to
 * their mean, and the readers spread a lone angle over both.
 */
#include "Model/Base/Lighting/Optics/LightingFixtureOptics.h"

#include "Core/Types/Angles.h"
#include "Core/Types/UnitKind.h"

#include <cmath>

namespace Model::Base {

namespace {

using Core::Types::UnitKind;

constexpr const char* OpticsElementName = "Optics";
constexpr FileVersion FirstWithOvalFields = 230000021;

/// One end of the zoom range. Both are stored alike.
struct FieldEnd {
    const char* KeyPrefix;
    float LightingFixtureOptics::*HorizontalAngle;
    float LightingFixtureOptics::*VerticalAngle;
    float LightingFixtureOptics::*Lumen;
    Ref<IesData> LightingFixtureOptics::*Photometry;

    // The prefix and the name make the full key, as "MinField" and "Lumen" give "MinFieldLumen".
    String Key(const char* name) const { return Format("{0}{1}", KeyPrefix, name); }

    float GetMeanAngle(const LightingFixtureOptics& optics) const {
        return (optics.*HorizontalAngle + optics.*VerticalAngle) * 0.5f;
    }
};

// The order of the rows is the order of the ends in a stream, so swapping them would exchange
// minimum and maximum in existing data.
constexpr FieldEnd FieldEnds[] = {
    {"MinField", &LightingFixtureOptics::MinFieldHorizontalAngle, &LightingFixtureOptics::MinFieldVerticalAngle,
     &LightingFixtureOptics::MinFieldLumen, &LightingFixtureOptics::MinFieldIesData},
    {"MaxField", &LightingFixtureOptics::MaxFieldHorizontalAngle, &LightingFixtureOptics::MaxFieldVerticalAngle,
     &LightingFixtureOptics::MaxFieldLumen, &LightingFixtureOptics::MaxFieldIesData},
};

String QuantityText(float value, UnitKind kind) {
    return String::FromQuantity(value, kind, false, true);
}

/// The distance to the screen over the picture's width.
float GetThrowRatio(float fieldAngle) {
    // A picture at distance d is 2 * d * tan(angle / 2) wide, and dividing d by that leaves this.
    // The tangent wants radians. A field of 90 degrees gives 1 / (2 * 1) = 0.5, so a wider field
    // has a smaller ratio.
    return 1 / (2 * std::tan(fieldAngle * Core::Types::Pi / 180 / 2));
}

String GetAnglesText(float horizontal, float vertical) {
    const String first = QuantityText(horizontal, UnitKind::Angle);
    // A round field is shown as one angle, an oval one as horizontal x vertical.
    return horizontal == vertical ? first : Format("{0} x {1}", first, QuantityText(vertical, UnitKind::Angle));
}

} // namespace

std::unique_ptr<LightingFixtureOptics> LightingFixtureOptics::Clone(Project* project) const {
    auto clone = std::make_unique<LightingFixtureOptics>(project);
    clone->Name = Name;
    // This flag depends on the neighbours in the list, so it holds for the copy only when the
    // whole list is cloned, as the light source does.
    clone->HasDistinctName = HasDistinctName;
    clone->Rating = Rating;
    clone->LibraryIdentifier = LibraryIdentifier;
    for (const FieldEnd& end : FieldEnds) {
        (*clone).*end.HorizontalAngle = this->*end.HorizontalAngle;
        (*clone).*end.VerticalAngle = this->*end.VerticalAngle;
        (*clone).*end.Lumen = this->*end.Lumen;
        (*clone).*end.Photometry = this->*end.Photometry;
    }
    return clone;
}

// The flux must match at both ends as well. An optics of 20 x 40 degrees at both ends counts, but
// not if its two lumen values differ. The photometric data is not compared.
bool LightingFixtureOptics::IsFixedAsymmetric() const {
    return MinFieldHorizontalAngle != MinFieldVerticalAngle && MinFieldHorizontalAngle == MaxFieldHorizontalAngle &&
           MinFieldVerticalAngle == MaxFieldVerticalAngle && MinFieldLumen == MaxFieldLumen;
}

String LightingFixtureOptics::GetFieldAngleText(bool asThrowRatio) const {
    if (asThrowRatio) {
        // The ratio is taken from the mean of the two angles, so an oval field also gives one
        // number. Ends of 30 and 60 degrees give about 1.87 and 0.87, the larger ratio first.
        const float narrow = GetThrowRatio(GetMinFieldAngle());
        const float wide = GetThrowRatio(GetMaxFieldAngle());
        const String first = QuantityText(narrow, UnitKind::Ratio);
        return narrow == wide ? first : Format("{0} - {1}", first, QuantityText(wide, UnitKind::Ratio));
    }
    const String narrow = GetAnglesText(MinFieldHorizontalAngle, MinFieldVerticalAngle);
    const String wide = GetAnglesText(MaxFieldHorizontalAngle, MaxFieldVerticalAngle);
    // Compares the texts and not the angles, so ends that differ by less than the text shows
    // appear as one.
    return narrow == wide ? narrow : Format("{0} - {1}", narrow, wide);
}

String LightingFixtureOptics::GetDescription(bool asThrowRatio, bool withLumen, const String& iesText) const {
    std::vector<String> texts;
    if (!Name.IsEmpty())
        texts.push_back(Name);
    // The angles join the name unless the name alone tells the optics apart, and they stand in
    // when there is no name, so the text is never without both.
    if (Name.IsEmpty() || !HasDistinctName)
        texts.push_back(GetFieldAngleText(asThrowRatio));
    // The flux can differ between the ends, and the larger one is shown.
    if (withLumen)
        texts.push_back(QuantityText(std::max(MinFieldLumen, MaxFieldLumen), UnitKind::LuminousFlux));
    if (!iesText.IsEmpty() && (MinFieldIesData || MaxFieldIesData))
        texts.push_back(iesText);
    return String::Join(", ", texts);
}

std::unique_ptr<LightingFixtureOptics>
LightingFixtureOptics::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project) {
    if (element.Name() != OpticsElementName)
        return nullptr;

    auto result = std::make_unique<LightingFixtureOptics>(project);
    LightingFixtureOptics& optics = *result;
    element.Get(context, "LibraryIdentifier", optics.LibraryIdentifier);
    element.Get(context, "Name", optics.Name);
    element.Get(context, "Rating", optics.Rating);
    for (const FieldEnd& end : FieldEnds) {
        element.Get(context, end.Key("Angle"), optics.*end.HorizontalAngle);
        // Sets both angles from the single one before the separate keys are tried, so the order
        // matters. With only an Angle of 30 the end becomes 30 x 30, while horizontal 20 and
        // vertical 40 replace it with 20 x 40.
        optics.*end.VerticalAngle = optics.*end.HorizontalAngle;
        element.Get(context, end.Key("HorizontalAngle"), optics.*end.HorizontalAngle);
        element.Get(context, end.Key("VerticalAngle"), optics.*end.VerticalAngle);
        element.Get(context, end.Key("Lumen"), optics.*end.Lumen);
        // An absent child leaves the photometry null, which is valid. A child that cannot be read
        // also gives null, but the error makes the whole result null below.
        if (const BlockTree* photometry = element.FindChild(end.Key("IesData")))
            optics.*end.Photometry = IesData::ReadBlockTree(context, *photometry);
    }
    return UnlessFailed(std::move(result), context);
}

BlockTree* LightingFixtureOptics::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(OpticsElementName);
    element.Put(context, "LibraryIdentifier", LibraryIdentifier);
    element.Put(context, "Name", Name);
    element.Put(context, "Rating", Rating);
    for (const FieldEnd& end : FieldEnds) {
        // An oval end loses its shape here: 20 x 40 is written as 30 and loads as 30 x 30.
        element.Put(context, end.Key("Angle"), end.GetMeanAngle(*this));
        element.Put(context, end.Key("Lumen"), this->*end.Lumen);
        if (const Ref<IesData>& photometry = this->*end.Photometry)
            photometry->WriteBlockTree(context, element, end.Key("IesData"));
    }
    return UnlessFailed(element, context);
}

std::unique_ptr<LightingFixtureOptics> LightingFixtureOptics::ReadStream(StreamingContext& context,
                                                                         StreamReader& reader, Project* project) {
    auto result = std::make_unique<LightingFixtureOptics>(project);
    LightingFixtureOptics& optics = *result;
    reader.ReadFields(optics.LibraryIdentifier, optics.Name, optics.Rating);
    for (const FieldEnd& end : FieldEnds) {
        reader.Read(optics.*end.HorizontalAngle);
        // The second float exists only from FirstWithOvalFields on. Reading it from an older
        // stream would swallow the lumen value that comes next.
        optics.*end.VerticalAngle =
            context.Version() >= FirstWithOvalFields ? reader.Read<float>() : optics.*end.HorizontalAngle;
        reader.Read(optics.*end.Lumen);
        // The flag says whether photometric data follows, and WriteStream puts it straight after
        // the lumen.
        if (reader.Read<bool>())
            optics.*end.Photometry = IesData::ReadStream(context, reader);
    }
    return UnlessFailed(std::move(result), context, reader);
}

void LightingFixtureOptics::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    writer.WriteFields(LibraryIdentifier, Name, Rating);
    for (const FieldEnd& end : FieldEnds) {
        // Mirrors the version test in ReadStream: two floats or one mean, then lumen, flag and
        // data.
        if (context.Version() >= FirstWithOvalFields)
            writer.WriteFields(this->*end.HorizontalAngle, this->*end.VerticalAngle);
        else
            writer.Write(end.GetMeanAngle(*this));
        const Ref<IesData>& photometry = this->*end.Photometry;
        writer.WriteFields(this->*end.Lumen, static_cast<bool>(photometry));
        if (photometry)
            photometry->WriteStream(context, writer);
    }
}

} // namespace Model::Base
