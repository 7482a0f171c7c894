/*
 * Converts a lighting fixture to and from its keyed element, and accepts several superseded keys
 * on the way in. The Transfer functions name each group of shared keys once and run with either a
 * KeyReader or a KeyWriter, so both directions agree. ElementForm::Read creates the fixture, lets
 * Fill load it in a fixed order and recurses into mounted accessories; Write mirrors this. Errors
 * gather in the context, and Read tests it after filling. Later steps in Fill use what earlier
 * ones loaded, so they cannot be reordered freely.
 */
#include "Core/Log.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/Storage/AuxiliaryLightColors.h"
#include "Model/Base/Lighting/Storage/LegacyLightingFixture.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {

namespace {

// The keys that are both read and written are listed once, in the order of writing, and handed to one of these two.
// Both keep a flag in four bytes.

struct KeyReader {
    StreamingContext& Context;
    const BlockTree& Element;

    template <typename Value>
    void operator()(const char* key, Value& value) const {
        Element.Get(Context, key, value);
    }
    // For a bool this overload and the template match equally well, and the language then prefers
    // the one that is no template.
    void operator()(const char* key, bool& flag) const { Element.GetBool(Context, key, flag); }

    template <typename Value>
    void operator()(const char* key, DocumentProperty<Value>& property) const {
        // Reading starts from the present value, so a key that is absent leaves the property as it
        // was. Several fallbacks to superseded keys depend on this.
        Value value = property.Get();
        (*this)(key, value);
        property.Store(std::move(value));
    }
};

struct KeyWriter {
    StreamingContext& Context;
    BlockTree& Element;

    template <typename Value>
    void operator()(const char* key, const Value& value) const {
        Element.Put(Context, key, value);
    }
    // Chosen for bool only. Numbers and enumerations match the template exactly and need no
    // conversion, so they do not end up here.
    void operator()(const char* key, bool flag) const { Element.PutInt32(Context, key, flag); }

    template <typename Value>
    void operator()(const char* key, const DocumentProperty<Value>& property) const {
        (*this)(key, property.Get());
    }
};

// The fixture is a deduced type in these functions: const when it is written, and changeable when
// it is read. A key added here is therefore handled in both directions at once.
void TransferMechanicalKeys(auto& fixture, const auto& transfer) {
    transfer("PanRange", fixture.PanRange);
    transfer("TiltRange", fixture.TiltRange);
    transfer("PitchRange", fixture.PitchRange);
    transfer("PanTrim", fixture.PanTrim);
    transfer("TiltTrim", fixture.TiltTrim);
    transfer("PanInverse", fixture.PanInverse);
    transfer("TiltInverse", fixture.TiltInverse);
    transfer("PitchInverse", fixture.PitchInverse);
    transfer("PanMinTime", fixture.PanMinTime);
    transfer("TiltMinTime", fixture.TiltMinTime);
    transfer("PitchMinTime", fixture.PitchMinTime);
    transfer("MinStrobeFrequency", fixture.MinStrobeFrequency);
    transfer("MaxStrobeFrequency", fixture.MaxStrobeFrequency);
    transfer("MinStrobeDuration", fixture.MinStrobeDuration);
    transfer("MaxStrobeDuration", fixture.MaxStrobeDuration);
}

void TransferCapabilityKeys(auto& fixture, const auto& transfer) {
    transfer("HasFilterSlot", fixture.HasFilterSlot);
    transfer("HasGoboSlot", fixture.HasGoboSlot);
    transfer("FramingShutters", fixture.FramingShutters);
    transfer("IsManuallyFocusable", fixture.IsManuallyFocusable);
    transfer("AcceptsFrontMount", fixture.AcceptsFrontMount);
    transfer("AcceptsYoke", fixture.AcceptsYoke);
    transfer("PowerConnectorLocation", fixture.PowerConnectorLocation);
}

// ExternalAccessory is left out, because the value written for it depends on the file version
// while reading takes it as it stands.
void TransferControlKeys(auto& fixture, const auto& transfer) {
    transfer("Circuit", fixture.Circuit);
    transfer("InvertPan", fixture.InvertPan);
    transfer("LimitPanStart", fixture.LimitPanStart);
    transfer("LimitPanEnd", fixture.LimitPanEnd);
    transfer("InvertTilt", fixture.InvertTilt);
    transfer("LimitTiltStart", fixture.LimitTiltStart);
    transfer("LimitTiltEnd", fixture.LimitTiltEnd);
    transfer("InvertPitch", fixture.InvertPitch);
    transfer("InvertColorMix", fixture.InvertColorMix);
    transfer("SimulateFocus", fixture.SimulateFocus);
    transfer("InternalAccessory", fixture.InternalAccessory);
}

void TransferDisplayKeys(auto& fixture, const auto& transfer) {
    // The key without the suffix held an angle instead. ReadSettings converts it before these keys
    // are read.
    transfer("PlotSymbolSnap_v2", fixture.PlotSymbolSnap);
    transfer("PlotSymbolUse", fixture.PlotSymbolUse);
    transfer("PlotSymbolColorByFilter", fixture.PlotSymbolColorByFilter);
    transfer("PlotSymbolFocus", fixture.PlotSymbolFocus);
    transfer("PlotSymbolShowOptics", fixture.PlotSymbolShowOptics);
    transfer("PlotSymbolShowWattage", fixture.PlotSymbolShowWattage);
    transfer("ThrowsLightOverride", fixture.ThrowsLightOverride);
}

// Works on a set of instance values and not on the fixture, because the shutter depths may have to
// be rescaled between the two.
void TransferInstanceKeys(auto& values, const auto& transfer) {
    transfer("SlotFramesAngle", values.SlotFramesAngle);
    transfer("Zoom", values.Zoom);
    transfer("Iris", values.Iris);
    transfer("Focus", values.Focus);
    transfer("XScale", values.XScale);
    transfer("YScale", values.YScale);
    transfer("XKeystone", values.XKeystone);
    transfer("YKeystone", values.YKeystone);
    transfer("FramingShutterDepths", values.FramingShutterDepths);
    transfer("FramingShutterAngles", values.FramingShutterAngles);
    transfer("FramingShuttersAngle", values.FramingShuttersAngle);
}

/// An element measures how open barndoors are against the widest field, and the fixture against 180 degrees. This is
/// the first over the second, where it applies. A field of 0 gives no measure, and the depths are stored as they are.
std::optional<float> GetBarndoorScale(const LightingFixture& fixture) {
    const LightingFixtureOptics* optics = fixture.GetActiveOptics();
    if (!optics || fixture.ExternalAccessory.Get() != LightingFixture::AccessoryTypes::Barndoors)
        return std::nullopt;
    // A widest field of 90 degrees gives a scale of 0.5. Zero is left out because WriteSettings
    // divides by the scale.
    if (const float scale = optics->GetMaxFieldAngle() / 180; scale != 0)
        return scale;
    return std::nullopt;
}

} // namespace

