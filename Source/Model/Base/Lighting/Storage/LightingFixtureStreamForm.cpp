/*
 * Saves a lighting fixture as one binary record and rebuilds it from that record, in sections that
 * must come in the same order on both sides. Fields are stored without names, so reader and writer
 * stay in step by making matching calls under matching version tests. The section readers report
 * trouble through the shared context and run on; Read checks it at the end and returns either a
 * complete fixture or null. Fixtures on the two mounts are nested records, which makes both
 * directions recursive.
 */
#include "Core/Log.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/Storage/AuxiliaryLightColors.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {

/// The record of a lighting fixture in a stream, a stretch at a time. Each reader stands beside its writer.
class LightingFixture::StreamForm {
public:
    /// `depth` counts the hosts around the fixture.
    static std::unique_ptr<LightingFixture> Read(ProjectDeserializationContext& context, StreamReader& reader,
                                                 Project* project, int depth) {
        // The record's header must already be consumed: Write puts it ahead of the type, but
        // reading starts at the type. ReadAccessory consumes it for a nested fixture, and the
        // caller of ReadStream has to do so for the outermost one.
        auto fixture = Create(project, reader.Read<Types>());
        fixture->ReadFixturePart(context, reader);
        // Must precede the children, whose readers need two of its results: the old auxiliary
        // colours and the power connector location.
        const auto auxiliaryColors = ReadDescription(*fixture, context, reader);
        ReadChildren(*fixture, context, reader, auxiliaryColors);
        ReadSettings(*fixture, context, reader);
        fixture->SetInstanceValues(ReadInstanceValues(context, reader));
        fixture->PlotBlock->ReadPlotTransformationsStream(reader);
        for (auto* mount : {&fixture->FrontMount, &fixture->Yoke}) {
            // The outermost fixture has depth 0, its yoke 1 and a front mount on that yoke 2. An
            // accessory at MaximumAccessoryDepth is still read and one deeper is refused, which
            // bounds the recursion on corrupt data.
            if (auto accessory = ReadAccessory(context, reader, project, depth + 1))
                fixture->SetAccessory(*mount, std::move(accessory), WithoutUndo);
        }
        // One test covers the sections above, which carry on after an error with values that may
        // be meaningless. A failed accessory fails its host too, because they share the context.
        if (context.Failed(reader))
            return nullptr;
        fixture->FinishLoading();
        return fixture;
    }

    static void Write(const LightingFixture& fixture, ProjectSerializationContext& context, StreamWriter& writer) {
        fixture.WriteStreamHeader(writer);
        writer.Write(fixture.Type);
        fixture.WriteFixturePart(context, writer);
        WriteDescription(fixture, context, writer);
        WriteChildren(fixture, context, writer);
        WriteSettings(fixture, context, writer);
        WriteInstanceValues(fixture.GetInstanceValues(), context, writer);
        fixture.PlotBlock->WriteStream(context, writer);
        for (const LightingFixture* accessory : {fixture.FrontMount.Get(), fixture.Yoke.Get()}) {
            // An empty mount gets its flag as well, so a fixture without accessories ends in two
            // false flags.
            writer.Write(accessory != nullptr);
            if (accessory)
                Write(*accessory, context, writer);
        }
    }

private:
    using XyyColors = std::vector<Core::Types::XyyColor>;

    // Versions compare as plain integers. A stream of version 230000015 has the flag colours,
    // since the test is >=, but no filament angle, which needs 230000021.
    static constexpr FileVersion FirstWithSpillLighting = 220000008;
    static constexpr FileVersion FirstWithFlagColors = 230000015;
    static constexpr FileVersion FirstWithFilamentAngle = 230000021;
    static constexpr FileVersion FirstWithLabelText = 240000002;
    static constexpr FileVersion FirstWithMediaSegment = 240000004;
    // Works the other way round: streams below this version keep the circuit among the settings,
    // and from it on that section skips it. 2019000002 is larger than 240000004, so such a stream
    // also passes the earlier limits.
    static constexpr FileVersion FirstWithCircuitInFixturePart = 2019000002;
    static constexpr FileVersion FirstWithIntensityScale = 2019001002;

