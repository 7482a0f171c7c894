/*
 * Builds a column of wells from a feature set in the constructor, then lets matching fixtures join
 * and leave. CanAccept is the test to make before Add, which also attaches the window to the
 * fixture as an extension, so that the fixture's changes and release come back through the
 * override methods. Those and the membership methods raise a shared revision number. New values
 * reach the wells through Update, or through RequestRefresh and a later Refresh, which waits for
 * the user's last move to age.
 */
#include "UI/Support/ControlPane/FixtureWindow.h"

#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Platform/System/Clock.h"
#include "UI/Support/ControlPane/Style.h"
#include "UI/Support/ControlPane/Wells/BeamWells.h"
#include "UI/Support/ControlPane/Wells/ColourWells.h"
#include "UI/Support/ControlPane/Wells/FramingShuttersWell.h"
#include "UI/Support/ControlPane/Wells/HeaderWell.h"
#include "UI/Support/ControlPane/Wells/IntensityWells.h"
#include "UI/Support/ControlPane/Wells/MovementWells.h"
#include "UI/Support/ControlPane/Wells/SegmentWell.h"
#include "UI/Support/ControlPane/Wells/WheelWell.h"
#include "UI/Support/Coordination/ConsoleLink.h"
#include "UI/Support/Widgets/GxUiSpace.h"

namespace UI::Support {

using Model::Base::Fixture;
using Model::Base::FixtureFeature;
using Model::Base::FrameList;

namespace {

constexpr std::uint32_t FixtureWindowExtensionKind = 14;
constexpr std::uint32_t ManualHoldMilliseconds = 1000;

// Null means that the fixture is no lighting fixture, that no wheel is found at the index, or that
// the wheel has no frame list. Callers treat the three cases alike.
const FrameList* FindFrameList(const Fixture& fixture, std::size_t index) {
    const auto* lighting = Model::Base::LightingFixture::AsLightingFixture(&fixture);
    const Model::Base::LightingFixtureWheel* wheel = lighting ? lighting->Wheels.GetAt(index) : nullptr;
    return wheel ? wheel->FrameList.Get() : nullptr;
}

bool IsPatched(const Fixture* fixture) {
    return fixture->Controllers.AnyOf([](const auto& controller) { return controller.Patch.IsPatched(); });
}

} // namespace

// Wells stand in the column in the order of these calls. The vector owns them, while the layout is
// given a reference.
template <typename SomeWell, typename... Arguments>
void ControlPane::FixtureWindow::AddWellIf(bool wanted, const Arguments&... arguments) {
    if (wanted)
        GetLayout()->AddWindow(*m_wells.emplace_back(std::make_unique<SomeWell>(*this, arguments...)));
}

ControlPane::FixtureWindow::FixtureWindow(GxUiWindow& parent, ControlPane& pane, const Fixture& model,
                                          const FixtureFeatures& features)
    : GxUiWindow(&parent), DocumentNodeExtension(FixtureWindowExtensionKind), m_pane(pane), m_features(features) {
    SetLayout(Orientations::Vertical).MinimumWidth = GetSpace().ToPixels(Style::FixtureWindowWidth);

    AddWellIf<HeaderWell>(true);
    AddWellIf<BlinderWell>(features.Blinder);
    for (const FixtureFeatures::LightSource& source : features.LightSources)
        AddLightWells(source);
    AddColourWells(model);
    // One axis with cells is enough for this well. With no axes at all, all_of yields true and the
    // well is left out.
    AddWellIf<AxisWell>(!std::ranges::all_of(features.AxisCells, std::ranges::empty));
    AddBeamWells();
    AddWellIf<MotionWell>(std::ranges::any_of(features.Motion, std::identity()));
    AddWellIf<RotationWell>(features.Rotation);
    AddWellIf<PumpWell>(features.Pump);
}

ControlPane::FixtureWindow::~FixtureWindow() {
    const Model::Base::ReadGuard guard(m_pane.GetProject());
    // Detaches the window from the fixtures it still has, so that none of them keeps an extension
    // that is gone.
    RemoveIf([](const Fixture&) { return true; });
}

// The first group with cells decides the well, so a source with both dimmer and RGB cells gets a
// DimmerWell and no HsiWell. AddLight in Homing tests the groups in the same order, and the two
// should stay in step.
void ControlPane::FixtureWindow::AddLightWells(const FixtureFeatures::LightSource& source) {
    if (!source.DimmerCells.empty())
        AddWellIf<DimmerWell>(true, source);
    else if (!source.EmitterCells.empty())
        AddWellIf<HsiWell>(true, source, HsiWell::Modes::Emitters);
    else if (!source.DirectCells.empty())
        AddWellIf<DirectWell>(true, source);
    else if (!source.RgbCells.empty())
        AddWellIf<HsiWell>(true, source, HsiWell::Modes::Rgb);
    else if (!source.HsiCells.empty())
        AddWellIf<HsiWell>(true, source, HsiWell::Modes::Hsi);
    else
        AddWellIf<CtiWell>(!source.TemperatureCells.empty(), source);
    AddWellIf<ShutterWell>(!source.ShutterCells.empty(), source);
}

void ControlPane::FixtureWindow::AddColourWells(const Fixture& model) {
    for (std::size_t wheel = 0; wheel < m_features.Wheels.size(); ++wheel) {
        // Asks the model, as GetWheelFrameList would still find no fixtures during construction.
        const FrameList* list = FindFrameList(model, wheel);
        // A wheel with a single frame offers no choice and gets no well; two frames are enough for
        // one.
        AddWellIf<WheelWell>(list && list->Frames.GetCount() > 1, wheel);
    }
    const auto [cyan, magenta, yellow, cto, ctb] = m_features.ColorFlags;
    AddWellIf<CmyFlagWell>(cyan && magenta && yellow);
    AddWellIf<CtcFlagWell>(cto, CtcFlagWell::Flags::Orange);
    AddWellIf<CtcFlagWell>(ctb, CtcFlagWell::Flags::Blue);
}

void ControlPane::FixtureWindow::AddBeamWells() {
    const FixtureFeatures::LightSource none;
    const FixtureFeatures::LightSource& source =
        m_features.LightSources.empty() ? none : m_features.LightSources.front();
    AddWellIf<FramingShuttersWell>(m_features.FramingShutters);
    AddWellIf<IrisWell>(m_features.Iris);
    AddWellIf<FilamentAngleWell>(source.FilamentAngle);
    AddWellIf<GoboRotationWell>(m_features.Type.GoboSlot);
    AddWellIf<ZoomWell>(source.Zoom, source);
    AddWellIf<SegmentWell>(source.Segment);
    AddWellIf<ScaleWell>(source.Scale && !source.Segment);
    AddWellIf<KeystoneWell>(source.Keystone);
    AddWellIf<FocusWell>(m_features.Focus);
    AddWellIf<FrostWell>(m_features.Frost);
}

const FrameList* ControlPane::FixtureWindow::GetWheelFrameList(std::size_t wheel) const {
    return m_fixtures.empty() ? nullptr : FindFrameList(*m_fixtures.front(), wheel);
}

bool ControlPane::FixtureWindow::CanAccept(const Fixture& fixture) const {
    if (!m_features.Matches(fixture))
        return false;
    for (std::size_t wheel = 0; wheel < m_features.Wheels.size(); ++wheel) {
        const FrameList* ours = GetWheelFrameList(wheel);
        const FrameList* theirs = FindFrameList(fixture, wheel);
        // Two lists must both exist and differ to keep a fixture out. A window without fixtures
        // has no list to compare, so there the features alone decide.
        if (ours && theirs && ours->GetIdentifier() != theirs->GetIdentifier())
            return false;
    }
    return true;
}

void ControlPane::FixtureWindow::Add(Fixture& fixture) {
    // The set turns away duplicates, and the vector keeps the order of joining, on which
    // GetWheelFrameList relies for its first fixture.
    if (m_members.insert(&fixture).second) {
        m_fixtures.push_back(&fixture);
        fixture.AddExtension(*this);
        ++m_revision;
    }
}

void ControlPane::FixtureWindow::RemoveIf(const std::function<bool(const Fixture&)>& leaves) {
    std::erase_if(m_fixtures, [&](Fixture* fixture) {
        if (!leaves(*fixture))
            return false;
        fixture->RemoveExtension(*this);
        m_members.erase(fixture);
        ++m_revision;
        return true;
    });
}

// The node is leaving by itself, so RemoveExtension is not called here, unlike in RemoveIf. This
// can run on the writer's thread, so the pane is asked for a rebuild and the wells are left alone.
void ControlPane::FixtureWindow::Released(Model::Base::DocumentNode& node) {
    m_members.erase(&node);
    std::erase(m_fixtures, &node);
    ++m_revision;
    m_pane.RequestRebuild();
}

void ControlPane::FixtureWindow::NodeChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) {
    if (id == Fixture::ControllersId)
        ++m_revision;
}