/// The keyed element of a lighting fixture, with all that older programs wrote into it.
class LightingFixture::ElementForm {
public:
    /// `depth` counts the hosts around the fixture.
    static std::unique_ptr<LightingFixture> Read(ProjectDeserializationContext& context, const BlockTree& element,
                                                 Project* project, int depth) {
        // An element of another name gives null without an error, so it can be offered to other
        // readers.
        if (element.Name() != FixtureElementName)
            return nullptr;
        // Accessories are fixtures that may carry accessories, so reading recurses. This limit
        // bounds the recursion, whatever the element holds; a depth equal to the maximum is still
        // read.
        if (depth > MaximumAccessoryDepth) {
            Log::Error("Accessories nest deeper than {0} levels", MaximumAccessoryDepth);
            context.SetError();
            return nullptr;
        }

        // The type is needed to create the fixture, so it is read ahead of everything else.
        // OldFixed becomes Fixed here, and is written back as Fixed.
        const Types type = element.Find<Types>(context, "Type").value_or(Types::Unspecified);
        auto fixture = Create(project, type == Types::OldFixed ? Types::Fixed : type);
        ElementForm(*fixture, context, element).Fill(depth);
        // The steps of Fill do not stop at an error. It is tested once here, and a fixture that is
        // only partly loaded is destroyed.
        if (context.HasError())
            return nullptr;
        fixture->FinishLoading();
        return fixture;
    }

    static bool Write(const LightingFixture& fixture, ProjectSerializationContext& context, BlockTree& parent) {
        BlockTree& element = parent.AddChild(FixtureElementName);
        const KeyWriter put{context, element};
        fixture.WriteFixturePart(context, element);
        put("Type", fixture.Type);
        put("CellCount", fixture.CellCount);
        TransferMechanicalKeys(fixture, put);
        // Only the colours of the first light source go into this list. Without any source the key
        // is not written at all.
        if (!fixture.LightSources.IsEmpty())
            element.PutArray(context, "AuxiliaryLightColors", EncodeAuxiliaryLightColors(fixture));
        TransferCapabilityKeys(fixture, put);
        WriteChildren(fixture, context, element);
        WriteSettings(fixture, context, element);
        fixture.PlotBlock->WritePlotTransformations(context, element, PlotBlockPrefix);
        for (const Mount& mount : Mounts) {
            // The accessory's element stands inside one named after the mount, which is how
            // ReadAccessories finds it again.
            if (const LightingFixture* accessory = (fixture.*mount.Accessory).Get())
                Write(*accessory, context, element.AddChild(mount.Key));
        }
        return UnlessFailed(element, context) != nullptr;
    }

private:
    // Ties a key to the member that holds the accessory, so that reading and writing loop over the
    // same table.
    struct Mount {
        const char* Key;
        DocumentNodeProperty<LightingFixture> LightingFixture::*Accessory;
    };

