/*
 * Drives the control pane as a user would, with presses, drags and wheel turns on its windows, and
 * checks the universe levels, fixture values and texts that follow. A test selects a fixture,
 * which synchronizes the pane and gives that kind a window; it then moves a slider or picture in a
 * well and reads the result. Time comes from a stepped clock, so Refresh advances it and runs the
 * mechanics before the pane reads values back. Project, universe, console link and pane belong to
 * the fixture class, and selections build up within a test until they are undone.
 */
#include "Core/Windows/Controls/EditBox.h"
#include "Core/Windows/Desktop.h"
#include "Core/Windows/WindowTable.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/RealTime/Manager.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Graphics/RenderPrimitives.h"
#include "Tests/Support/Model/LiveInput.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/SteppedClock.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Support/ControlPane/ManualChange.h"
#include "UI/Support/ControlPane/PaneWindow.h"
#include "UI/Support/ControlPane/Style.h"
#include "UI/Support/ControlPane/Wells/BeamWells.h"
#include "UI/Support/ControlPane/Wells/ColourWells.h"
#include "UI/Support/ControlPane/Wells/FramingShuttersWell.h"
#include "UI/Support/ControlPane/Wells/HeaderWell.h"
#include "UI/Support/ControlPane/Wells/IntensityWells.h"
#include "UI/Support/ControlPane/Wells/MovementWells.h"
#include "UI/Support/ControlPane/Wells/SegmentWell.h"
#include "UI/Support/ControlPane/Wells/WheelWell.h"
#include "UI/Support/ControlPane/WriteTable.h"
#include "UI/Support/Coordination/ConsoleLink.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

#include <gmock/gmock.h>

namespace UI::Support {
namespace {

using namespace Model::Base;
using namespace Tools::Fixtures;
using namespace std::chrono_literals;
using Feature = FixtureFeature;
using Model::RealTime::CommandMode;
using Model::RealTime::Control;
using testing::ElementsAre;
using enum MouseKind;

// Stands in for a console and notes the size of each level buffer sent to it, so that one buffer
// of three levels can be told from three buffers of one. `Accepts` is fixed at construction and
// answers whether feedback is supported.
struct FeedbackSession final : Communication::Base::UserSession {
    explicit FeedbackSession(bool accepts) : Accepts(accepts) {}
    bool SupportsFeedback() const override { return Accepts; }
    void SendPanTiltFeedback(std::span<const PanTilt>) override {}
    void SendSelection(std::span<const std::uint32_t>) override {}
    void SendLevelFeedback(const Uuid&, std::span<const ChannelLevel> levels) override {
        Counts.push_back(levels.size());
    }

    const bool Accepts;
    std::vector<std::size_t> Counts;
};

// Members are built from top to bottom: the manager is fetched from the present services, the
// mechanics are built on it, and only then does the scope put both in place. Destruction runs the
// other way, so the scope ends before the mechanics it points to.
struct Simulation : Tests::LiveInput {
    Tests::SteppedClock clock;
    Communication::Base::Manager& communication = *Model::GetServices().CommunicationManager;
    Model::RealTime::Manager mechanics{&communication};
    Model::ServicesScope services{{.CommunicationManager = &communication, .RealTimeManager = &mechanics}};
};

// Looks at direct children only and keeps their order. The cast also accepts derived classes, so
// asking for `Well` gives wells of different kinds. The result may be empty.
template <typename Child>
std::vector<Child*> ChildrenOf(const GxUiWindow& window) {
    std::vector<Child*> children;
    for (GxUiWindow* child : window.GetChildren()) {
        if (auto* match = dynamic_cast<Child*>(child))
            children.push_back(match);
    }
    return children;
}

// Simulation comes first among the bases, so its services are in place before the project is made
// and remain until the project is gone.
class ControlPaneTest : protected Simulation, public Tests::ProjectTest {
protected:
    ControlPaneTest() {
        pane.SetViewSize({800, 600});
        pane.SetShown(true);
    }

    template <typename Kind>
    Kind& Select(std::unique_ptr<Kind> created, std::optional<std::uint16_t> address = {}, std::uint16_t channel = 0) {
        Kind& fixture = project.Selectables.Add(std::move(created));
        // Patched before selection and synchronization, so that the pane first meets the fixture
        // with its address. Without an address it stays unpatched, and moves set its values
        // directly.
        if (address)
            fixture.Patch(channel, &universe, *address, WithoutUndo);
        fixture.SetSelected(true);
        pane.Synchronize();
        return fixture;
    }

    /// One channel of a test fixture.
    struct Channel {
        // Cells count from 1 here, whereas the pane's features count them from 0: a channel of
        // cell 1 is cell 0 in FixtureFeatures.
        Channel(Control code, CommandMode mode, std::uint16_t cell = 1) : Code(code), Mode(mode), Cell(cell) {}
        Channel(std::pair<Control, CommandMode> control) : Channel(control.first, control.second) {}

        Control Code;
        CommandMode Mode;
        std::uint16_t Cell;
    };

    /// A wash whose only mode has a channel for each of `controls`.
    static FixturePointer CreateWith(std::initializer_list<Channel> controls, float warmest = 6500) {
        FixturePointer fixture = CreateMovingWash(nullptr);
        std::vector<FixtureControllerParameter> channels;
        for (const auto& [code, mode, cell] : controls) {
            // Level 255 stands for `top`: 1 for ordinary controls, `warmest` for the colour
            // temperature. With 6500, half of the range is 3250.
            const float top = code == Control::ColorTemperature ? warmest : 1;
            channels.emplace_back("", FixtureControllerParameter::Types::EightBit, -1,
                                  std::vector<FixtureControllerCommand>{
                                      {Model::RealTime::MechanicalCommand::For(code, mode, cell), 0, 255, 0, top}});
        }
        // The wash brings controllers of its own, which would otherwise add their features to
        // those asked for.
        fixture->Controllers.Clear();
        std::vector<FixtureControllerMode> modes;
        modes.emplace_back(Uuid::Create(), "Test", std::move(channels));
        fixture->AddController(std::move(modes));
        return fixture;
    }

    auto Windows() const { return pane.GetWindow().GetFixtureWindows(); }

    template <typename SomeWell>
    SomeWell& Find() const {
        // Takes the last window, where a newly added kind appears, and the first matching well in
        // it. A missing well makes `at` throw, which fails the test.
        return *ChildrenOf<SomeWell>(*Windows().back()).at(0);
    }

    template <typename SomeWell>
    GxUiSlider& Slider(std::size_t index = 0) const {
        return *ChildrenOf<GxUiSlider>(Find<SomeWell>()).at(index);
    }

    /// The track is given 100 pixels, from x = 2 on.
    template <typename SomeWell>
    void Slide(int percent, std::size_t index = 0) {
        GxUiSlider& slider = Slider<SomeWell>(index);
        // The fixed rectangle replaces the one from the layout, so one pixel is one percent at any
        // dpi and pane width: 25 presses at x = 27 and gives 0.25. No release is sent; the press
        // alone moves the slider.
        slider.SetRect(Rect2i::FromSize({}, {104, 17}));
        slider.OnMouse(LeftDown, {2 + percent, 8}, {}, {});
    }

    /// The texts of a well in reading order.
    static std::string Read(const GxUiWindow& well) {
        std::vector<GxUiLabel*> labels = ChildrenOf<GxUiLabel>(well);
        // Sorted by top edge and then by left edge, since the order of the children need not match
        // what is seen. The texts are then joined with a bar, as in `Dimmer|50%`.
        std::ranges::sort(labels, {},
                          [](GxUiLabel* each) { return std::pair(each->GetRect().Top, each->GetRect().Left); });
        std::vector<String> texts;
        for (const GxUiLabel* label : labels)
            texts.push_back(label->GetText());
        return String::Join("|", texts).ToUtf8();
    }

    /// The picture below a well's title.
    static GxUiWindow& PictureOf(const GxUiWindow& well) {
        // The picture is recognized by its height of 110 pixels. The result of the search is used
        // at once, so call this only for a well that has such a child.
        return **std::ranges::find(well.GetChildren(), 110, &GxUiWindow::GetHeight);
    }

    void Refresh() {
        // Two seconds are more than the one for which a well holds on to a move, so afterwards it
        // shows what the mechanics made of the levels. The clock must move before the mechanics
        // step, and the pane reads last.
        clock.Step(2s);
        mechanics.StepMechanics(true);
        pane.GetWindow().RequestRefresh();
        pane.Synchronize();
    }

    static float Value(const Fixture& fixture, Feature feature, std::size_t index = 0) {
        // Throws when the fixture lacks the feature, so a read doubles as a check that it exists.
        return fixture.GetMechanicalValue(feature, index).value();
    }

