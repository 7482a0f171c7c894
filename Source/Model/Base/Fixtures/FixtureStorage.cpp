/*
 * Saves and loads the part that all kinds of fixture share, and picks the class that reads a
 * stored fixture. A table pairs each kind with its two readers: `ReadObject` finds the row by the
 * kind code in a stream, while `ReadElement` offers an element to the rows in turn until one
 * accepts it. The `ReadFixturePart` and `WriteFixturePart` pairs handle the shared fields. In the
 * stream their order is the format, so a change to one side needs the same change to the other.
 */
#include "Core/Log.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"

namespace Model::Base {

namespace {

// Files before this version get their accessories from `ReadSiblingAccessories`. The other
// versions below go to the `LoadSince` and `SaveSince` calls, where reader and writer must name
// the same one for a field, or all that follows it in the stream would be read from the wrong
// place.
constexpr FileVersion FirstWithNestedAccessories = 20009002;
constexpr FileVersion FirstWithFixtureCircuit = 2019000002;
constexpr FileVersion FirstWithExternalIdentifier = 2019000005;
constexpr FileVersion FirstWithFixturePurpose = 2019000006;
constexpr FileVersion FirstWithPlotSymbolScale = 240000009;

// Both writers pass this to the library part, so the two forms carry the same number.
constexpr std::uint32_t RecognizedFixtureScheme = 17;

struct FixtureReaders {
    FixtureKinds Kind;

    /// Starts after the three kind codes.
    std::unique_ptr<Fixture> (*FromStream)(ProjectDeserializationContext&, StreamReader&, Project*);

    /// Gives null for an element of another name.
    std::unique_ptr<Fixture> (*FromElement)(ProjectDeserializationContext&, const BlockTree&, Project*);
};

template <typename Class>
constexpr FixtureReaders FixtureReadersOf(FixtureKinds kind) {
    // Function pointers must match in their return type exactly, and a pointer to the class's own
    // reader wouldn't convert. The lambdas wrap the call and turn the result into a `Fixture`
    // pointer. They capture nothing, as only such lambdas become plain function pointers.
    return {kind,
            [](ProjectDeserializationContext& context, StreamReader& reader, Project* project) {
                return std::unique_ptr<Fixture>(Class::ReadStream(context, reader, project));
            },
            [](ProjectDeserializationContext& context, const BlockTree& element, Project* project) {
                return std::unique_ptr<Fixture>(Class::ReadBlockTree(context, element, project));
            }};
}

// A new kind of fixture needs a row here. Without one, `ReadObject` logs its code and skips it,
// and `ReadElement` returns null.
constexpr FixtureReaders ReadersByFixtureKind[] = {
    FixtureReadersOf<LightingFixture>(FixtureKinds::LightingFixture),
    FixtureReadersOf<LightingShape>(FixtureKinds::LightingShape),
    FixtureReadersOf<MotionFixture>(FixtureKinds::MotionFixture),
    FixtureReadersOf<WaterJetFixture>(FixtureKinds::WaterJet),
};

/// The oldest files keep a fixture's accessories in the two elements that follow its own.
void ReadSiblingAccessories(LightingFixture& host, ProjectDeserializationContext& context, const BlockTree& element) {
    constexpr std::size_t MaxAccessories = 2;
    // Without a parent there are no siblings to look through.
    if (!element.Parent())
        return;

    // The element is found by its address, since siblings may share its name. Dropping all before
    // it and then the element itself leaves the next two: among A, B, C and D, the element B gets
    // C and D.
    const auto precedes = [&](const BlockTree& sibling) { return &sibling != &element; };
    for (const BlockTree& sibling : element.Parent()->Children() | std::views::drop_while(precedes) |
                                        std::views::drop(1) | std::views::take(MaxAccessories)) {
        const BlockTree* child = sibling.FindChild("LightingFixture");
        auto accessory = child ? LightingFixture::ReadBlockTree(context, *child, host.GetProject()) : nullptr;
        // The type of the accessory decides where it goes, not its position. One of any other type
        // is dropped, as is a sibling without a lighting fixture inside.
        if (accessory && accessory->Type == LightingFixture::Types::FrontMount)
            host.SetFrontMount(std::move(accessory), WithoutUndo);
        else if (accessory && accessory->Type == LightingFixture::Types::Yoke)
            host.SetYoke(std::move(accessory), WithoutUndo);
    }
}

} // namespace

std::unique_ptr<Fixture> Fixture::ReadObject(ProjectDeserializationContext& context, StreamReader& reader,
                                             Project* project) {
    const auto kind = reader.Read<FixtureKinds>();
    // Tested before the search, so that a failed read isn't logged as an unknown kind.
    if (context.Failed(reader))
        return nullptr;
    const auto readers = std::ranges::find(ReadersByFixtureKind, kind, &FixtureReaders::Kind);
    if (readers == std::end(ReadersByFixtureKind)) {
        // Only the kind code has been consumed here and no error is set, so the stream still
        // stands at the start of the fixture's data.
        Log::Error("Skipped a fixture of unknown kind {0}", static_cast<unsigned>(kind));
        return nullptr;
    }
    return readers->FromStream(context, reader, project);
}

// The fixture's kind has to come last in the header, since `ReadObject` reads it directly before
// the fixture's own data.
void Fixture::WriteStreamHeader(StreamWriter& writer) const {
    Object::WriteStreamHeader(writer);
    writer.Write(m_fixtureKind);
}

std::unique_ptr<Fixture> Fixture::ReadElement(ProjectDeserializationContext& context, const BlockTree& element,
                                              Project* project) {
    for (const FixtureReaders& readers : ReadersByFixtureKind) {
        auto fixture = readers.FromElement(context, element, project);
        if (!fixture)
            continue;
        // The test of the kind also makes the cast below valid, as that row's reader gives a
        // `LightingFixture`. The accessories are read before the final test of the context, so an
        // error in them discards the fixture too.
        if (readers.Kind == FixtureKinds::LightingFixture && project && context.Version() < FirstWithNestedAccessories)
            ReadSiblingAccessories(static_cast<LightingFixture&>(*fixture), context, element);
        return UnlessFailed(std::move(fixture), context);
    }
    return nullptr;
}

// Returns whether the object part was repaired, not whether reading succeeded. Callers find
// failures in the context.
bool Fixture::ReadFixturePart(StreamingContext& context, StreamReader& reader) {
    const bool wasRepaired = ReadObjectPart(context, reader);
    ReadLibraryPart(reader);
    // `LibraryRevision` is filled by `ReadLibraryPart`, so this copy has to come after it.
    Revision.Store(static_cast<std::int32_t>(LibraryRevision));
    LoadAll(reader, Make, Name, Weight, Channel);
    Circuit.LoadSince(FirstWithFixtureCircuit, context, reader);
    Purpose.LoadSince(FirstWithFixturePurpose, context, reader);
    // A flag tells whether a plot symbol follows. If the symbol can't be read, `PlotSymbol` stays
    // as it was.
    if (reader.Read<bool>()) {
        if (auto symbol = Plots::PlotSymbol::ReadStream(context, reader))
            PlotSymbol.Store(std::move(symbol));
    }
    PlotSymbolScale.LoadSince(FirstWithPlotSymbolScale, context, reader);
    ConsoleIdentifier.Load(reader);
    ExternalIdentifier.LoadSince(FirstWithExternalIdentifier, context, reader);
    // A damaged count ends with the first failure. Controllers are added without undo, so that
    // loading leaves no steps for the user to take back.
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left) {
        if (auto controller = FixtureController::ReadStream(context, reader, *this))
            Controllers.AddWithoutUndo(std::move(controller));
    }
    return wasRepaired;
}

