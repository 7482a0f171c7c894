/*
 * Assembles a LightingFixture step by step and hands it over in Finish. The constructor identifies
 * the fixture first, because the identifiers of its optics, wheels and modes derive from its own.
 * Parts read the axes and the connector location from the fixture as they are added, a light
 * source attaches to the part added last, and optics go to the first light source, so the calls
 * have to run in that order. Modes wait in m_modes until Finish passes them on together.
 */
#include "Tools/Fixtures/FixtureBuilder.h"

#include "Model/Base/Fixtures/FrameList.h"
#include "Tools/Fixtures/Symbols.h"

namespace Tools::Fixtures {

using namespace Model::Base;
using namespace Vocabulary;

namespace {

// The parts of a yoke, and how far its tilt axis lies from the ends of the arms.
constexpr float BaseLength = 0.12f;
constexpr float ArmThickness = 0.045f;
constexpr float ArmDepth = 0.14f;
// Puts the tilt axis in the middle of the arm's depth, 0.07 m from its end.
constexpr float PivotInset = ArmDepth / 2;

} // namespace

// CreateBulb calls this too, without a builder. Run it before deriving any identifier from
// LibraryIdentifier.
void Identify(Fixture& fixture, Library::SuppliedFixtures item, Library::SuppliedSymbols symbol, float kilograms) {
    constexpr std::uint32_t CurrentScheme = 17;
    const Library::EntryDescription entry = Library::Describe(item);
    fixture.LibraryIdentifier = entry.LibraryIdentifier;
    fixture.LibraryRevision = entry.Revision;
    fixture.LibrarySchemeRevision = fixture.LibrarySchemeRevisionRecognizedAtSave = CurrentScheme;
    fixture.Revision.Store(static_cast<std::int32_t>(entry.Revision));
    fixture.Make.Store(entry.Make);
    fixture.Name.Store(entry.Name);
    fixture.Weight.Store(kilograms);
    fixture.PlotSymbol.Store(GetPlotSymbol(symbol));
}

FixtureBuilder::FixtureBuilder(Project* project, Library::SuppliedFixtures item, LightingFixture::Types type,
                               Library::SuppliedSymbols symbol, float kilograms)
    : m_project(project), m_fixture(LightingFixture::Create(project, type)) {
    Identify(*m_fixture, item, symbol, kilograms);
    m_fixture->InstallSlotFrames();
    // The default is 1 to 20 Hz with a fixed pulse of 0.02 s. A fixture with other limits calls
    // SetStrobe again.
    SetStrobe(1, 20, 0.02f, 0.02f);
}

// Hashes the fixture's identifier with a running count, so the order of the calls matters. The
// moving spot's optics take 0, its four wheels 1 to 4 and its mode 5; a wheel inserted among them
// would change every identifier after it.
Uuid FixtureBuilder::CreateIdentifier() {
    return Uuid::CreateNameBased(m_fixture->LibraryIdentifier, m_identifierCount++);
}

void FixtureBuilder::SetAxes(const Axis& pan, const Axis& tilt) {
    m_fixture->PanRange = pan.Range;
    m_fixture->PanMinTime = pan.MinTime;
    m_fixture->TiltRange = tilt.Range;
    m_fixture->TiltMinTime = tilt.MinTime;
}

void FixtureBuilder::SetStrobe(float minHertz, float maxHertz, float minSeconds, float maxSeconds) {
    m_fixture->MinStrobeFrequency = minHertz;
    m_fixture->MaxStrobeFrequency = maxHertz;
    m_fixture->MinStrobeDuration = minSeconds;
    m_fixture->MaxStrobeDuration = maxSeconds;
}

// The connector location is read here, so it must be set on the fixture before the part is added.
void FixtureBuilder::AddPart(const Shape& shape, const LightingFixturePart::Joint& joint) {
    auto body =
        LightingFixtureBody::Create(m_project, nullptr, joint.HostAxisOrigin, m_fixture->PowerConnectorLocation, shape);
    m_fixture->Parts.AddWithoutUndo(std::make_unique<LightingFixturePart>(m_project, std::move(body), joint));
}

void FixtureBuilder::AddBody(const Shape& shape) {
    AddPart(shape, {});
}

// The yoke's joint copies the pan range and time at this moment, so a later SetAxes would not
// reach it. The yoke pans about the vertical, at the lower end of the base.
void FixtureBuilder::AddBaseAndYoke(float gap, float reach) {
    using enum LightingFixtureBody::BodyModels;
    m_fixture->PowerConnectorLocation = LightingFixtureBody::PowerConnectorLocations::NegativeZ;
    // The base is sized from the gap: with 0.33 m between the arms it is 0.39 m wide and 0.29 m
    // high.
    AddBody({.BodyModel = Base, .BodyWidth = gap + 0.06f, .BodyHeight = gap - 0.04f, .BodyLength = BaseLength});
    AddPart({.BodyModel = Yoke,
             .BodyWidth = ArmThickness,
             .BodyHeight = ArmDepth,
             .BodyLength = reach,
             .BodyApertureWidth = gap},
            {0,
             LightingFixturePart::HostAxes::Pan,
             1,
             {0, -BaseLength, 0},
             {0, -1, 0},
             m_fixture->PanRange,
             m_fixture->PanMinTime});
}

void FixtureBuilder::AddMovingHead(const Shape& head, float reach) {
    constexpr float Clearance = 0.01f;
    // The arms stand 0.01 m further apart than the head is wide, so that it can tilt between them.
    AddBaseAndYoke(head.BodyWidth + Clearance, reach);
    // Measured down from the top of the base. A reach of 0.42 puts the pivot at -(0.12 + 0.42 -
    // 0.07) = -0.47.
    const Vector3f pivot(0, -(BaseLength + reach - PivotInset), 0);
    AddPart(
        head,
        {1, LightingFixturePart::HostAxes::Tilt, 1, pivot, {1, 0, 0}, m_fixture->TiltRange, m_fixture->TiltMinTime});
}

LightingFixtureLightSource& FixtureBuilder::AddLightSource(ApertureTypes type,
                                                           std::vector<LightSource::Aperture> apertures, float kelvin) {
    // Needs at least one part. After AddMovingHead this is 2, the head, since the base is 0 and
    // the yoke 1.
    const auto lastPart = static_cast<std::int32_t>(m_fixture->Parts.GetCount()) - 1;
    return m_fixture->LightSources.AddWithoutUndo(LightSource::Create(
        m_project, type, std::move(apertures), LightSource::Kinds::Light, lastPart,
        Core::Types::XyyColor::FromColorTemperature(kelvin), {}, LightSource::LampTechnologies::Other));
}

// Needs a light source already in place. Each field angle is stored for both directions, which
// makes the field as wide as it is high.
void FixtureBuilder::AddOptics(const String& name, float watts, const Field& narrow, const Field& wide) {
    LightSource& source = *m_fixture->LightSources.GetAt(0);
    auto& optics = source.Optics.AddWithoutUndo(std::make_unique<LightingFixtureOptics>(m_project));
    optics.LibraryIdentifier = CreateIdentifier();
    optics.Name = name;
    optics.Rating = watts;
    optics.MinFieldHorizontalAngle = optics.MinFieldVerticalAngle = narrow.Angle;
    optics.MinFieldLumen = narrow.Lumen;
    optics.MaxFieldHorizontalAngle = optics.MaxFieldVerticalAngle = wide.Angle;
    optics.MaxFieldLumen = wide.Lumen;
    // Each call selects index 0 again, so the first optics added stay fitted however many follow.
    source.ActiveOptics.Store(0);
    source.UpdateOpticsNameFlags();
}

// Makes a wheel that holds only its open slot; the caller appends the other frames through the
// returned list, which the wheel owns. `slotCount` includes the open slot.
FrameList& FixtureBuilder::AddOpenWheel(const String& name, std::size_t slotCount) {
    auto frames = std::make_unique<FrameList>(m_project);
    frames->OriginalIdentifier = CreateIdentifier();
    frames->OriginalFrameCount = static_cast<std::uint32_t>(slotCount);
    frames->SetIdentifier(frames->OriginalIdentifier);
    frames->Make.Store(m_fixture->Make.Get());
    frames->Name.Store(name);
    // A frame with neither filter nor gobo is the open slot. It goes in first so that it becomes
    // slot 0, as SlotLevel expects.
    frames->Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(m_project));