    // The order matters: the link needs the coordinator, and the pane needs the space and the
    // link. The pane is destroyed first, while what it refers to is still there.
    Universe& universe = Tests::AddUniverse(project, 1);
    ProjectCoordinator coordinator;
    Ref<ConsoleLink> link = ConsoleLink::Create(communication, project, coordinator);
    GxUiSpace space{{}};
    ControlPane pane{space, project, link.Get()};
};

TEST_F(ControlPaneTest, GroupsLikeFixturesAndOrdersTheirWells) {
    LightingFixture& first = Select(CreateMovingSpot(&project), 0, 7);
    for (const std::uint16_t channel : {3, 12}) {
        FixturePointer copy = first.CloneFixture(&project);
        copy->SetIdentifier(Uuid::Create());
        Select(std::move(copy), channel * 30, channel);
    }
    ASSERT_EQ(Windows().size(), 1u);
    // Both lists are sorted, each by itself: channel 7 is at 1.1 and channel 3 at 1.91, so the
    // first entries belong to different fixtures. Addresses are shown from 1, which makes 90 into
    // 91.
    EXPECT_THAT(Read(Find<ControlPane::HeaderWell>()), testing::HasSubstr("|Chs 3, 7, 12|1.1, 1.91, 1.361"));

    std::vector<std::string> titles;
    // The first child is the header and is skipped. A wheel well is named by its type, any other
    // by its text up to the first bar, or by all of it if there is none.
    for (GxUiWindow* well : Windows()[0]->GetChildren().subspan(1))
        titles.push_back(dynamic_cast<ControlPane::WheelWell*>(well) ? "wheel"
                                                                     : Read(*well).substr(0, Read(*well).find('|')));
    EXPECT_THAT(titles, ElementsAre("Dimmer", "Shutter", "wheel", "wheel", "wheel", "wheel", "Colour", "CTO",
                                    "Pan / Tilt", "Framing Shutters", "Iris", "Zoom", "Focus", "Frost"));

    FixturePointer other = CreateMovingSpot(&project);
    // One frame list with another identifier is enough to make the spot unlike the others, and it
    // gets a window of its own.
    other->Wheels.GetAt(0)->FrameList->SetIdentifier(Uuid::Create());
    LightingFixture& odd = Select(std::move(other));
    EXPECT_EQ(Windows().size(), 2u);

    first.SetSelected(false);
    odd.SetSelected(false);
    pane.Synchronize();
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->GetFixtures().size(), 2u);
}

TEST_F(ControlPaneTest, TheChannelsOfACellDecideItsLightWellAndAnotherModeOtherFeatures) {
    using Cells = FixtureFeatures::Cells;
    const Cells cell{0}, none{};
    const std::pair direct{Control::Intensity, CommandMode::DirectColor};
    const std::pair red{Control::Led1, CommandMode::DirectColor}, green{Control::Led2, CommandMode::DirectColor},
        blue{Control::Led3, CommandMode::DirectColor}, amber{Control::Led4, CommandMode::DirectColor};
    const std::pair master{Control::MasterIntensity, CommandMode::None};
    const struct {
        FixturePointer Fixture;
        // An intensity channel counts as both dimmer and direct. Red, green and blue together make
        // a cell of emitters to mix, and a master beside them adds the common intensity. Amber
        // alone cannot be mixed and is only direct. The rows without a colour channel have no
        // cells at all, yet their intensity flag is set.
        Cells Dimmer, Emitter, Direct;
        bool EmitterIntensity, FramingShutters;
    } cases[] = {
        {CreateWith({direct}), cell, none, cell, false, false},
        {CreateWith({red, green, blue}), none, cell, none, false, false},
        {CreateWith({red, green, blue, master}), none, cell, none, true, false},
        {CreateWith({amber}), none, none, cell, false, false},
        {CreateWith({{Control::FramingRotation, CommandMode::None}}), none, none, none, true, false},
        {CreateWith({{Control::BladeInsertion, CommandMode::None}}), none, none, none, true, true},
    };
    for (const auto& each : cases) {
        const FixtureFeatures features(*each.Fixture);
        const FixtureFeatures::LightSource& source = features.LightSources.at(0);
        EXPECT_EQ(source.DimmerCells, each.Dimmer);
        EXPECT_EQ(source.EmitterCells, each.Emitter);
        EXPECT_EQ(source.DirectCells, each.Direct);
        EXPECT_EQ(source.EmitterIntensity, each.EmitterIntensity);
        EXPECT_EQ(features.FramingShutters, each.FramingShutters);
        EXPECT_TRUE(features.Matches(*each.Fixture));
        // The red, green and blue fixture is held against the features of every row and may match
        // only its own.
        EXPECT_EQ(features.Matches(*cases[1].Fixture), &each == &cases[1]);
    }
}

TEST_F(ControlPaneTest, SlidersWriteLevelsAndShowTheirUnits) {
    LightingFixture& spot = Select(CreateMovingSpot(&project), 0);
    Slide<ControlPane::DimmerWell>(50);
    Slide<ControlPane::AxisWell>(25);
    Slide<ControlPane::ZoomWell>(50);
    // 0.5 * 255 = 127.5, which is rounded up to 128.
    EXPECT_EQ(universe.GetOutputLevel(MovingSpot::Dimmer), 128);
    // Pan has two channels: 0.25 * 65535 = 16383.75, put together as coarse * 256 + fine.
    // Truncated or rounded, it lies within the tolerance of 1.
    EXPECT_NEAR(universe.GetOutputLevel(MovingSpot::Pan) * 256 + universe.GetOutputLevel(MovingSpot::PanFine), 16383,
                1);

    const LightingFixtureOptics& optics = *spot.GetActiveOptics();
    const String middle = String::FromFloat((optics.GetMinFieldAngle() + optics.GetMaxFieldAngle()) / 2, 1);
    EXPECT_EQ(Read(Find<ControlPane::ZoomWell>()), "Zoom|" + middle.ToUtf8() + "°");
    Refresh();
    EXPECT_EQ(Read(Find<ControlPane::DimmerWell>()), "Dimmer|50%");
    // A quarter of the 540 degrees from -270 on: -270 + 135 = -135.
    EXPECT_THAT(Read(Find<ControlPane::AxisWell>()), testing::StartsWith("Pan / Tilt|Pan|-135°|Tilt|"));

    // The limits are cut off the two ends and are not angles themselves: -270 + 20 = -250 and 270
    // - 40 = 230, whose middle is -10.
    spot.LimitPanStart.Set(20, WithoutUndo);
    spot.LimitPanEnd.Set(40, WithoutUndo);
    pane.Synchronize();
    Slide<ControlPane::AxisWell>(50);
    EXPECT_THAT(Read(Find<ControlPane::AxisWell>()), testing::HasSubstr("Pan|-10°"));
}

TEST_F(ControlPaneTest, AnAxisOfSeveralCellsHasARowForEachCell) {
    // The channels are given out of order to show that the rows go by cell. Only pan has two
    // cells, so only pan is numbered.
    Select(CreateWith({{Control::Pan, CommandMode::None, 2},
                       {Control::Tilt, CommandMode::None, 1},
                       {Control::Pan, CommandMode::None, 1}})
               ->CloneFixture(&project));
    // The wash has no second cell, and so it reads as 0 there: the left end of its 540 degrees.
    EXPECT_EQ(Read(Find<ControlPane::AxisWell>()), "Pan / Tilt|Pan 1|0°|Tilt|0°|Pan 2|-270°");
}

TEST_F(ControlPaneTest, AMoveWritesWhereEachFixtureIsPatchedInItsPresentMode) {
    // The dimmer is the first channel of the short mode, and the second and third of the long one.
    const auto dimmer = [](std::int16_t lowByte) {
        // `lowByte` is the position of the fine channel within the mode, and a negative one means
        // that there is none. The command covers 0 to 65535 with both bytes and 0 to 255 with one.
        const bool isFine = lowByte >= 0;
        const FixtureControllerCommand command{
            Model::RealTime::MechanicalCommand::For(Control::Intensity, CommandMode::DirectColor), 0,
            static_cast<std::uint16_t>(isFine ? 65535 : 255), 0, 1};
        return FixtureControllerParameter(
            "", isFine ? FixtureControllerParameter::Types::SixteenBit : FixtureControllerParameter::Types::EightBit,
            lowByte, {command});
    };
    FixturePointer model = CreateMovingWash(nullptr);
    model->Controllers.Clear();
    std::vector<FixtureControllerMode> modes;
    modes.emplace_back(Uuid::Create(), "Short", std::vector{dimmer(-1)});
    // Three channels: an empty one, the high byte, and the low byte at position 2. A wash at
    // address 10 thus has its dimmer in 11 and 12.
    modes.emplace_back(Uuid::Create(), "Long",
                       std::vector{FixtureControllerParameter(""), dimmer(2), FixtureControllerParameter("")});
    model->AddController(std::move(modes));
    std::vector<LightingFixture*> washes;
    for (const std::uint16_t address : {0, 10, 20}) {
        FixturePointer copy = model->CloneFixture(&project);
        copy->SetIdentifier(Uuid::Create());
        washes.push_back(&Select(std::move(copy), address));
    }
    ASSERT_EQ(Windows().size(), 1u);

    const auto levels = [&] {
        std::vector<int> read;
        // The channels that a wash may write at each address used below, the ones it must leave
        // alone beside them, and the last two of the universe.
        for (const std::uint16_t channel : {0, 10, 11, 12, 20, 30, 31, 32, 510, 511})
            read.push_back(universe.GetOutputLevel(channel));
        return read;
    };
    const auto select = [&](bool selected) {
        washes[2]->SetSelected(selected);
        pane.Synchronize();
    };
    // Past the selection, each change comes before the pane has caught up with it, so that the same slider has to
    // notice it by itself.
    const struct {
        const char* What;
        std::function<void()> Change;
        int Percent;
        // A channel that a wash has left keeps its last level, as nothing writes there again.
        // After the change of mode the wash at 10 writes 255 to 11 and 12 while 10 stays at 0;
        // moved to 30, it writes 31 and 32, and 11 and 12 stay at 255. At 510 its high byte goes
        // to 511, the last channel, and the low byte has no place.
        std::vector<int> Levels;
    } steps[] = {
        {"as patched", [] {}, 50, {128, 128, 0, 0, 128, 0, 0, 0, 0, 0}},
        {"one left out", [&] { select(false); }, 100, {255, 255, 0, 0, 128, 0, 0, 0, 0, 0}},
        {"back in", [&] { select(true); }, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"another mode",
         [&] { washes[1]->Controllers.GetAt(0)->ActiveMode.Set(1, WithoutUndo); },
         100,
         {255, 0, 255, 255, 255, 0, 0, 0, 0, 0}},
        {"another address",
         [&] { washes[1]->Patch(0, &universe, 30, WithoutUndo); },
         100,
         {255, 0, 255, 255, 255, 0, 255, 255, 0, 0}},
        {"unpatched", [&] { washes[0]->Unpatch(WithoutUndo); }, 0, {255, 0, 255, 255, 0, 0, 0, 0, 0, 0}},
        {"the low byte past the end",
         [&] { washes[1]->Patch(0, &universe, 510, WithoutUndo); },
         100,
         {255, 0, 255, 255, 255, 0, 0, 0, 0, 255}},
    };
    for (const auto& step : steps) {
        step.Change();
        Slide<ControlPane::DimmerWell>(step.Percent);
        EXPECT_EQ(levels(), step.Levels) << step.What;
    }
    // The unpatched wash takes the value itself.
    EXPECT_FLOAT_EQ(Value(*washes[0], Feature::Intensity), 1);

    // So does one whose universe has gone.
    washes[1]->Patch(0, &Tests::AddUniverse(project, 2), 0, WithoutUndo);
    // This move happens while the second universe still exists, so the next one must notice that
    // it has gone.
    Slide<ControlPane::DimmerWell>(50);
    project.Universes.RemoveWithoutUndo(*washes[1]->Controllers.GetAt(0)->Patch.Universe);
    Slide<ControlPane::DimmerWell>(0);
    EXPECT_FLOAT_EQ(Value(*washes[1], Feature::Intensity), 0);
}

TEST_F(ControlPaneTest, AMoveSetsWhatEachFixtureWouldSetByItself) {
    // Each selected fixture has an unselected twin, patched alike in universes of their own, which is set one fixture
    // at a time. Between the moves both change alike, as they may during a drag.
    using Parameter = FixtureControllerParameter;
    using Types = Parameter::Types;
    using Model::RealTime::MechanicalCommand;
    // Each channel spans the values 0 to 1. Giving `from` above `to` inverts it: with 255 and 0,
    // the value 1 is level 0.
    const auto channel = [](MechanicalCommand control, Types type = Types::EightBit, std::int16_t lowByte = -1,
                            std::uint16_t from = 0, std::uint16_t to = 255) {
        return Parameter("", type, lowByte, {FixtureControllerCommand{control, from, to, 0, 1}});
    };
    const MechanicalCommand dimmer = MechanicalCommand::For(Control::Intensity, CommandMode::DirectColor);
    const MechanicalCommand pan = MechanicalCommand::For(Control::Pan, CommandMode::Position);
    const MechanicalCommand zoom = MechanicalCommand::For(Control::Zoom, CommandMode::None, 0);
    const MechanicalCommand iris = MechanicalCommand::For(Control::Iris, CommandMode::None, 0);
    const MechanicalCommand focus = MechanicalCommand::For(Control::Focus, CommandMode::None, 0);

    // Two controllers that both have a dimmer: an inverted one beside channels that cannot be written, and a fine one
    // with a mode where it lies elsewhere.
    const auto withTwoControllers = [&] {
        FixturePointer fixture = CreateMovingWash(nullptr);
        fixture->Controllers.Clear();
        std::vector<FixtureControllerMode> first;
        // The mode has five channels, at positions 0 to 4. Pan at 3 has its low byte in the empty
        // last one, whereas the low byte of the iris, at 7, lies outside the mode.
        first.emplace_back(Uuid::Create(), "Inverted",
                           std::vector{channel(dimmer, Types::EightBit, -1, 255, 0), channel(zoom, Types{2}),
                                       channel(iris, Types::SixteenBit, 7),
                                       channel(pan, Types::SixteenBit, 4, 0, 65535), Parameter("")});
        fixture->AddController(std::move(first));
        std::vector<FixtureControllerMode> second;
        // In `Fine` the dimmer takes positions 0 and 1, in `Coarse` position 1 alone, with the
        // focus moving from 2 to 0. At address 430 a change of mode therefore turns channel 430
        // from dimmer into focus.
        second.emplace_back(
            Uuid::Create(), "Fine",
            std::vector{channel(dimmer, Types::SixteenBit, 1, 0, 65535), Parameter(""), channel(focus)});
        second.emplace_back(Uuid::Create(), "Coarse", std::vector{channel(focus), channel(dimmer)});
        fixture->AddController(std::move(second));
        return fixture;
    };
    // Three cells under one dimmer, of which only the first two have a red channel of their own.
    const auto withSharedDimmer = [&] {
        FixturePointer fixture = CreateLedBar(nullptr, 3);
        fixture->Controllers.Clear();
        // The command is first made for a single cell; stretching LastCell to 3 puts the whole bar
        // under one channel.
        MechanicalCommand allCells = dimmer;
        allCells.LastCell = 3;
        std::vector<FixtureControllerMode> modes;
        modes.emplace_back(Uuid::Create(), "Shared",
                           std::vector{channel(allCells),
                                       channel(MechanicalCommand::For(Control::Led1, CommandMode::DirectColor, 1)),
                                       channel(MechanicalCommand::For(Control::Led1, CommandMode::DirectColor, 2))});
        fixture->AddController(std::move(modes));
        return fixture;
    };

    Universe& ours = universe;
    Universe& theirs = Tests::AddUniverse(project, 2);
    // These two are removed halfway through, so what is patched there has to carry on without a
    // universe.
    Universe& oursToGo = Tests::AddUniverse(project, 3);
    Universe& theirsToGo = Tests::AddUniverse(project, 4);
    bool areUniversesGone = false;
    // Both pointers become null once the pair has been removed from the project.
    struct Twin {
        Fixture* Selected;
        Fixture* Alone;
    };
    std::vector<Twin> twins;
    std::unordered_map<const Fixture*, Fixture*> twinOf;
    // Patches the controller of both twins at `address`, or unpatches it.
    const auto patch = [&](std::size_t twin, std::size_t controller, std::optional<std::uint16_t> address,
                           bool toGo = false, bool undoable = false) {
        // The twins get the same address in matching universes, which lets whole universes be
        // compared. Without an address the universe is null and the channel 0. An undoable call
        // leaves one edit for each twin, so it takes two undos.
        for (Fixture* fixture : {twins[twin].Selected, twins[twin].Alone}) {
            Universe* target =
                fixture == twins[twin].Selected ? (toGo ? &oursToGo : &ours) : (toGo ? &theirsToGo : &theirs);
            fixture->Controllers.GetAt(controller)
                ->Patch.Set({address ? target : nullptr, address.value_or(0)}, undoable);
        }
    };
    const auto add = [&](const FixturePointer& model) {
        const auto copy = [&] {
            FixturePointer made = model->CloneFixture(&project);
            made->SetIdentifier(Uuid::Create());
            return made;
        };
        // Added without being selected, so the pane has no window for it and it is set only
        // through `twinOf`.
        Fixture& alone = project.Selectables.Add(copy());
        Fixture& selected = Select(copy());
        twins.push_back({&selected, &alone});
        twinOf[&selected] = &alone;
        return twins.size() - 1;
    };
    const FixturePointer spot = CreateMovingSpot(nullptr), movingHead = CreateMovingHead(nullptr),
                         ledBar = CreateLedBar(nullptr, 3), twoControllers = withTwoControllers(),
                         sharedDimmer = withSharedDimmer();
    // Declarators are initialized from left to right, so the indices run from 0 in the order
    // written.
    const std::size_t firstSpot = add(spot), secondSpot = add(spot), unpatchedSpot = add(spot),
                      pastTheEnd = add(movingHead), head = add(movingHead), bar = add(ledBar),
                      fresnel = add(CreateFresnel(nullptr)), bothPatched = add(twoControllers),
                      secondPatched = add(twoControllers), goneUniverse = add(twoControllers),
                      shared = add(sharedDimmer);
    patch(firstSpot, 0, 0);
    patch(secondSpot, 0, 60);
    // Only channels 500 to 511 are left here, so anything the head has beyond its twelfth channel
    // has no place.
    patch(pastTheEnd, 0, 500);
    patch(head, 0, 200);
    patch(bar, 0, 300);
    patch(fresnel, 0, 400);
    patch(bothPatched, 0, 420);
    patch(bothPatched, 1, 430);
    patch(secondPatched, 1, 440);
    patch(goneUniverse, 0, 0, true);
    patch(shared, 0, 450);
    pane.Synchronize();

    using Cells = FixtureFeatures::Cells;
    const Cells whole{0}, threeCells{0, 1, 2}, blades{0, 1, 2, 3};
    const struct {
        Feature Drives;
        // Refers to the cell lists above. They go beyond the cells that some fixtures have, so
        // that writing to a missing cell is compared too.
        const Cells& Indices;
        std::vector<float> Values;
    } features[] = {
        {Feature::Intensity, threeCells, {0.3f, 1}},
        {Feature::MasterIntensity, threeCells, {0.6f}},
        {Feature::Led1, threeCells, {0.8f}},
        {Feature::Pan, whole, {-0.5f, 0.75f}},
        {Feature::Tilt, whole, {0.25f}},
        {Feature::Zoom, whole, {0.7f}},
        {Feature::Iris, whole, {0.4f}},
        {Feature::Focus, whole, {0.6f}},
        {Feature::Frost, whole, {0.2f}},
        {Feature::CyanFlag, whole, {0.5f}},
        {Feature::BladeInsertion, blades, {0.3f}},
        {Feature::FramingRotation, whole, {0.1f}},
        {Feature::Shutter, whole, {5}},
        {Feature::BeamAngle, whole, {20}},
        {Feature::WheelSlot, whole, {2}},
    };
    // The tables live as long as the windows, as the wells' do.
    std::map<std::pair<const ControlPane::FixtureWindow*, Feature>, std::unique_ptr<ControlPane::WriteTable>> tables;
    const auto move = [&](std::size_t valueIndex) {
        for (const auto& window : Windows()) {
            for (const auto& [feature, cells, values] : features) {
                // Features with two values take them in turn: intensity gets 0.3, 1, 0.3 and so on
                // from step to step. A repeated value still has to be written correctly after the
                // change before it.
                const float value = values[valueIndex % values.size()];
                auto& table = tables[{window.get(), feature}];
                // The table is made on the first move of a window's feature and then reused, so it
                // must notice later changes of patch, mode or universe.
                if (!table)
                    table = std::make_unique<ControlPane::WriteTable>(feature, cells);
                {
                    // The inner scope ends the group's change before the one for the twins begins,
                    // so only one is open at a time.
                    ControlPane::ManualChange change(pane);
                    table->Write(*window, change, value);
                }
                ControlPane::ManualChange change(pane);
                for (Fixture* fixture : window->GetFixtures()) {
                    for (const std::uint16_t cell : cells)
                        change.Set(*twinOf.at(fixture), feature, cell, value);
                }
            }
        }
    };
    const auto compare = [&](const char* step) {
        EXPECT_EQ(ours.GetOutputLevels(), theirs.GetOutputLevels()) << step;
        // The references would dangle after the two universes are removed.
        if (!areUniversesGone) {
            EXPECT_EQ(oursToGo.GetOutputLevels(), theirsToGo.GetOutputLevels()) << step;
        }
        Refresh();
        for (std::size_t twin = 0; twin < twins.size(); ++twin) {
            const auto [selected, alone] = twins[twin];
            if (!selected)
                continue;
            const auto read = [&](const Fixture& fixture) {
                std::vector<float> values;
                for (const auto& [feature, cells, unused] : features) {
                    // A feature that a fixture lacks reads as -1000, so both twins must lack it
                    // alike. NaN counts as equal to NaN in the matcher below.
                    for (const std::uint16_t cell : cells)
                        values.push_back(fixture.GetMechanicalValue(feature, cell).value_or(-1000));
                }
                return values;
            };
            EXPECT_THAT(read(*selected), testing::Pointwise(testing::NanSensitiveFloatEq(), read(*alone)))
                << step << ", twin " << twin;
        }
    };

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as patched", [] {}},
        {"another mode",
         [&] {
             for (Fixture* fixture : {twins[bothPatched].Selected, twins[bothPatched].Alone})
                 fixture->Controllers.GetAt(1)->ActiveMode.Set(1, WithoutUndo);
         }},
        {"another address", [&] { patch(secondSpot, 0, 100); }},
        {"the first controller unpatched", [&] { patch(bothPatched, 0, std::nullopt); }},
        {"a patch undone",
         [&] {
             // One undo for each twin. The first spot must then be written at 0 again and not at
             // 150.
             patch(firstSpot, 0, 150, false, WithUndo);
             Undo();
             Undo();
             EXPECT_EQ(twins[firstSpot].Selected->Controllers.GetAt(0)->Patch.Channel.Get(), 0);
         }},
        {"a universe gone",
         [&] {
             project.Universes.RemoveWithoutUndo(oursToGo);
             project.Universes.RemoveWithoutUndo(theirsToGo);
             areUniversesGone = true;
         }},
        {"a fixture gone",
         [&] {
             project.Selectables.RemoveWithoutUndo(*twins[head].Selected);
             project.Selectables.RemoveWithoutUndo(*twins[head].Alone);
             // The pair is blanked so that `compare` skips it and touches no removed fixture.
             twins[head] = {};
         }},
        {"patched at last", [&] { patch(unpatchedSpot, 0, 250); }},
    };
    // The move follows the change at once, without a synchronization between them; `compare`
    // refreshes only after it has compared the levels.
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        steps[index].second();
        move(index);
        compare(steps[index].first);
    }
}