void Fixture::WriteFixturePart(StreamingContext& context, StreamWriter& writer, bool withPatch) const {
    WriteObjectPart(context, writer);
    WriteLibraryPart(writer, RecognizedFixtureScheme);
    SaveAll(writer, Make, Name, Weight, Channel);
    Circuit.SaveSince(FirstWithFixtureCircuit, context, writer);
    Purpose.SaveSince(FirstWithFixturePurpose, context, writer);
    // The flag is written even without a symbol, because the reader expects it in either case.
    writer.Write(static_cast<bool>(PlotSymbol.Get()));
    if (PlotSymbol.Get())
        PlotSymbol.Get()->WriteStream(context, writer);
    PlotSymbolScale.SaveSince(FirstWithPlotSymbolScale, context, writer);
    ConsoleIdentifier.Save(writer);
    ExternalIdentifier.SaveSince(FirstWithExternalIdentifier, context, writer);
    // The count must equal the number of controllers written after it, so none may be skipped in
    // the loop.
    writer.WriteCount(Controllers.GetCount());
    for (const FixtureController& controller : Controllers)
        controller.WriteStream(context, writer, withPatch);
}

bool Fixture::ReadFixturePart(StreamingContext& context, const BlockTree& element) {
    const bool wasRepaired = ReadObjectPart(context, element);
    ReadLibraryPart(context, element);
    Revision.Store(static_cast<std::int32_t>(LibraryRevision));
    Make.Load(context, element, "Make");
    Name.Load(context, element, "Name");
    Weight.Load(context, element, "Weight");
    Channel.Load(context, element, "Channel");
    ConsoleIdentifier.Load(context, element, "ConsoleIdentifier");
    // Every child is offered to the controller reader, which returns null for elements of another
    // name. The fixture's other children therefore need no filter here.
    for (const BlockTree& child : element.Children()) {
        if (auto controller = FixtureController::ReadBlockTree(context, child, *this))
            Controllers.AddWithoutUndo(std::move(controller));
    }
    return wasRepaired;
}

// Fields are found by name, so their order is free here. Circuit, purpose, plot symbol and
// external identifier are handled only by the stream form above.
void Fixture::WriteFixturePart(StreamingContext& context, BlockTree& element, bool withPatch) const {
    WriteObjectPart(context, element);
    WriteLibraryPart(context, element, RecognizedFixtureScheme);
    Make.Save(context, element, "Make");
    Name.Save(context, element, "Name");
    Weight.Save(context, element, "Weight");
    Channel.Save(context, element, "Channel");
    ConsoleIdentifier.Save(context, element, "ConsoleIdentifier");
    for (const FixtureController& controller : Controllers)
        controller.WriteBlockTree(context, element, withPatch);
}

} // namespace Model::Base