    static constexpr const char* FixtureElementName = "LightingFixture";
    static constexpr const char* PlotBlockPrefix = "PlotBlock";
    static constexpr Mount Mounts[] = {{"FrontMount", &LightingFixture::FrontMount}, {"Yoke", &LightingFixture::Yoke}};

    static constexpr FileVersion FirstWithPlotRotations = 20003000;
    static constexpr FileVersion FirstWithOwnLabelPlacement = 20007003;
    // Compared with the fixture's library scheme revision and not, like the two above, with the
    // version of the file.
    static constexpr std::uint32_t FirstSchemeWithParts = 11;

    /// What a fixture's extra emitter was before it could be stored.
    static constexpr Color WarmWhite = Color::FromArgb(0xFFFAD994);

    ElementForm(LightingFixture& fixture, ProjectDeserializationContext& context, const BlockTree& element)
        : m_fixture(fixture), m_context(context), m_element(element), m_get{context, element} {}

    // Without a project this is false for any version, so such a fixture gets none of the
    // corrections that depend on it.
    bool IsProjectOlderThan(FileVersion version) const {
        return m_fixture.GetProject() && m_context.Version() < version;
    }

    void Fill(int depth) {
        // Installs the default slot frames first. ReadChildren replaces them if the element brings
        // its own.
        m_fixture.InstallSlotFrames();
        m_fixture.ReadFixturePart(m_context, m_element);
        // Follows the fixture part, so that it acts on the plot transformations as loaded.
        if (IsProjectOlderThan(FirstWithPlotRotations))
            ClearPlotRotations();
        ReadDescription();
        ReadChildren();
        // Can be decided only after the children are read: parts found there are kept, and none
        // are made up. The description must be in place too, since the joints take their ranges
        // and the bodies their connector from it.
        if (m_fixture.LibrarySchemeRevision < FirstSchemeWithParts && m_fixture.Parts.IsEmpty())
            LegacyLightingFixture::AddParts(m_fixture, m_context, m_element);
        ReadSettings();
        m_fixture.PlotBlock->ReadPlotTransformations(m_context, m_element, PlotBlockPrefix);
        ReadAccessories(depth + 1);
        // Comes after the plot transformations are read, as it discards what they brought for
        // these three views.
        if (IsProjectOlderThan(FirstWithOwnLabelPlacement)) {
            for (const auto view : {TransformViews::PlotTop, TransformViews::PlotSection, TransformViews::PlotFront})
                m_fixture.PlotBlock->ResetPlotTransformation(view, WithoutUndo);
        }
    }

    // Only the rotation goes; the rest of each matrix stays. It corrects loaded data, so it leaves
    // no undo step.
    void ClearPlotRotations() {
        for (auto* adjustment : {&m_fixture.PlotTopTransformation, &m_fixture.PlotFrontTransformation,
                                 &m_fixture.PlotSectionTransformation}) {
            Matrix4f matrix = adjustment->Get();
            matrix.ClearRotation();
            adjustment->Set(matrix, WithoutUndo);
        }
    }

    void ReadDescription() {
        // Without a stored count, the cells come from the rows and columns: 4 rows of 6 give 24.
        // ReadCellGrid has already refused grids beyond the limit, so the product cannot overflow.
        if (!m_element.Get(m_context, "CellCount", m_fixture.CellCount)) {
            const auto grid = LegacyLightingFixture::ReadCellGrid(m_context, m_element);
            m_fixture.CellCount = grid.Rows * grid.Columns;
        } else if (m_fixture.CellCount > MaximumIndex) {
            Log::Error("A fixture has {0} cells, more than a command can address", m_fixture.CellCount);
            m_context.SetError();
        }
        TransferMechanicalKeys(m_fixture, m_get);
        // The flag colours stand outside the shared lists because Write puts no such keys.
        m_get("CyanFlagColor", m_fixture.CyanFlagColor);
        m_get("MagentaFlagColor", m_fixture.MagentaFlagColor);
        m_get("YellowFlagColor", m_fixture.YellowFlagColor);
        m_get("WarmFlagColor", m_fixture.WarmFlagColor);
        m_get("ColdFlagColor", m_fixture.ColdFlagColor);
        // The superseded key counts only where the present one is missing. Its value then survives
        // the call below, which finds nothing to replace it with.
        if (!m_element.FindChild("FramingShutters"))
            m_get("HasFramingShutters", m_fixture.FramingShutters);
        TransferCapabilityKeys(m_fixture, m_get);
    }