TEST_F(ControlPaneTest, TheShutterRunsFromClosedThroughItsRatesToOpen) {
    FixturePointer head = CreateMovingHead(&project);
    head->MinStrobeFrequency = 1;
    head->MaxStrobeFrequency = 11;
    head->BuildMechanicalParameters();
    Select(std::move(head));
    // Halfway lies the mean of 1 and 11, which is 6. A quarter gives 3.4 and not 3.5, as the rates
    // do not fill the whole track: closed and open take its ends.
    for (const auto& [percent, text] : {std::pair{0, "I"}, {25, "3.4Hz"}, {50, "6.0Hz"}, {100, "O"}}) {
        Slide<ControlPane::ShutterWell>(percent);
        Refresh();
        EXPECT_EQ(Read(Find<ControlPane::ShutterWell>()), std::string("Shutter|") + text);
    }
}

TEST_F(ControlPaneTest, TheTextsOfAWellFitItAt96And144Dpi) {
    const Ref<PrimitiveFont> font = PrimitiveFont::Create("Verdana", 26);
    ASSERT_TRUE(font);
    for (const int dpi : {96, 144}) {
        // The override would hold beyond this test, so it is taken back after the loop.
        Core::Windows::Desktop::OverrideDpi(dpi);
        Fixture& spot = Select(CreateMovingSpot(&project));
        Slide<ControlPane::ShutterWell>(50);
        pane.Synchronize();
        // The font is measured at its own height; the factor brings a width to the size at which
        // the pane draws text.
        const float scale = GxUiTheme::TextHeight * space.GetScale() / font->Height();

        for (ControlPane::Well* well : ChildrenOf<ControlPane::Well>(*Windows().back())) {
            for (const GxUiLabel* label : ChildrenOf<GxUiLabel>(*well)) {
                // A title may be set a little smaller before it is cut.
                const float width = font->MeasureText(label->GetText(), scale).x * (label->ShrinksToFit ? 0.85f : 1);
                EXPECT_LE(width, label->GetWidth()) << label->GetText().ToUtf8() << " at " << dpi << " dpi";
            }
        }
        EXPECT_EQ(Read(Find<ControlPane::ShutterWell>()), "Shutter|10.5Hz");
        spot.SetSelected(false);
        pane.Synchronize();
    }
    Core::Windows::Desktop::OverrideDpi(std::nullopt);
}