    LightingFixtureWheel& wheel = m_fixture->Wheels.AddWithoutUndo(LightingFixtureWheel::Create(m_project));
    wheel.MinTime.Store(0.6f);
    wheel.MaxTime.Store(60);
    wheel.MinFrameTime.Store(0.6f);
    wheel.MaxFrameTime.Store(120);
    wheel.FrameList.Set(std::move(frames), WithoutUndo);
    return *wheel.FrameList;
}

std::size_t FixtureBuilder::AddWheel(const String& name, std::span<const Filters> filters) {
    // One more for the open slot: three filters make four slots.
    FrameList& list = AddOpenWheel(name, filters.size() + 1);
    for (const Filters filter : filters)
        list.Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(m_project, CreateFilter(m_project, filter)));
    return list.Frames.GetCount();
}

std::size_t FixtureBuilder::AddWheel(const String& name, std::span<const Gobos> gobos) {
    FrameList& list = AddOpenWheel(name, gobos.size() + 1);
    for (const Gobos gobo : gobos)
        list.Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(m_project, nullptr, CreateGobo(m_project, gobo)));
    return list.Frames.GetCount();
}

void FixtureBuilder::AddMode(const ModeBuilder& mode) {
    m_modes.push_back(mode.Finish(CreateIdentifier()));
}

// Can be called once. It moves the modes and the fixture out, which leaves the builder's pointer
// null, so `->` must not be used afterwards.
std::unique_ptr<LightingFixture> FixtureBuilder::Finish() {
    m_fixture->AddController(std::move(m_modes));
    m_fixture->FinishLoading();
    return std::move(m_fixture);
}

} // namespace Tools::Fixtures