    void ReadChildren() {
        // The single default colour stands in if the element has no list. The colours go both to
        // the source made for loose optics and to the reader of stored sources.
        std::vector<Color> storedColors{WarmWhite};
        m_element.GetArray("AuxiliaryLightColors", storedColors);
        const auto colors = DecodeAuxiliaryLightColors(storedColors);
        const std::int32_t hostPart = LegacyLightingFixture::GetDefaultHostPartIndex(m_fixture);
        const auto connector = m_fixture.PowerConnectorLocation;
        Project* project = m_fixture.GetProject();

        // Each child is offered to the readers in turn, and the first that returns an object
        // claims it. A child that none of them claims is passed over. The order of the children
        // counts, as it becomes the order of parts, sources and wheels.
        for (const BlockTree& child : m_element.Children()) {
            if (auto optics = LightingFixtureOptics::ReadBlockTree(m_context, child, project))
                AddLooseOptics(std::move(optics), colors);
            else if (auto part = LightingFixturePart::ReadBlockTree(m_context, child, project, connector))
                m_fixture.Parts.AddWithoutUndo(std::move(part));
            else if (auto source =
                         LightingFixtureLightSource::ReadBlockTree(m_context, child, project, hostPart, colors))
                m_fixture.LightSources.AddWithoutUndo(std::move(source));
            else if (auto wheel = LightingFixtureWheel::ReadBlockTree(m_context, child, project))
                m_fixture.Wheels.AddWithoutUndo(std::move(wheel));
            else if (auto frames = FrameList::ReadBlockTree(m_context, child, project, true))
                m_fixture.InstallSlotFrames(std::move(frames));
        }
    }

    static void WriteChildren(const LightingFixture& fixture, ProjectSerializationContext& context,
                              BlockTree& element) {
        for (const LightingFixturePart& part : fixture.Parts)
            part.WriteBlockTree(context, element);
        for (const LightingFixtureLightSource& source : fixture.LightSources)
            source.WriteBlockTree(context, element);
        for (const LightingFixtureWheel& wheel : fixture.Wheels)
            wheel.WriteBlockTree(context, element);
        if (fixture.SlotFrames)
            fixture.SlotFrames->WriteBlockTree(context, element);
    }

    /// Optics that stand in the fixture's own element date from when it had just one light source.
    void AddLooseOptics(std::unique_ptr<LightingFixtureOptics> optics,
                        const std::vector<Core::Types::XyyColor>& colors) {
        // Only the first loose optics find no source and create one from the fixture's own keys.
        // Those that follow join the same source, so the element at 0 exists below.
        if (m_fixture.LightSources.IsEmpty())
            LegacyLightingFixture::AddLightSource(m_fixture, m_context, m_element, colors);
        LightingFixtureLightSource& source = *m_fixture.LightSources.GetAt(0);
        source.Optics.AddWithoutUndo(std::move(optics));
        // The first optics added become the active ones. An ActiveOptics key, which ReadSettings
        // reads later, can still choose others.
        if (source.ActiveOptics.Get() == LightingFixtureLightSource::NoOptics)
            source.ActiveOptics.Store(0);
    }