TEST_F(ControlPaneTest, AConsoleGetsOneBufferOrLocksPatchedFixtures) {
    universe.SetExternalUniverse(Publish(0).GetId(), "Live 0");
    for (const std::uint16_t address : {0, 1, 2})
        Select(CreateFresnel(&project), address);

    const auto taker = MakeRef<FeedbackSession>(true);
    communication.AddUserSession(taker);
    communication.Flush();
    Slide<ControlPane::DimmerWell>(100);
    Slide<ControlPane::DimmerWell>(50);
    // Two moves, each with one buffer for the three fixtures. The universe itself stays at 0,
    // since the levels are handed to the console.
    EXPECT_THAT(taker->Counts, ElementsAre(3, 3));
    EXPECT_EQ(universe.GetOutputLevel(0), 0);

    for (const bool playing : {true, false}) {
        pane.SetPlayback(playing);
        pane.Synchronize();
        EXPECT_EQ(Slider<ControlPane::DimmerWell>().Enabled, !playing);
        EXPECT_TRUE(Slider<ControlPane::ZoomWell>().Enabled);
    }

    communication.RemoveUserSession(taker.Get());
    communication.AddUserSession(MakeRef<FeedbackSession>(false));
    communication.Flush();
    pane.Synchronize();
    // A console that takes no feedback could not follow a move, so the dimmer is locked.
    EXPECT_FALSE(Slider<ControlPane::DimmerWell>().Enabled);
}

TEST_F(ControlPaneTest, WellsFollowLiveLevelsExceptForASecondAfterAMove) {
    Select(CreateFresnel(&project), 0);
    Select(CreateFresnel(&project), 1);
    const auto dimmerAfter = [&](std::chrono::milliseconds time) {
        clock.Step(time);
        pane.Synchronize();
        return Read(Find<ControlPane::DimmerWell>());
    };
    // 102 / 255 = 40% and 153 / 255 = 60%. Two values cannot be shown as one, so the text is a
    // dash and the slider is empty.
    Tests::ReceiveLevels(universe, 0, {102, 153});
    EXPECT_EQ(dimmerAfter(0ms), "Dimmer|-");
    EXPECT_FALSE(Slider<ControlPane::DimmerWell>().Value);
    Tests::ReceiveLevels(universe, 0, {102, 102});
    EXPECT_EQ(dimmerAfter(16ms), "Dimmer|40%");

    Slide<ControlPane::DimmerWell>(10);
    EXPECT_EQ(dimmerAfter(500ms), "Dimmer|10%");
    Tests::ReceiveLevels(universe, 0, {255, 255});
    // 500 + 499 = 999 ms after the move the old value still holds, though other levels have come
    // in; one more millisecond completes the second.
    EXPECT_EQ(dimmerAfter(499ms), "Dimmer|10%");
    EXPECT_EQ(dimmerAfter(1ms), "Dimmer|100%");
    EXPECT_FALSE(pane.Synchronize());
}