    // Array order is stream order for reading and writing alike. Swapping two entries would still
    // compile and load, but would exchange those colours in existing streams.
    static constexpr std::array FlagColors{&LightingFixture::CyanFlagColor, &LightingFixture::MagentaFlagColor,
                                           &LightingFixture::YellowFlagColor, &LightingFixture::WarmFlagColor,
                                           &LightingFixture::ColdFlagColor};

    /// Returns the auxiliary colours that an old stream has for the light sources.
    static XyyColors ReadDescription(LightingFixture& fixture, StreamingContext& context, StreamReader& reader) {
        // Read for every version, in the order of WriteDescription. A field added here without a
        // version test would shift all that follows it in older streams.
        reader.ReadFields(fixture.CellCount, fixture.PanRange, fixture.TiltRange, fixture.PitchRange, fixture.PanTrim,
                          fixture.TiltTrim, fixture.PanInverse, fixture.TiltInverse, fixture.PitchInverse,
                          fixture.PanMinTime, fixture.TiltMinTime, fixture.PitchMinTime, fixture.MinStrobeFrequency,
                          fixture.MaxStrobeFrequency, fixture.MinStrobeDuration, fixture.MaxStrobeDuration);
        // A count equal to MaximumIndex still passes. The error does not stop this function; it
        // makes ReadList add no nodes and Read return null.
        if (fixture.CellCount > MaximumIndex) {
            Log::Error("A fixture has {0} cells, more than a command can address", fixture.CellCount);
            context.SetError();
        }
        XyyColors auxiliaryColors;
        // Older streams keep these colours with the fixture, so they are carried along until
        // ReadChildren can pass them to the light sources. From FirstWithColors on, the result
        // stays empty.
        if (context.Version() < LightingFixtureLightSource::FirstWithColors)
            auxiliaryColors = DecodeAuxiliaryLightColors(reader.ReadBlock<Color>());
        if (context.Version() >= FirstWithFlagColors) {
            for (const auto color : FlagColors)
                (fixture.*color).ReadStream(reader);
        }
        reader.ReadFields(fixture.HasFilterSlot, fixture.HasGoboSlot, fixture.FramingShutters,
                          fixture.IsManuallyFocusable, fixture.AcceptsFrontMount, fixture.AcceptsYoke,
                          fixture.PowerConnectorLocation);
        return auxiliaryColors;
    }

    static void WriteDescription(const LightingFixture& fixture, const StreamingContext& context,
                                 StreamWriter& writer) {
        writer.WriteFields(fixture.CellCount, fixture.PanRange, fixture.TiltRange, fixture.PitchRange, fixture.PanTrim,
                           fixture.TiltTrim, fixture.PanInverse, fixture.TiltInverse, fixture.PitchInverse,
                           fixture.PanMinTime, fixture.TiltMinTime, fixture.PitchMinTime, fixture.MinStrobeFrequency,
                           fixture.MaxStrobeFrequency, fixture.MinStrobeDuration, fixture.MaxStrobeDuration);
        // An old target version gets the colours gathered from the fixture, in the block that
        // ReadDescription decodes.
        if (context.Version() < LightingFixtureLightSource::FirstWithColors)
            writer.WriteBlock(EncodeAuxiliaryLightColors(fixture));
        if (context.Version() >= FirstWithFlagColors) {
            for (const auto color : FlagColors)
                (fixture.*color).WriteStream(writer);
        }
        writer.WriteFields(fixture.HasFilterSlot, fixture.HasGoboSlot, fixture.FramingShutters,
                           fixture.IsManuallyFocusable, fixture.AcceptsFrontMount, fixture.AcceptsYoke,
                           fixture.PowerConnectorLocation);
    }