    // The accessory and the active optics must be loaded before the instance values, because
    // GetBarndoorScale depends on both.
    void ReadSettings() {
        TransferControlKeys(m_fixture, m_get);
        m_get("ExternalAccessory", m_fixture.ExternalAccessory);
        ReadPlotSymbol();
        // An angle of 40 becomes Degrees45. It is stored before TransferDisplayKeys runs, which
        // leaves it alone because the newer key is absent.
        if (!m_element.FindChild("PlotSymbolSnap_v2")) {
            if (const auto angle = m_element.Find<float>(m_context, "PlotSymbolSnap"))
                m_fixture.PlotSymbolSnap.Store(LegacyLightingFixture::ToPlotSymbolSnap(*angle));
        }
        TransferDisplayKeys(m_fixture, m_get);
        // The stream is replaced only if the key exists; otherwise the fixture keeps the one it
        // has.
        if (const auto name = m_element.Find<String>(m_context, "VideoStream"))
            m_fixture.VideoStream.Store({.StreamName = *name});
        m_fixture.DisplayTestCard.Load(m_context, m_element, "DisplayTestCard");
        // The element keeps one such number, which belongs to the first source. A fixture without
        // sources has nothing to select.
        if (LightingFixtureLightSource* source = m_fixture.LightSources.GetAt(0)) {
            m_get("ActiveOptics", source->ActiveOptics);
            source->UpdateOpticsNameFlags();
        }

        // Starts from the defaults of the type and not from the fixture, so an instance key that
        // is missing resets its value.
        InstanceValues values;
        TransferInstanceKeys(values, m_get);
        if (const auto scale = GetBarndoorScale(m_fixture)) {
            // Scales how far each barndoor is from a depth of 1. With a widest field of 90 degrees
            // the scale is 0.5, and a stored 0.2 becomes 1 - 0.8 * 0.5 = 0.6; a depth of 1 stays
            // 1.
            for (float& depth : values.FramingShutterDepths)
                depth = 1 - (1 - depth) * *scale;
        }
        m_fixture.SetInstanceValues(values);
    }

    static void WriteSettings(const LightingFixture& fixture, StreamingContext& context, BlockTree& element) {
        const KeyWriter put{context, element};
        TransferControlKeys(fixture, put);
        // The file version decides which accessory value is written, so this key is not in the
        // shared list.
        put("ExternalAccessory", fixture.GetStoredExternalAccessory(context.Version()));
        if (const auto& symbol = fixture.PlotSymbol.Get())
            symbol->WriteBlockTree(context, element, "PlotSymbol_v4");
        TransferDisplayKeys(fixture, put);
        put("VideoStream", fixture.VideoStream.Get().StreamName);
        fixture.DisplayTestCard.Save(context, element, "DisplayTestCard");

        // The values are a copy, so the rescaling below does not touch the fixture.
        InstanceValues values = fixture.GetInstanceValues();
        if (const auto scale = GetBarndoorScale(fixture)) {
            // Reverses the step in ReadSettings: with a scale of 0.5, a depth of 0.6 is written as
            // 1 - 0.4 / 0.5 = 0.2. The two formulas must change together.
            for (float& depth : values.FramingShutterDepths)
                depth = 1 - (1 - depth) / *scale;
        }
        TransferInstanceKeys(values, put);
    }

    // Tries the newest form first. In the v3 form the symbol stands one level deeper, inside a
    // wrapper.
    void ReadPlotSymbol() {
        const BlockTree* wrapper = m_element.FindChild("PlotSymbol_v3");
        const BlockTree* const candidates[] = {m_element.FindChild("PlotSymbol_v4"),
                                               wrapper ? wrapper->FindChild("PlotSymbol") : nullptr,
                                               m_element.FindChild("PlotSymbol_v2")};
        for (const BlockTree* stored : candidates) {
            if (!stored)
                continue;
            // The forms differ in the name of their element, so the name found is handed to the
            // reader as the one to expect.
            m_fixture.PlotSymbol.Store(Plots::PlotSymbol::ReadBlockTree(m_context, *stored, stored->Name()));
            if (!m_fixture.PlotSymbol.Get())
                m_context.SetError();
            // The first form present decides. If it cannot be read that is an error, and no other
            // form is tried in its place.
            return;
        }
    }

    void ReadAccessories(int depth) {
        for (const Mount& mount : Mounts) {
            const BlockTree* holder = m_element.FindChild(mount.Key);
            const BlockTree* stored = holder ? holder->FindChild(FixtureElementName) : nullptr;
            // A missing mount leaves the accessory unset. One that fails to load leaves its error
            // in the shared context, so the fixture that carries it is given up as well.
            if (auto accessory = stored ? Read(m_context, *stored, m_fixture.GetProject(), depth) : nullptr)
                m_fixture.SetAccessory(m_fixture.*mount.Accessory, std::move(accessory), WithoutUndo);
        }
    }

    LightingFixture& m_fixture;
    ProjectDeserializationContext& m_context;
    const BlockTree& m_element;
    const KeyReader m_get;
};

std::unique_ptr<LightingFixture> LightingFixture::ReadBlockTree(ProjectDeserializationContext& context,
                                                                const BlockTree& element, Project* project) {
    return ElementForm::Read(context, element, project, 0);
}

bool LightingFixture::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    return ElementForm::Write(*this, context, parent);
}

} // namespace Model::Base