TEST_F(ControlPaneTest, TheRgbWellPutsItsIntensityWhereTheFixtureTakesIt) {
    // One channel of the three primaries is enough for the well, and the fixture then has values
    // for all three.
    const std::pair red{Control::Primary1, CommandMode::Primaries};
    for (const bool hasMaster : {false, true}) {
        const auto model =
            hasMaster ? CreateWith({red, {Control::MasterIntensity, CommandMode::None}}) : CreateWith({red});
        const LightingFixture& wash = Select(model->CloneFixture(&project));
        // Hue 1/3 is green. It is set without a press, so it is first written together with the
        // saturation.
        Slider<ControlPane::HsiWell>(0).Value = 1 / 3.0f;
        Slide<ControlPane::HsiWell>(50, 1);
        Slide<ControlPane::HsiWell>(50, 2);
        Refresh();

        // At saturation 0.5 the other primaries get half of green. Without a master the intensity
        // of 0.5 scales the colour itself, to 0.25, 0.5, 0.25; with one, the colour stays at 0.5,
        // 1, 0.5 and the master takes the 0.5.
        const float green = hasMaster ? 1 : 0.5f;
        EXPECT_NEAR(Value(wash, Feature::Primary1), green / 2, 1e-5);
        EXPECT_NEAR(Value(wash, Feature::Primary2), green, 1e-5);
        EXPECT_NEAR(Value(wash, Feature::Primary3), green / 2, 1e-5);
        if (hasMaster) {
            EXPECT_NEAR(Value(wash, Feature::MasterIntensity), 0.5f, 1e-5);
        }
        EXPECT_NEAR(Slider<ControlPane::HsiWell>(1).Value.value(), 0.5f, 1e-5);
        EXPECT_NEAR(Slider<ControlPane::HsiWell>(0).Value.value(), 1 / 3.0f, 1e-5);
        EXPECT_NEAR(Slider<ControlPane::HsiWell>(2).Value.value(), 0.5f, 1e-5);
    }
}

TEST_F(ControlPaneTest, ColourWellsMixEmittersFlagsAndTemperatures) {
    const LightingFixture& wash = Select(CreateMovingWash(&project));
    // Hue 0 at full saturation is red, so nearly all the light has to come from the first emitter.
    Slide<ControlPane::HsiWell>(0, 0);
    Slide<ControlPane::HsiWell>(100, 1);
    EXPECT_GT(Value(wash, Feature::Led1), 0.9f);
    EXPECT_LT(Value(wash, Feature::Led2) + Value(wash, Feature::Led3), 0.2f);

    const LightingFixture& head = Select(CreateMovingHead(&project));
    // A hue of 100% is red again, the other end of the circle. Red light means cyan out and
    // magenta and yellow fully in.
    Slide<ControlPane::CmyFlagWell>(100, 0);
    Slide<ControlPane::CmyFlagWell>(100, 1);
    EXPECT_EQ(
        Vector3f(Value(head, Feature::CyanFlag), Value(head, Feature::MagentaFlag), Value(head, Feature::YellowFlag)),
        Vector3f(0, 1, 1));

    const LightingFixture& white = Select(CreateWith({{Control::ColorTemperature, CommandMode::ColorTemperature},
                                                      {Control::MasterIntensity, CommandMode::None}})
                                              ->CloneFixture(&project));
    Slide<ControlPane::CtiWell>(50);
    EXPECT_EQ(Value(white, Feature::ColorTemperature), 3250);

    const LightingFixture& amber =
        Select(CreateWith({{Control::Led4, CommandMode::DirectColor}})->CloneFixture(&project));
    const auto leds = Windows().back()->GetFeatures().LightSources[0].GetEmitterFeatures();
    // The sliders follow the order of the emitter features, so the index is looked up and not
    // written as a number.
    Slide<ControlPane::DirectWell>(30, std::ranges::find(leds, Feature::Led4) - leds.begin());
    EXPECT_FLOAT_EQ(Value(amber, Feature::Led4), 0.3f);
}