    /// `arguments` go to the class's reader, after the project.
    template <typename Node, typename... Arguments>
    static void ReadList(DocumentNodeList<Node>& list, ProjectDeserializationContext& context, StreamReader& reader,
                         Project* project, const Arguments&... arguments) {
        // Stops at the first failure, so a corrupt count does not keep the loop going. A node that
        // comes back null without a failure is left out: a count of 3 with one such node gives a
        // list of 2.
        for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left) {
            if (auto node = Node::ReadStream(context, reader, project, arguments...))
                list.AddWithoutUndo(std::move(node));
        }
    }

    template <typename Node>
    static void WriteList(const DocumentNodeList<Node>& list, ProjectSerializationContext& context,
                          StreamWriter& writer) {
        // The count has to lead, as ReadList knows the end of the list by nothing else.
        writer.WriteCount(list.GetCount());
        for (const Node& node : list)
            node.WriteStream(context, writer);
    }

    static void ReadChildren(LightingFixture& fixture, ProjectDeserializationContext& context, StreamReader& reader,
                             const XyyColors& auxiliaryColors) {
        Project* project = fixture.GetProject();
        ReadList(fixture.Parts, context, reader, project, fixture.PowerConnectorLocation);
        ReadList(fixture.LightSources, context, reader, project, auxiliaryColors);
        ReadList(fixture.Wheels, context, reader, project);
        fixture.InstallSlotFrames(FrameList::ReadStream(context, reader, project, true));
    }

    static void WriteChildren(const LightingFixture& fixture, ProjectSerializationContext& context,
                              StreamWriter& writer) {
        WriteList(fixture.Parts, context, writer);
        WriteList(fixture.LightSources, context, writer);
        WriteList(fixture.Wheels, context, writer);
        // ReadChildren reads a frame list without asking whether there is one. A fixture without
        // slot frames therefore writes a fresh list; leaving it out would make the reader take the
        // settings for frames.
        if (fixture.SlotFrames)
            fixture.SlotFrames->WriteStream(context, writer);
        else
            FrameList(nullptr, true).WriteStream(context, writer);
    }

    static void ReadSettings(LightingFixture& fixture, const StreamingContext& context, StreamReader& reader) {
        if (context.Version() < FirstWithCircuitInFixturePart)
            fixture.Circuit.Load(reader);
        fixture.LabelText.LoadSince(FirstWithLabelText, context, reader);
        LoadAll(reader, fixture.InvertPan, fixture.LimitPanStart, fixture.LimitPanEnd, fixture.InvertTilt,
                fixture.LimitTiltStart, fixture.LimitTiltEnd, fixture.InvertPitch);
        // These three sit in the middle of the section, so moving them would break streams that
        // already have them.
        if (context.Version() >= FirstWithIntensityScale)
            LoadAll(reader, fixture.IntensityScale, fixture.InvertZoom, fixture.InvertIris);
        LoadAll(reader, fixture.InvertColorMix, fixture.SimulateFocus, fixture.InternalAccessory);
        fixture.ExternalAccessory.Load(reader);
        LoadAll(reader, fixture.PlotSymbolSnap, fixture.PlotSymbolUse, fixture.PlotSymbolColorByFilter,
                fixture.PlotSymbolFocus, fixture.PlotSymbolShowOptics, fixture.PlotSymbolShowWattage,
                fixture.ThrowsLightOverride);
        fixture.SpillLighting.LoadSince(FirstWithSpillLighting, context, reader);
        // The stream holds just the name. Any other member of the stored value starts at its
        // default.
        fixture.VideoStream.Store({.StreamName = reader.ReadString()});
        fixture.DisplayTestCard.Load(reader);
    }

    static void WriteSettings(const LightingFixture& fixture, const StreamingContext& context, StreamWriter& writer) {
        if (context.Version() < FirstWithCircuitInFixturePart)
            fixture.Circuit.Save(writer);
        fixture.LabelText.SaveSince(FirstWithLabelText, context, writer);
        SaveAll(writer, fixture.InvertPan, fixture.LimitPanStart, fixture.LimitPanEnd, fixture.InvertTilt,
                fixture.LimitTiltStart, fixture.LimitTiltEnd, fixture.InvertPitch);
        if (context.Version() >= FirstWithIntensityScale)
            SaveAll(writer, fixture.IntensityScale, fixture.InvertZoom, fixture.InvertIris);
        SaveAll(writer, fixture.InvertColorMix, fixture.SimulateFocus, fixture.InternalAccessory);
        // Not saved directly like its neighbours: the value written depends on the target version,
        // while ReadSettings loads it without a version test.
        writer.Write(fixture.GetStoredExternalAccessory(context.Version()));
        SaveAll(writer, fixture.PlotSymbolSnap, fixture.PlotSymbolUse, fixture.PlotSymbolColorByFilter,
                fixture.PlotSymbolFocus, fixture.PlotSymbolShowOptics, fixture.PlotSymbolShowWattage,
                fixture.ThrowsLightOverride);
        fixture.SpillLighting.SaveSince(FirstWithSpillLighting, context, writer);
        writer.Write(fixture.VideoStream.Get().StreamName);
        fixture.DisplayTestCard.Save(writer);
    }

    static InstanceValues ReadInstanceValues(const StreamingContext& context, StreamReader& reader) {
        // Collected apart from the fixture, so that Read can hand the values over in one call.
        // Those too new for the stream stay as a new InstanceValues has them.
        InstanceValues values;
        reader.Read(values.SlotFramesAngle);
        if (context.Version() >= FirstWithFilamentAngle)
            reader.Read(values.FilamentAngle);
        reader.ReadFields(values.Zoom, values.Iris, values.Focus);
        // A stream of version 240000002 has a filament angle but no segments, as it is below
        // 240000004.
        if (context.Version() >= FirstWithMediaSegment)
            reader.ReadFields(values.XSegment, values.YSegment);
        reader.ReadFields(values.XScale, values.YScale, values.XKeystone, values.YKeystone, values.FramingShutterDepths,
                          values.FramingShutterAngles, values.FramingShuttersAngle);
        return values;
    }

    static void WriteInstanceValues(const InstanceValues& values, const StreamingContext& context,
                                    StreamWriter& writer) {
        writer.Write(values.SlotFramesAngle);
        if (context.Version() >= FirstWithFilamentAngle)
            writer.Write(values.FilamentAngle);
        writer.WriteFields(values.Zoom, values.Iris, values.Focus);
        if (context.Version() >= FirstWithMediaSegment)
            writer.WriteFields(values.XSegment, values.YSegment);
        writer.WriteFields(values.XScale, values.YScale, values.XKeystone, values.YKeystone,
                           values.FramingShutterDepths, values.FramingShutterAngles, values.FramingShuttersAngle);
    }

    /// A flag, and then a whole record with its header.
    static std::unique_ptr<LightingFixture> ReadAccessory(ProjectDeserializationContext& context, StreamReader& reader,
                                                          Project* project, int depth) {
        // After a failure the flag means nothing, hence the second test. It also ends the yoke's
        // turn at once when the front mount has failed.
        if (!reader.Read<bool>() || context.Failed(reader))
            return nullptr;
        // The header is read in three steps, and the first mismatch leaves the rest unread. The
        // stream is then out of step, but the error set below ends the load anyway.
        if (reader.Read<SelectableKinds>() != SelectableKinds::Object ||
            reader.Read<ObjectKinds>() != ObjectKinds::Fixture ||
            reader.Read<FixtureKinds>() != FixtureKinds::LightingFixture)
            Log::Error("A fixture's accessory is no lighting fixture");
        else if (depth > MaximumAccessoryDepth)
            Log::Error("Accessories nest deeper than {0} levels", MaximumAccessoryDepth);
        else
            return Read(context, reader, project, depth);
        // Both refusals land here. Null alone would look like an empty mount, so the error is what
        // makes the host fail.
        context.SetError();
        return nullptr;
    }
};

std::unique_ptr<LightingFixture> LightingFixture::ReadStream(ProjectDeserializationContext& context,
                                                             StreamReader& reader, Project* project) {
    return StreamForm::Read(context, reader, project, 0);
}

void LightingFixture::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    StreamForm::Write(*this, context, writer);
}

} // namespace Model::Base