void ControlPane::FixtureWindow::DescendantChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) {
    // A controller that comes or goes, is patched elsewhere or runs in another mode writes elsewhere.
    using Model::Base::FixtureController;
    if (id == FixtureController::PatchId || id == FixtureController::ActiveModeId ||
        id == Model::Base::DocumentNode::AttachmentId)
        ++m_revision;
}

void ControlPane::FixtureWindow::Update() {
    // The wells have read the levels as well, which leaves nothing to refresh unless a move holds them.
    if (IsRefreshDue())
        m_isStale = false;
    for (const auto& well : m_wells)
        well->Update();
    RefreshState();
}

void ControlPane::FixtureWindow::RefreshState() {
    const ConsoleLink* link = m_pane.GetConsoleLink();
    const bool arePatchesLocked = m_pane.IsPlayback() || (link && link->RefusesFeedback());
    // While patches are locked, one patched fixture among many disables the whole column; a column
    // of unpatched fixtures stays usable.
    m_isEnabled = !arePatchesLocked || std::ranges::none_of(m_fixtures, IsPatched);
    for (const auto& well : m_wells)
        well->SetEnabled(m_isEnabled);
}

void ControlPane::FixtureWindow::NoteManualChange() {
    m_lastManualChange = Platform::Clock::TickCount();
}

bool ControlPane::FixtureWindow::IsRefreshDue() const {
    // A move at tick 5000 holds a refresh back until tick 6000. Without a move so far, a stale
    // window is due at once.
    return m_isStale &&
           (!m_lastManualChange || Platform::Clock::TickCount() - *m_lastManualChange >= ManualHoldMilliseconds);
}

void ControlPane::FixtureWindow::Refresh() {
    // Cleared first, so that a request made while the wells refresh is kept.
    m_isStale = false;
    for (const auto& well : m_wells)
        well->Refresh();
}

bool ControlPane::FixtureWindow::IsSolidAt(Vector2i point) const {
    return point.y < GetLayout()->Measure().y;
}

} // namespace UI::Support