TEST_F(ControlPaneTest, EveryColourWellReadsBackWhatItWrote) {
    // The generic fixtures, and the light wells that none of them has.
    for (int item = 1; item <= static_cast<int>(Library::SuppliedFixtures::Bulb); ++item)
        Select(CreateFixture(&project, static_cast<Library::SuppliedFixtures>(item)));
    const std::pair master{Control::MasterIntensity, CommandMode::None};
    std::vector<FixturePointer> models;
    models.push_back(CreateWith({{Control::ColorTemperature, CommandMode::ColorTemperature}, master}));
    models.push_back(CreateWith({{Control::Led4, CommandMode::DirectColor}, master}));
    models.push_back(CreateWith({{Control::Led1, CommandMode::DirectColor},
                                 {Control::Led2, CommandMode::DirectColor},
                                 {Control::Led3, CommandMode::DirectColor},
                                 master}));
    models.push_back(CreateWith({{Control::Primary1, CommandMode::Primaries},
                                 {Control::Primary2, CommandMode::Primaries},
                                 {Control::Primary3, CommandMode::Primaries}}));
    for (const FixturePointer& model : models)
        Select(model->CloneFixture(&project));

    // Each row is a percentage for the first, second and third slider, used in turn; the last slider moves.
    constexpr int trials[][3] = {{5, 50, 100}, {33, 40, 60}, {70, 30, 25}, {90, 45, 100}};
    // Counted so that the test cannot pass by finding no wells.
    std::size_t checked = 0;
    for (const auto& window : Windows()) {
        for (ControlPane::Well* well : ChildrenOf<ControlPane::Well>(*window)) {
            if (!dynamic_cast<ControlPane::ColourWell*>(well) && !dynamic_cast<ControlPane::CtcFlagWell*>(well))
                continue;
            // Only a well for hue, saturation and intensity over emitters is solved by mixing; the
            // other wells give back their values nearly exactly.
            const bool isMixed = dynamic_cast<ControlPane::HsiWell*>(well) &&
                                 !window->GetFeatures().LightSources.at(0).EmitterCells.empty();
            const std::vector<GxUiSlider*> sliders = ChildrenOf<GxUiSlider>(*well);
            const std::string name = window->GetFixtures().front()->Name.Get().ToUtf8() + " " + Read(*well);
            for (const auto& trial : trials) {
                SCOPED_TRACE(testing::Message() << name << " at " << trial[0] << ", " << trial[1] << ", " << trial[2]);
                // The press on the last slider writes the whole well, so the others are only given
                // their values. With two sliders the first trial means 5% and a press at 50%; with
                // three, 5%, 50% and a press at 100%.
                for (std::size_t index = 0; index + 1 < sliders.size(); ++index)
                    sliders[index]->Value = trial[index % 3] / 100.0f;
                GxUiSlider& moved = *sliders.back();
                moved.SetRect(Rect2i::FromSize({}, {104, 17}));
                moved.OnMouse(LeftDown, {2 + trial[(sliders.size() - 1) % 3], 8}, {}, {});
                Refresh();
                for (std::size_t index = 0; index < sliders.size(); ++index) {
                    // LEDs mix a hue and saturation only as nearly as their levels are solved.
                    const float tolerance = isMixed && index < 2 ? 0.02f : 1e-4f;
                    EXPECT_NEAR(sliders[index]->Value.value_or(-1), trial[index % 3] / 100.0f, tolerance)
                        << "slider " << index;
                }
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 9u);
}

TEST_F(ControlPaneTest, EveryOneValueWellDrivesItsFeatureAndShowsItsUnit) {
    const auto hsl = [] {
        return CreateWith({{Control::Hue, CommandMode::Hsl},
                           {Control::Saturation, CommandMode::Hsl},
                           {Control::Lightness, CommandMode::Hsl}});
    };
    const auto filament = [this] {
        FixturePointer fresnel = CreateFresnel(&project);
        LightingFixtureLightSource& source = *fresnel->LightSources.GetAt(0);
        source.ApertureType = ApertureTypes::Par;
        for (LightingFixtureOptics& optics : source.Optics) {
            // Minimum and maximum are equal, which leaves nothing to zoom, and the beam is 10 by
            // 30 degrees, so turning it makes a difference.
            optics.MinFieldHorizontalAngle = optics.MaxFieldHorizontalAngle = 10;
            optics.MinFieldVerticalAngle = optics.MaxFieldVerticalAngle = 30;
            optics.MaxFieldLumen = optics.MinFieldLumen;
        }
        return fresnel;
    };
    const auto profile = [this] {
        FixturePointer fixture = CreateProfile(&project);
        AddToSlot(*fixture, Gobos::Rays);
        return fixture;
    };
    struct Case {
        // Functions and not objects: a fixture is made only when its turn comes, and its well
        // exists only after it has been selected.
        std::function<std::unique_ptr<Fixture>()> Create;
        std::function<GxUiWindow&()> Well;
        std::size_t Slider;
        int Percent;
        Feature Drives;
        float Expected;
        std::string Text;
    };
    // The pointer only carries the type of the well; it is null and is not followed.
    const auto well = [this]<typename SomeWell>(SomeWell*) {
        return std::function<GxUiWindow&()>([this]() -> GxUiWindow& { return Find<SomeWell>(); });
    };
    const auto spot = [this] { return CreateMovingSpot(&project); };
    const auto projector = [this] { return CreateProjector(&project); };
    // The expected values show the ranges: an angle runs from -180 to 180, so 75% is 90 and 25% is
    // -90; scale and keystone run from -1 to 1, so 75% is 0.5 and 25% is -0.5. The other slider of
    // a pair keeps its value, and the text shows both.
    const std::vector<Case> cases{
        {[] {
             return CreateWith({{Control::Blinder, CommandMode::None}});
         },
         well((ControlPane::BlinderWell*)nullptr), 0, 50, Feature::Blinder, 0.5f, "Blinder|50%"},
        {spot, well((ControlPane::CtcFlagWell*)nullptr), 0, 40, Feature::WarmFlag, 0.4f, "CTO|40%"},
        {spot, well((ControlPane::FrostWell*)nullptr), 0, 30, Feature::Frost, 0.3f, "Frost|30%"},
        {spot, well((ControlPane::IrisWell*)nullptr), 0, 80, Feature::Iris, 0.8f, "Iris|80%"},
        {spot, well((ControlPane::FocusWell*)nullptr), 0, 20, Feature::Focus, 0.2f, "Focus|20%"},
        {filament, well((ControlPane::FilamentAngleWell*)nullptr), 0, 75, Feature::FilamentAngle, 90,
         "Filament Angle|90°"},
        {profile, well((ControlPane::GoboRotationWell*)nullptr), 0, 25, Feature::SlotFramesAngle, -90,
         "Gobo Rotation|-90°"},
        {projector, well((ControlPane::ScaleWell*)nullptr), 0, 75, Feature::ScaleHorizontal, 0.5f,
         "Scale|Horizontal|50%|Vertical|100%"},
        {projector, well((ControlPane::KeystoneWell*)nullptr), 1, 25, Feature::KeystoneVertical, -0.5f,
         "Keystone|Horizontal|0%|Vertical|-50%"},
        {hsl, well((ControlPane::HsiWell*)nullptr), 0, 100, Feature::Hue, 1, "Light"},
        {hsl, well((ControlPane::HsiWell*)nullptr), 2, 40, Feature::Lightness, 0.4f, "Light"},
        {[this] { return std::make_unique<WaterJetFixture>(&project); }, well((ControlPane::PumpWell*)nullptr), 0, 60,
         Feature::Pump, 0.6f, "Pump|60%"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Text);
        Fixture& fixture = Select(each.Create());
        GxUiSlider& slider = *ChildrenOf<GxUiSlider>(each.Well()).at(each.Slider);
        slider.SetRect(Rect2i::FromSize({}, {104, 17}));
        slider.OnMouse(LeftDown, {2 + each.Percent, 8}, {}, {});
        Refresh();
        EXPECT_NEAR(fixture.GetMechanicalValue(each.Drives, 0).value_or(NAN), each.Expected, 1e-4);
        EXPECT_EQ(Read(each.Well()), each.Text);
        EXPECT_NEAR(slider.Value.value_or(-1), each.Percent / 100.0f, 1e-4);
        // Deselected, so that the next case again moves a single fixture.
        fixture.SetSelected(false);
    }
}

TEST_F(ControlPaneTest, TheSegmentDialogSetsTheSegmentOfEveryFixtureAndTheMediaSize) {
    using namespace Core::Windows;
    // A destructor closes the desktop on each way out, including the early return of a failed
    // assertion.
    struct OpenDesktop {
        OpenDesktop() { EXPECT_TRUE(Desktop::Open()); }
        ~OpenDesktop() { Desktop::Close(); }
    } desktop;
    /// Fills the next dialog's boxes row by row with `pixels`, then does `before` and gives it `command`.
    const auto answer = [](
                            std::vector<int> pixels, int command, std::function<void()> before = [] {}) {
        // The click below does not return until the dialog is closed, so the answer is arranged
        // beforehand and runs while the dialog is up.
        Tests::Later([=] {
            const WindowHandle dialog = WindowTable::TopLevelWindows().back();
            auto next = pixels.begin();
            for (const WindowHandle child : WindowTable::With(dialog, &WindowState::Children)) {
                // The boxes are the width and height of the media, then left, top, width and
                // height of the segment. Children that are not edit boxes are passed over, as are
                // boxes beyond the last number.
                if (auto* box = dynamic_cast<Controls::EditBox*>(Window::FromHandle(child));
                    box && next != pixels.end())
                    box->SetInteger(*next++);
            }
            before();
            Window::SendCommand(dialog, {}, 0, command);
        });
    };
    const auto display = [this] {
        FixturePointer fixture = CreateProjector(&project);
        fixture->LightSources.GetAt(0)->Kind = LightingFixtureLightSource::Kinds::VideoDisplay;
        return fixture;
    };
    LightingFixture& first = Select(display());
    LightingFixture& second = Select(display());
    ASSERT_EQ(Windows().size(), 1u);
    const auto click = [&] { PictureOf(Find<ControlPane::SegmentWell>()).OnMouse(LeftUp, {5, 5}, {}, {}); };

    // The right half of the lower half of 1000 x 500 pixels.
    const std::uint32_t edits = UndoCount();
    // The segment is half as wide and half as high as the media, 1000 / 500 and 500 / 250, which
    // gives the scale of 2 on both axes.
    answer({1000, 500, 500, 250, 500, 250}, OkCommand);
    click();
    Refresh();
    for (const Fixture* fixture : {&first, &second}) {
        EXPECT_EQ(Vector2f(Value(*fixture, Feature::SegmentHorizontal), Value(*fixture, Feature::SegmentVertical)),
                  Vector2f(-1, -1));
        EXPECT_EQ(Vector2f(Value(*fixture, Feature::ScaleHorizontal), Value(*fixture, Feature::ScaleVertical)),
                  Vector2f(2, 2));
    }
    EXPECT_EQ(Vector2i(project.PreviewWidth.Get(), project.PreviewHeight.Get()), Vector2i(1000, 500));
    EXPECT_EQ(UndoCount(), edits);

    answer({800, 600, 0, 0, 800, 600}, CancelCommand);
    click();
    EXPECT_EQ(project.PreviewWidth.Get(), 1000);
    EXPECT_EQ(Value(first, Feature::ScaleHorizontal), 2);

    // The well goes while its dialog is open, and the answer goes with it.
    answer({800, 600, 0, 0, 800, 600}, OkCommand, [&] {
        // Runs after the boxes are filled and before OK is sent, so the command reaches a dialog
        // whose well no longer exists.
        first.SetSelected(false);
        second.SetSelected(false);
        pane.Synchronize();
    });
    click();
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(project.PreviewWidth.Get(), 1000);
    EXPECT_EQ(Value(first, Feature::ScaleHorizontal), 2);
}

TEST_F(ControlPaneTest, FixturesWithEmptyRangesOrWithoutWheelsOrOpticsShowWhatTheyHave) {
    FixturePointer strobe = CreateWith({{Control::Shutter, CommandMode::Strobe}});
    // Equal limits leave no range to place a rate in, so the well shows a dash even after a move.
    strobe->MinStrobeFrequency = strobe->MaxStrobeFrequency = 10;
    strobe->BuildMechanicalParameters();
    Select(strobe->CloneFixture(&project));
    Slide<ControlPane::ShutterWell>(50);
    Refresh();
    EXPECT_EQ(Read(Find<ControlPane::ShutterWell>()), "Shutter|-");

    Select(CreateWith({{Control::ColorTemperature, CommandMode::ColorTemperature},
                       {Control::MasterIntensity, CommandMode::None}},
                      0)
               ->CloneFixture(&project));
    Slide<ControlPane::CtiWell>(50);
    Refresh();
    // `warmest` is 0, so the range runs from 0 to 0 and the slider has no position to show.
    EXPECT_FALSE(Slider<ControlPane::CtiWell>(0).Value);

    // Without light sources there are no optics, and so no zoom.
    FixturePointer bare = CreateWith({{Control::Zoom, CommandMode::None}, {Control::Pan, CommandMode::None}});
    bare->LightSources.Clear();
    Select(bare->CloneFixture(&project));
    EXPECT_TRUE(ChildrenOf<ControlPane::ZoomWell>(*Windows().back()).empty());
    Slide<ControlPane::AxisWell>(50);
    Refresh();

    // The window keeps the wheel of its first fixture when the next one has none.
    LightingFixture& first = Select(CreateMovingSpot(&project));
    FixturePointer copy = first.CloneFixture(&project);
    copy->SetIdentifier(Uuid::Create());
    // Only the frame list is removed; the wheel itself stays, and the copy still joins the window
    // of the first spot.
    copy->Wheels.GetAt(0)->FrameList.Clear(false);
    const LightingFixture& second = Select(std::move(copy));
    ASSERT_EQ(Windows().back()->GetFixtures().size(), 2u);
    first.SetSelected(false);
    pane.Synchronize();
    GxUiWindow& wheel = PictureOf(*ChildrenOf<ControlPane::WheelWell>(*Windows().back()).at(0));
    const float slot = Value(second, Feature::WheelSlot);
    wheel.OnMouse(LeftDown, {94, 54}, {}, {});
    // The click falls on a wheel kept from the first spot, and the second has no frames to turn
    // to, so its slot stays.
    EXPECT_EQ(Value(second, Feature::WheelSlot), slot);

    PrimitiveBuffer buffer;
    pane.SetViewSize({1600, 1000});
    // Nothing is expected of the picture; the drawing only has to get through all of these
    // windows.
    space.Draw(buffer, 1600, 1000);
}

TEST_F(ControlPaneTest, AClickOnTheWheelPicksTheSlotUnderIt) {
    const LightingFixture& spot = Select(CreateMovingSpot(&project));
    for (const Vector2i point : {Vector2i(94, 54), {54, 54}}) {
        PictureOf(Find<ControlPane::WheelWell>()).OnMouse(LeftDown, point, {}, {});
        EXPECT_EQ(Value(spot, Feature::WheelSlot), 2);
    }
}

TEST_F(ControlPaneTest, DraggingABladeInsertsAndTiltsIt) {
    const auto dragTopBlade = [&] {
        GxUiWindow& cut = PictureOf(Find<ControlPane::FramingShuttersWell>());
        // Starting at the top blade, the drag goes 100 pixels across and 40 down.
        cut.OnMouse(LeftDown, {54, 9}, {}, {});
        cut.OnMouse(Move, {154, 49}, {}, {});
        cut.OnMouse(LeftUp, {154, 49}, {}, {});
    };
    LightingFixture& profile = Select(CreateProfile(&project));
    dragTopBlade();
    // 40 pixels down insert the blade by 0.5, and the sideways part turns it to 20 degrees.
    EXPECT_EQ(Vector2f(Value(profile, Feature::BladeInsertion), Value(profile, Feature::BladeAngle)),
              Vector2f(0.5f, 20));

    const auto model = CreateWith({{Control::BladeEdgeA, CommandMode::None}});
    model->FramingShutters = static_cast<LightingFixture::FramingShutterStyles>(3);
    const LightingFixture& twoEdged = Select(model->CloneFixture(&project));
    dragTopBlade();
    // The same cut as two edge depths: tan(20 degrees) / 2 = 0.182, so the ends lie at 0.5 - 0.182
    // and 0.5 + 0.182.
    EXPECT_NEAR(Value(twoEdged, Feature::BladeEdgeA), 0.318f, 1e-3);
    EXPECT_NEAR(Value(twoEdged, Feature::BladeEdgeB), 0.682f, 1e-3);

    const LightingFixture& fresnel = Select(CreateFresnel(&project));
    const std::uint32_t edits = UndoCount();
    dragTopBlade();
    // The fresnel takes the same insertion but no tilt, and the drag leaves no edit to undo.
    EXPECT_EQ(Vector2f(Value(fresnel, Feature::BladeInsertion), Value(fresnel, Feature::BladeAngle)),
              Vector2f(0.5f, 0));
    EXPECT_EQ(UndoCount(), edits);
}

TEST_F(ControlPaneTest, EachMotionFixtureCoversItsOwnTravel) {
    const auto create = [&](MotionFixture::Types type, Control code, const Uuid& mode) {
        const FixtureControllerCommand command{Model::RealTime::MechanicalCommand::For(code), 0, 255, 0, 1};
        auto fixture = std::make_unique<MotionFixture>(&project, type);
        fixture->LibraryIdentifier = {};
        std::vector<FixtureControllerMode> modes;
        modes.emplace_back(mode, "Test").Parameters.emplace_back("Travel").Commands.push_back(command);
        fixture->AddController(std::move(modes));
        return fixture;
    };
    std::vector<MotionFixture*> hoists;
    for (const float range : {4.0f, 6.0f}) {
        // Both hoists get the same mode identifier and share a window, so one slider moves them
        // together.
        auto hoist = create(MotionFixture::Types::Linear, Control::Generic, {});
        hoist->XRange.Set(range, WithoutUndo);
        hoists.push_back(&Select(std::move(hoist)));
    }
    Slide<ControlPane::MotionWell>(50);
    Refresh();
    // One slider position, but each hoist goes to half of its own range: 4 / 2 = 2 and 6 / 2 = 3.
    // As these differ, the text shows a dash.
    EXPECT_EQ(Vector2f(Value(*hoists[0], Feature::MotionX), Value(*hoists[1], Feature::MotionX)), Vector2f(2, 3));
    EXPECT_THAT(Read(Find<ControlPane::MotionWell>()), "Motion|X|-");

    MotionFixture& turntable = Select(create(MotionFixture::Types::Rotation, Control::Pan, Uuid::Create()));
    turntable.AlphaRange.Set(0, WithoutUndo);
    pane.Synchronize();
    // A range of 0 leaves nothing to place the slider by.
    EXPECT_FALSE(Slider<ControlPane::RotationWell>().Value);
}

TEST_F(ControlPaneTest, ThePaneHugsTheCornerAndFollowsItsGrip) {
    Fixture& jet = Select(std::make_unique<WaterJetFixture>(&project));
    // Right and bottom are inclusive: 598 - 299 + 1 = 300 rows. One row of the 600 stays free
    // below the pane.
    EXPECT_EQ(pane.GetWindow().GetRect(), Rect2i(0, 299, 219, 598));
    jet.SetSelected(false);
    Select(CreateMovingSpot(&project));
    EXPECT_EQ(pane.GetWindow().GetRect(), Rect2i(0, 299, 233, 598));

    // The grip is taken 8 pixels below the top edge. Dragging to 207 moves the top by the same 100
    // pixels to 199; dragging far above the view stops at 79, a height of 520.
    space.HandleMouse(LeftDown, {50, 307}, {}, {});
    for (const auto& [row, top] : {std::pair{207, 199}, {-100, 79}}) {
        space.HandleMouse(Move, {50, row}, {}, {});
        EXPECT_EQ(pane.GetWindow().GetRect().Top, top);
    }
    // At 254 pixels the view is too narrow for the pane, which then has no valid area.
    pane.SetViewSize({254, 600});
    EXPECT_FALSE(pane.GetWindow().GetRect().Valid);
}

TEST_F(ControlPaneTest, ThePaneOpensAtTheTopAndEachNotchScrollsTwentyPixelsAt96And144Dpi) {
    const auto headerTop = [&] { return Windows().front()->GetAbsoluteRect().Top; };
    const auto turn = [&](int notches) {
        // The point lies within the first window, but that window moves up as it scrolls, so the
        // row is kept at least 40 below the top of the pane.
        const Vector2i point = Windows().front()->GetAbsoluteRect().GetPosition() + Vector2i(40, 40);
        for (int notch = 0; notch < std::abs(notches); ++notch)
            space.HandleMouse(Wheel, {point.x, std::max(point.y, pane.GetWindow().GetRect().Top + 40)},
                              {notches > 0 ? 2.0f : -2.0f, notches > 0 ? 2.0f : -2.0f}, {});
    };
    for (const int dpi : {96, 144}) {
        Core::Windows::Desktop::OverrideDpi(dpi);
        pane.SetViewSize({1200, 1000});
        Fixture& spot = Select(CreateMovingSpot(&project));
        const int top = pane.GetWindow().GetRect().Top;
        EXPECT_EQ(pane.GetWindow().GetRect().GetHeight(), 300) << "pixels at " << dpi << " dpi";
        ASSERT_EQ(headerTop(), top);

        turn(-12);
        EXPECT_EQ(headerTop(), top - 240) << "twelve notches at " << dpi << " dpi";
        turn(12);
        EXPECT_EQ(headerTop(), top) << dpi << " dpi";

        // Scrolled down first, so that the return to the top on reopening can be seen.
        turn(-3);
        pane.SetShown(false);
        pane.SetShown(true);
        EXPECT_EQ(headerTop(), top) << "reopened at " << dpi << " dpi";

        turn(-3);
        Fixture& wash = Select(CreateMovingWash(&project));
        EXPECT_EQ(headerTop(), top) << "with another window at " << dpi << " dpi";
        spot.SetSelected(false);
        wash.SetSelected(false);
        pane.Synchronize();
    }
    Core::Windows::Desktop::OverrideDpi(std::nullopt);
}

TEST_F(ControlPaneTest, ABoxOverSeveralKindsShowsEveryColumnFromItsHeaderAt96And144Dpi) {
    // The pane's children are the options at 0 and the scroll view at 1, and the scroll view's
    // first child is the viewport. They are fetched once, so they must survive the changes of dpi
    // below.
    const GxUiWindow& scrollView = *pane.GetWindow().GetChildren()[1];
    const GxUiWindow& viewport = *scrollView.GetChildren()[0];
    const GxUiScrollbar& bar = *ChildrenOf<GxUiScrollbar>(scrollView).at(0);
    for (const int dpi : {96, 144}) {
        Core::Windows::Desktop::OverrideDpi(dpi);
        pane.SetViewSize({1600, 1000});
        std::vector<Fixture*> truss{&Select(CreateMovingSpot(&project))};
        space.HandleMouse(Wheel, viewport.GetAbsoluteRect().GetPosition() + Vector2i(40, 40), {0, -1000}, {});
        ASSERT_EQ(bar.Position, 1.0f) << "down to the spot's last wells at " << dpi << " dpi";

        // A box over the back truss adds three kinds at once. Each has fewer wells than the spot, so that a pane left
        // where it was would show them all above its top, and nothing between the spot's column and the bar.
        for (const auto create : {&CreateMovingWash, &CreateStrobe, &CreateLaser}) {
            // Added directly and not through Select, which would synchronize after each one; here
            // the pane learns of all three together.
            truss.push_back(&project.Selectables.Add(create(&project)));
            truss.back()->SetSelected(true);
        }
        pane.Synchronize();
        ASSERT_EQ(Windows().size(), 4u);
        const Rect2i shown = viewport.GetAbsoluteRect();
        int left = shown.Left;
        for (const auto& window : Windows()) {
            const Rect2i header = window->GetChildren()[0]->GetAbsoluteRect();
            EXPECT_TRUE(shown.Contains(header.GetPosition()) && shown.Contains({header.Right, header.Bottom}))
                << testing::PrintToString(header) << " shown in " << testing::PrintToString(shown) << " at " << dpi
                << " dpi";
            // Each header has to begin after the end of the one before, and Right is inclusive,
            // hence the + 1 below.
            EXPECT_GE(header.Left, left) << "side by side at " << dpi << " dpi";
            left = header.Right + 1;
        }
        // The bar may be hidden. When shown, it fills the gap from the viewport to the right edge
        // of the pane.
        if (bar.Visible) {
            EXPECT_EQ(bar.GetAbsoluteRect().Left, shown.Right + 1) << dpi << " dpi";
            EXPECT_EQ(bar.GetAbsoluteRect().Right, pane.GetWindow().GetRect().Right) << dpi << " dpi";
        }
        for (Fixture* fixture : truss)
            fixture->SetSelected(false);
        pane.Synchronize();
    }
    Core::Windows::Desktop::OverrideDpi(std::nullopt);
}

TEST_F(ControlPaneTest, AHeadingThatDoesNotFitEndsInAnEllipsis) {
    const Ref<PrimitiveFont> font = PrimitiveFont::Create("Verdana", 26);
    ASSERT_TRUE(font);
    LightingFixture& first = Select(CreateMovingSpot(&project), 0, 101);
    for (const std::uint16_t channel : {102, 103, 104, 105}) {
        FixturePointer copy = first.CloneFixture(&project);
        copy->SetIdentifier(Uuid::Create());
        Select(std::move(copy), channel * 30, channel);
    }
    for (const int dpi : {96, 144}) {
        Core::Windows::Desktop::OverrideDpi(dpi);
        pane.SetViewSize({1200, 1000});
        const std::vector<GxUiLabel*> labels = ChildrenOf<GxUiLabel>(Find<ControlPane::HeaderWell>());
        const auto channels =
            std::ranges::find_if(labels, [](auto* label) { return label->GetText().StartsWith("Chs"); });
        ASSERT_NE(channels, labels.end());
        const GxUiLabel& label = **channels;
        const String shown = label.GetShownText(*font);
        EXPECT_TRUE(shown.EndsWith(u"\u2026")) << shown.ToUtf8() << " at " << dpi << " dpi";
        // The ellipsis is one character, so without the last one the shown text must be the start
        // of the full text.
        EXPECT_TRUE(label.GetText().View().starts_with(shown.View().substr(0, shown.Length() - 1)));
        EXPECT_LE(font->MeasureText(shown, label.GetTextHeight(*font) / font->Height()).x, label.GetWidth());
    }
    Core::Windows::Desktop::OverrideDpi(std::nullopt);
}

TEST_F(ControlPaneTest, PressesGoThroughWhereThePaneShowsTheView) {
    const auto press = [&](Vector2i point) {
        // The result is that of the press alone; the release follows so that no drag stays open
        // for the next step.
        const bool taken = space.HandleMouse(LeftDown, point, {}, {});
        space.HandleMouse(LeftUp, point, {}, {});
        return taken;
    };
    const auto within = [&](Vector2i point, const GxUiWindow& ancestor) {
        // Climbs from the window hit to its parents, since the point may fall on a label or slider
        // inside the ancestor.
        for (const GxUiWindow* window = space.HitTest(point); window; window = window->GetParent())
            if (window == &ancestor)
                return true;
        return false;
    };
    // A point of a fixture window's column, `rows` below the end of its wells.
    const auto below = [](const GxUiWindow& window, int rows) {
        const Rect2i area = window.GetAbsoluteRect();
        // Uses the measured height of the content and not the window's height, because a short
        // window is stretched to match a taller neighbour.
        return Vector2i(area.Left + area.GetWidth() / 2, area.Top + window.GetLayout()->Measure().y + rows);
    };
    Select(std::make_unique<WaterJetFixture>(&project));
    const GxUiWindow& jet = *Windows()[0];
    const Rect2i paneArea = pane.GetWindow().GetRect();
    ASSERT_TRUE(paneArea.Contains(below(jet, 10)));
    EXPECT_FALSE(press(below(jet, 10))) << "below the content";
    EXPECT_FALSE(space.HandleMouse(Wheel, below(jet, 10), {2, 2}, {}));
    EXPECT_TRUE(within(below(jet, -1), jet));

    Select(CreateMovingSpot(&project));
    const GxUiWindow& spot = *Windows()[1];
    // The spot must be more than 10 rows taller, or the point below the jet's wells would miss the
    // spot's wells as well.
    ASSERT_GT(spot.GetLayout()->Measure().y, jet.GetLayout()->Measure().y + 10);
    EXPECT_EQ(jet.GetHeight(), spot.GetHeight());
    EXPECT_FALSE(press(below(jet, 10))) << "below a short window beside a tall one";
    const Vector2i besideIt(spot.GetAbsoluteRect().Left + 10, below(jet, 10).y);
    EXPECT_TRUE(within(besideIt, spot));
    EXPECT_TRUE(within({paneArea.Left + 10, below(jet, 10).y}, *pane.GetWindow().GetChildren()[0]))
        << "the options column is drawn all the way down";
}

TEST_F(ControlPaneTest, TheOptionsCollapseFadeAndCloseThePane) {
    Select(CreateMovingSpot(&project));
    GxUiWindow& options = *pane.GetWindow().GetChildren()[0];
    // Presses at `percent` of the width and half the height, through the space, so the hit test
    // decides which window gets it.
    const auto click = [&](const GxUiWindow& target, int percent = 50) {
        const Rect2i area = target.GetAbsoluteRect();
        const Vector2i point(area.Left + area.GetWidth() * percent / 100, area.Top + area.GetHeight() / 2);
        space.HandleMouse(LeftDown, point, {}, {});
        space.HandleMouse(LeftUp, point, {}, {});
    };
    const std::vector<GxUiButton*> buttons = ChildrenOf<GxUiButton>(options);
    GxUiButton& close = *buttons.at(0);
    GxUiButton& collapse = *buttons.at(1);

    click(collapse);
    EXPECT_FALSE(pane.GetWindow().IsExpanded());
    EXPECT_EQ(pane.GetWindow().GetRect(), Rect2i(0, 299, 99, 598));
    click(collapse);
    EXPECT_EQ(pane.GetWindow().GetRect(), Rect2i(0, 299, 233, 598));

    // The slider's track spans all but a third of a thumb at each end.
    click(*ChildrenOf<GxUiSlider>(options).at(0), 52);
    EXPECT_NEAR(pane.GetStyle().Opacity, 0.5f, 0.02f);

    click(close);
    EXPECT_FALSE(pane.IsShown());
    pane.SetShown(true);
    EXPECT_TRUE(pane.GetWindow().IsExpanded());
}

TEST_F(ControlPaneTest, HomeResetsTheBeamAndHomeAllTheAxesToo) {
    // The first wheel is open only in its fourth frame.
    FixturePointer model = CreateMovingSpot(&project);
    FrameList& colours = *model->Wheels.GetAt(0)->FrameList;
    // The first frame gets a filter too, so home has to look for the open slot, 3, and cannot
    // simply take slot 0.
    colours.Frames.GetAt(0)->Filter.Set(CreateFilter(&project, Filters::Red), WithoutUndo);
    colours.Frames.GetAt(3)->Filter.Clear(WithoutUndo);
    const LightingFixture& spot = Select(std::move(model), 0);
    // Each channel starts at 20, which makes an untouched one recognizable: pan is still 20 after
    // Home.
    Tests::ReceiveLevels(universe, 0, std::vector<std::uint8_t>(MovingSpot::ChannelCount, 20));
    pane.GetWindow().ApplyToAllFixtures(ControlPane::Actions::Home);
    for (const auto& [feature, value] : {std::pair{Feature::Zoom, 0.5f},
                                         {Feature::Focus, 1},
                                         {Feature::Iris, 0},
                                         {Feature::Intensity, 1},
                                         {Feature::WheelSlot, 3}})
        EXPECT_NEAR(Value(spot, feature), value, 0.01f) << static_cast<int>(feature);
    EXPECT_LT(universe.GetOutputLevel(MovingSpot::Shutter), ShutterLevels::Closed);
    EXPECT_EQ(universe.GetOutputLevel(MovingSpot::Pan), 20);

    // HomeAll also centres the pan, at 0.5 of its travel, and LightOff then closes the dimmer that
    // home had opened.
    pane.GetWindow().ApplyToAllFixtures(ControlPane::Actions::HomeAll);
    pane.GetWindow().ApplyToAllFixtures(ControlPane::Actions::LightOff);
    EXPECT_NEAR(Value(spot, Feature::Pan), 0.5f, 1e-4);
    EXPECT_EQ(universe.GetOutputLevel(MovingSpot::Dimmer), 0);
}

TEST_F(ControlPaneTest, AFixtureMayGoDuringADrag) {
    // Functions, since the places are known only after a fixture has been selected and the pane
    // laid out.
    const std::pair<std::function<Vector2i()>, Feature> grips[] = {
        {[this] { return Slider<ControlPane::DimmerWell>().GetAbsoluteRect().GetPosition() + Vector2i(50, 8); },
         Feature::Intensity},
        {[this] {
             return PictureOf(Find<ControlPane::FramingShuttersWell>()).GetAbsoluteRect().GetPosition() +
                    Vector2i(54, 9);
         },
         Feature::BladeInsertion},
    };
    for (const auto& [grip, feature] : grips) {
        LightingFixture& fresnel = Select(CreateFresnel(&project));
        const float before = Value(fresnel, feature);
        const Vector2i point = grip();
        space.HandleMouse(LeftDown, point, {}, {});
        // Left by 20 moves the slider, down by 8 the blade, so one drag serves both grips.
        space.HandleMouse(Move, point + Vector2i(-20, 8), {}, {});
        EXPECT_NE(Value(fresnel, feature), before);
        project.Selectables.RemoveWithoutUndo(fresnel);
        // The drag still holds the mouse until the pane has synchronized; then its window is gone,
        // and moves and the release pass through.
        EXPECT_TRUE(space.HandleMouse(Move, point, {}, {}));
        pane.Synchronize();
        EXPECT_TRUE(Windows().empty());
        EXPECT_FALSE(space.HandleMouse(Move, point, {}, {}));
        EXPECT_FALSE(space.HandleMouse(LeftUp, point, {}, {}));
    }
}

TEST_F(ControlPaneTest, EveryKindOfFixtureIsPainted) {
    for (int item = 1; item <= static_cast<int>(Library::SuppliedFixtures::Bulb); ++item) {
        auto fixture = CreateFixture(&project, static_cast<Library::SuppliedFixtures>(item));
        if (auto* lighting = LightingFixture::AsLightingFixture(fixture.get()); lighting && lighting->HasGoboSlot)
            AddToSlot(*lighting, Gobos::Rays);
        // Each fixture gets a universe of its own, numbered from 2 on, since the class has already
        // added 1.
        Select(std::move(fixture), {}).Patch(item, &Tests::AddUniverse(project, item + 1), 0, WithoutUndo);
    }
    Select(std::make_unique<WaterJetFixture>(&project));
    pane.GetWindow().ApplyToAllFixtures(ControlPane::Actions::HomeAll);
    Refresh();
    pane.SetViewSize({2100, 1600});
    pane.GetWindow().SetPaneHeight(1500);

    PrimitiveBuffer buffer;
    space.Draw(buffer, 1800, 1600);
    // The picture is saved to be looked at; the test itself checks only the number of windows.
    Tests::RenderPrimitives(buffer, 1800, 1600, 0.02f).Save("ControlPane");
    EXPECT_EQ(Windows().size(), 14u);
}

} // namespace
} // namespace UI::Support
