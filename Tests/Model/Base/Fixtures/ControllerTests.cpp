/*
 * Checks both directions between DMX levels and fixture controls, and the controller modes that
 * describe them. Decoding tests feed levels into a universe and read the resulting targets or the
 * number of applied commands; encoding tests request a control value and read the levels written.
 * The mode tests mostly work on modes directly: how one is matched on copying, compared, searched
 * and summed up into a control set. Time moves only when a test steps it, except where a
 * background thread drives the simulation.
 */
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/Model/ChangeLog.h"

#include <gmock/gmock.h>

#include <thread>

namespace Model::Base {

using testing::ElementsAre;
using Feature = FixtureFeature;

using DmxDecoding = FixtureRig;

// Pan covers its whole range in one second here: after 500 ms it is at 0.5, after 1000 ms at 1.
// Once it has arrived, further steps must not announce anything.
TEST_F(DmxDecoding, MovesAnAxisAtItsOwnSpeedAndThenRests) {
    PlainFixture& fixture = AddPatched(SixteenBitPan());
    fixture.ResetMechanicalState();

    Receive({255, 255});
    Step(500);
    EXPECT_NEAR(fixture.State.Axes[0].Pan, 0.5f, 0.001f);
    Step(500);
    EXPECT_NEAR(fixture.State.Axes[0].Pan, 1.0f, 0.001f);

    // One more step lets the axis settle before the count is taken.
    Step(25);
    const int updates = fixture.Updates;
    Step(25);
    // The third level lies behind the two channels of the fixture, so its change must not wake the
    // axis.
    Receive({255, 255, 7});
    Step(25);
    EXPECT_EQ(fixture.Updates, updates);
}

TEST_F(DmxDecoding, AppliesOnlyTheChannelsThatChanged) {
    PlainFixture& fixture =
        AddPatched({EightBit({Command(Dimmer)}),
                    EightBit({Command(MechanicalCommand::For(Control::Iris), {100, 200}, {1, 0}),
                              Command(MechanicalCommand::For(Control::Frost), {125, 125}, {0.3f, 1})})},
                   10);
    // Patching already applied the commands once, so the count starts afresh here.
    fixture.Commands = 0;

    // Channel 10 stays at 0, so only the two commands of channel 11 run. At 125 the iris is a
    // quarter of the way from 100 to 200, which gives 1 - 0.25 = 0.75. The frost range has a
    // single level, so its first value of 0.3 applies instead of a division by zero.
    Receive({0, 125}, 10);
    EXPECT_EQ(fixture.Commands, 2);
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Iris), 0.75f);
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Frost), 0.3f);

    // Only the neighbours at 9 and 12 change, and neither belongs to the fixture.
    Receive({9, 0, 125, 9}, 9);
    EXPECT_EQ(fixture.Commands, 2);
    // Reapplying runs all three commands regardless of changes: 2 + 3 = 5.
    fixture.ReapplyControllers();
    EXPECT_EQ(fixture.Commands, 5);
}

// The first fixture sees the high byte arrive before the low one, the second finds both in place
// when it is patched. Both must end at (128 * 256 + 255) / 65535, about 0.504.
TEST_F(DmxDecoding, ASixteenBitValueFollowsAChangeOfItsLowByteAlone) {
    PlainFixture& stepwise = AddPatched(SixteenBitPan());
    Receive({128, 0});
    Receive({128, 255});
    Receive({128, 255}, 2);
    PlainFixture& atOnce = AddPatched(SixteenBitPan(), 2);
    EXPECT_FLOAT_EQ(stepwise.Target(Feature::Pan), atOnce.Target(Feature::Pan));
    EXPECT_NE(stepwise.Target(Feature::Pan), 0.5f);
}

TEST_F(DmxDecoding, ASixteenBitValueFollowsItsLowByteFromAfar) {
    // The low byte lies more than a word of channels behind or ahead of the high one, with a dimmer between.
    constexpr std::uint16_t Channels = 20;
    // Each pair gives the index of the high byte and that of the low byte, so the low one lies 17
    // channels ahead in the first round and 17 behind in the second.
    for (const auto& [high, low] : {std::pair<std::uint16_t, std::int16_t>{0, 17}, {18, 1}}) {
        std::vector<Parameter> parameters(Channels, Parameter("Spare"));
        parameters[high] = Parameter("Pan", Parameter::Types::SixteenBit, low, {Command(Pan, {0, 65535})});
        parameters[10] = EightBit({Command(Dimmer)});
        const auto levels = [&](std::uint8_t highLevel, std::uint8_t lowLevel, std::uint8_t dimmer) {
            std::vector<std::uint8_t> all(Channels);
            all[high] = highLevel;
            all[static_cast<std::size_t>(low)] = lowLevel;
            all[10] = dimmer;
            return all;
        };
        // Clears what the previous round left before the new fixture is patched, so it starts from
        // zero.
        Receive(levels(0, 0, 0));
        PlainFixture& stepwise = AddPatched(parameters);
        Receive(levels(128, 0, 0));
        Receive(levels(128, 255, 0));
        // Changes only the dimmer between the two bytes. Pan must keep its combined value while
        // the intensity becomes 51 / 255 = 0.2.
        Receive(levels(128, 255, 51));
        // Writes the same final levels right behind the first fixture, where the second one reads
        // them all in one go.
        Receive(levels(128, 255, 51), Channels);
        PlainFixture& atOnce = AddPatched(parameters, Channels);
        EXPECT_FLOAT_EQ(stepwise.Target(Feature::Pan), atOnce.Target(Feature::Pan)) << high;
        EXPECT_NE(stepwise.Target(Feature::Pan), 128 * 256 / 65535.0f) << high;
        EXPECT_FLOAT_EQ(stepwise.Target(Feature::Intensity), 0.2f) << high;
        // Both fixtures leave the project so that the next round, with another layout, has the
        // channels to itself.
        project.Selectables.RemoveWithoutUndo(stepwise);
        project.Selectables.RemoveWithoutUndo(atOnce);
    }
}

TEST_F(DmxDecoding, AppliesEveryChangedChannelWherever) {
    // Modes shorter than a word of channels, of one word, and of words and a part, changed at their ends, between and
    // at two places at once, and then changed back.
    for (const std::size_t channels : {1, 5, 8, 9, 13, 16, 21}) {
        // Starts at 7, so that stepping up and back down never wraps around.
        std::vector<std::uint8_t> levels(channels, 7);
        Receive(levels);
        PlainFixture& fixture = AddPatched(std::vector<Parameter>(channels, EightBit({Command(Dimmer)})));
        for (std::size_t first = 0; first < channels; ++first) {
            for (std::size_t last = first; last < channels; ++last) {
                // Up by one and then down by one brings the levels back to 7 before the next pair
                // of channels, which is why the final intensity is 7 / 255.
                for (const int step : {1, -1}) {
                    levels[first] = static_cast<std::uint8_t>(levels[first] + step);
                    if (last != first)
                        levels[last] = static_cast<std::uint8_t>(levels[last] + step);
                    fixture.Commands = 0;
                    Receive(levels);
                    // Each channel has exactly one command, so the count equals the number of
                    // changed channels: one where both ends coincide, otherwise two.
                    EXPECT_EQ(fixture.Commands, first == last ? 1 : 2)
                        << channels << ": " << first << ", " << last << " by " << step;
                }
            }
        }
        EXPECT_FLOAT_EQ(fixture.Target(Feature::Intensity), 7 / 255.0f) << channels;
        project.Selectables.RemoveWithoutUndo(fixture);
    }
}

TEST_F(DmxDecoding, ARepatchReadsTheNewChannelsAtOnce) {
    PlainFixture& fixture = AddPatched({EightBit({Command(Dimmer)})});
    Receive({51, 102});
    // No levels arrive after this, so the new value can only come from the patch itself: channel 1
    // holds 102, and 102 / 255 = 0.4.
    fixture.Controller().Patch.Set({&universe, 1}, WithoutUndo);
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Intensity), 0.4f);

    Universe& other = Tests::AddUniverse(project, 2);
    // The level is in place before the fixture moves to this universe, still at channel 1: 153 /
    // 255 = 0.6.
    Tests::ReceiveLevels(other, 1, {153});
    fixture.Controller().Patch.Universe.Set(&other, WithoutUndo);
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Intensity), 0.6f);
}

TEST_F(DmxDecoding, LevelsThatArriveWhileOthersAreAnnouncedAreTheOnesDecoded) {
    // Hears the universe before its devices do, and lets a live packet in while the merge of the project's own levels
    // is still being announced.
    struct Interloper final : DocumentNodeExtension {
        explicit Interloper(Universe& universe, Communication::Base::Universe& source)
            : DocumentNodeExtension(UINT32_MAX), Source(source) {
            universe.AddExtension(*this);
        }
        void Released(DocumentNode&) override {}
        void NodeChanged(DocumentNode&, PropertyId id, bool) override {
            // The exchange lets only the first announcement through. Later ones, including those
            // that the new levels bring about, must not send again.
            if (id == Universe::LiveLevelsChangedId && !std::exchange(Arrived, true))
                Source.SetPrimaryLevels(AllAt(204));
        }
        Communication::Base::Universe& Source;
        bool Arrived = false;
    };

    LiveUniverse& source = Publish(0);
    source.SetPrimaryLevels(AllAt(0));
    PlainFixture& fixture = AddPatched({EightBit({Command(Dimmer)})});
    Interloper interloper(universe, source);
    // Sends 51, which alone would give 0.2. The interloper replaces it with 204 during the
    // announcement, and the fixture must end at 204 / 255 = 0.8, not at a value taken from before.
    Receive({51});
    ASSERT_TRUE(interloper.Arrived);
    EXPECT_EQ(universe.GetOutputLevel(0), 204);
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Intensity), 0.8f);
    // Undoes the registration made in the constructor while the local object is still alive.
    universe.RemoveExtension(interloper);
    Withdraw(0);
}

TEST_F(DmxDecoding, AHoldOverridesTheDimmerUntilItsRangeIsLeft) {
    auto latching = Dimmer;
    latching.Latch = true;
    // The second channel holds within 10 to 19 and sets a latching intensity that is 1 over that
    // whole range.
    PlainFixture& fixture = AddPatched(
        {EightBit({Command(Dimmer)}),
         EightBit({Command(latching, {10, 19}, {1, 1}), Command(MechanicalCommand::For(Control::Hold), {10, 19})})});

    Receive({0, 10});
    // Moves the dimmer while the hold is active, still inside the range at its last level, so the
    // intensity stays at 1.
    Receive({51, 19});
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Intensity), 1);
    // One level past the range ends the hold. The dimmer channel has not changed in this step, yet
    // its 51 must take effect now.
    Receive({51, 20});
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Intensity), 0.2f);
}

TEST_F(DmxDecoding, AChangeOfColorModeAppliesTheChannelsThatWereIgnored) {
    PlainFixture& fixture =
        AddPatched({EightBit({Command(MechanicalCommand::For(Control::Hue, CommandMode::Hsl))}),
                    EightBit({Command(MechanicalCommand::For(Control::ColorMode, CommandMode::Hsl), {1, 255})})});
    // Level 0 lies below the range of the color mode command, so the HSL hue is ignored although
    // its channel already holds 51.
    Receive({51, 0});
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Hue), 0);
    // Only the mode channel changes. The hue must be picked up from its unchanged channel, 51 /
    // 255 = 0.2, or it would stay wrong until someone moved it.
    Receive({51, 1});
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Hue), 0.2f);
}

// Level 127 is the middle of 0 to 254. A range that ends at 0.5 stays linear and gives 0.25, while
// one that ends at 1 gives 0.9257 for the wheel and 0.9849 for the frame rather than 0.5.
TEST_F(DmxDecoding, BendsWheelSpeedsThatSpanTheWholeRange) {
    const auto spin = [](Control code) { return MechanicalCommand::For(code, CommandMode::Spin); };
    const auto forward = [](Control code) { return MechanicalCommand::For(code, CommandMode::Forward); };
    for (const auto& [valueTo, wheel, frame] : {std::tuple{1.0f, 0.9257f, 0.9849f}, {0.5f, 0.25f, 0.25f}}) {
        Receive({127});
        PlainFixture& fixture = AddPatched({EightBit(
            {Command(spin(Control::WheelMode)), Command(spin(Control::FrameMode)),
             Command(forward(Control::WheelDirection)), Command(spin(Control::WheelSpeed), {0, 254}, {0, valueTo}),
             Command(spin(Control::FrameSpeed), {0, 254}, {0, valueTo})})});
        Step(500);

        // A turn takes 2 s at a speed of 0, and 1 s at 1.
        EXPECT_NEAR(2 - 0.5f * 8 / fixture.State.Wheels[0].Position, wheel, 0.0002f);
        EXPECT_NEAR(2 - 0.5f * 360 / std::abs(fixture.State.Wheels[0].Angle), frame, 0.0002f);
    }
}

TEST_F(DmxDecoding, SkipsWhatPointsOutsideTheUniverseOrTheMode) {
    auto parameters = SixteenBitPan();
    // The dimmer in front shifts both pan bytes by one, so the index of the low byte has to move
    // from 1 to 2.
    parameters.insert(parameters.begin(), EightBit({Command(Dimmer)}));
    parameters[1].LowByteIndex = 2;
    // Fills the last two of the 512 channels. The dimmer at 510 is read, but the low byte of pan
    // would be at 512, past the end, so pan keeps its 0.5 instead of using the high byte alone.
    Receive({255, 255}, 510);
    PlainFixture& atTheEnd = AddPatched(parameters, 510);
    EXPECT_FLOAT_EQ(atTheEnd.Target(Feature::Intensity), 1);
    EXPECT_FLOAT_EQ(atTheEnd.Target(Feature::Pan), 0.5f);

    // A start address far outside the universe must do no harm, and the mode still reports its
    // three channels.
    EXPECT_EQ(AddPatched(parameters, 60000).Controller().GetChannelCount(), 3);
    // Valid indices run from 0 to 2 here, so these are just outside at either end. Such a pan is
    // neither decoded nor encoded.
    for (const std::int16_t lowByte : {-1, 3}) {
        parameters[1].LowByteIndex = lowByte;
        PlainFixture& fixture = AddPatched(parameters);
        EXPECT_FLOAT_EQ(fixture.Target(Feature::Pan), 0.5f);
        EXPECT_FALSE(fixture.SetControlValue(Pan, 1));
    }
}

TEST_F(DmxDecoding, AChangeOfModeRestartsTheFixtureFromAllOfItsControllers) {
    PlainFixture& fixture = AddPatched({EightBit({Command(Dimmer)})});
    FixtureController& second =
        fixture.AddController({Mode({}, "Iris", {EightBit({Command(MechanicalCommand::For(Control::Iris))})}),
                               Mode({}, "Frost", {EightBit({Command(MechanicalCommand::For(Control::Frost))})})});
    second.Patch.Set({&universe, 1}, WithoutUndo);
    Receive({255, 51});

    // The log starts after all patching, so it holds only what the mode change announces on the
    // universe.
    Tests::ChangeLog log(universe);
    second.ActiveMode.Set(1, WithUndo);
    EXPECT_THAT(log.Take(), ElementsAre(Universe::PatchChangedId));
    // The iris was at 0.2 from the same channel. The new mode has no iris, so the fixture must
    // drop the old target, while the first controller's dimmer is applied again.
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Iris), 0);
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Frost), 0.2f);
    EXPECT_FLOAT_EQ(fixture.Target(Feature::Intensity), 1);
    EXPECT_EQ(fixture.GetActiveModeNames(), "Standard, 1 ch, Frost, 1 ch");
}

// Has no expectations of its own: it passes if both threads get through. One changes levels and
// steps the mechanics without pause while the other adds, edits and removes fixtures.
TEST_F(DmxDecoding, GoesOnWhileFixturesAreEditedAndDeleted) {
    // The thread uses the universe and the manager by reference. As a local, it is stopped and
    // joined at the end of the test body, before those members are destroyed.
    std::jthread input([&](const std::stop_token& stop) {
        for (std::uint8_t level = 0; !stop.stop_requested(); ++level) {
            universe.SetLiveLevels(0, std::vector<std::uint8_t>(8, level));
            universe.UpdateLevels(true);
            manager.StepMechanics();
        }
    });
    for (std::uint16_t round = 0; round < 200; ++round) {
        PlainFixture& fixture = AddPatched(SixteenBitPan());
        // Odd rounds choose index 1, which the controller's single mode does not have, so decoding
        // also meets a fixture without an active mode.
        fixture.Controller().ActiveMode.Set(round % 2, WithoutUndo);
        fixture.Patch(1, &universe, round % 4, WithoutUndo);
        fixture.SetControlValue(Pan, 0.25f);
        project.Selectables.RemoveWithoutUndo(fixture);
    }
}

using DmxEncoding = FixtureRig;

TEST_F(DmxEncoding, WritesToTheUniverseOrTheFeedbackButNeverOverLiveInput) {
    PlainFixture& fixture = AddPatched(SixteenBitPan());
    EXPECT_TRUE(fixture.SetControlValue(Pan, 0.5f));
    // Half of 65535 is 32767.5 and is cut to 32767, which splits into 127 * 256 + 255.
    EXPECT_THAT(Output(2), ElementsAre(127, 255));
    EXPECT_NEAR(fixture.Target(Feature::Pan), 0.5f, 0.0001f);

    UniverseFeedbackBuffer feedback;
    // With a feedback buffer the levels go there, as universe, channel and level, and the universe
    // keeps its output.
    EXPECT_TRUE(fixture.SetControlValue(Pan, 1, &feedback));
    EXPECT_THAT(feedback.GetDmxLevels(),
                ElementsAre(testing::FieldsAre(&universe, 0, 255), testing::FieldsAre(&universe, 1, 255)));
    EXPECT_THAT(Output(2), ElementsAre(127, 255));

    // From here on the universe is linked to a live source. The request still succeeds, but the
    // output must remain that of the source.
    Publish(0);
    ASSERT_TRUE(universe.IsLinked());
    const auto live = Output(2);
    EXPECT_TRUE(fixture.SetControlValue(Pan, 1));
    EXPECT_EQ(Output(2), live);
}

TEST_F(DmxEncoding, FindsTheNearestLevel) {
    const auto iris = MechanicalCommand::For(Control::Iris, CommandMode::None, 0);
    const auto blade = MechanicalCommand::For(Control::BladeAngle);
    const auto slot = MechanicalCommand::For(Control::WheelSlot, CommandMode::Position);
    const auto open = MechanicalCommand::For(Control::Shutter, CommandMode::ShutterOpen);
    const auto closed = MechanicalCommand::For(Control::Shutter, CommandMode::ShutterClosed);
    const auto pitch = MechanicalCommand::For(Control::Pitch, CommandMode::Position);
    const auto secondPump = MechanicalCommand::For(Control::Generic, CommandMode::None, 2);
    auto latching = Dimmer;
    latching.Latch = true;

    // One channel carries all commands, so each request has to pick its own ranges among
    // overlapping ones.
    PlainFixture& fixture = AddPatched({EightBit(
        {Command(iris, {0, 100}, {0, 0.25f}), Command(iris, {150, 250}, {1, 0.75f}), Command(blade, {0, 60}, {-30, 30}),
         Command(slot, {10, 19}, {1, 1}), Command(slot, {20, 29}, {2, 2}), Command(closed, {0, 3}),
         Command(open, {4, 7}), Command(pitch), Command(latching), Command(secondPump, {9, 10})})});

    constexpr int NotWritten = -1;
    const struct {
        MechanicalCommand Request;
        float Value;
        // The iris has a gap between 0.25 and 0.75. A request for 0.3 goes to the nearer end at
        // level 100, 0.6 to the one at 250, and 0.5, equally far from both, to the earlier
        // command. 0.8 lies on the falling range: 150 + 0.2 / 0.25 * 100 = 230.
        int Level;
    } cases[] = {{iris, 0.125f, 50},     {iris, 0.8f, 230},        {iris, 0.3f, 100},
                 {iris, 0.5f, 100},      {iris, 0.6f, 250},        {blade, -1, 29},
                 {slot, 2.4f, 20},       {slot, 2.6f, NotWritten}, {open, 0, 4},
                 {pitch, 1, NotWritten}, {Dimmer, 1, NotWritten},  {secondPump, 0.5f, 127},
                 {closed, 0, 0},         {iris, NAN, NotWritten},  {secondPump, NAN, NotWritten}};
    for (const auto& [request, value, level] : cases) {
        SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(request.Code) << " at " << value);
        // Puts a known level back before each case, so a refused request shows as an untouched 99.
        Receive({99});
        EXPECT_EQ(fixture.SetControlValue(request, value), level != NotWritten);
        EXPECT_THAT(Output(1), ElementsAre(level != NotWritten ? level : 99));
    }
}

using ControllerModes = FixtureRig;

TEST_F(ControllerModes, ACopyTakesTheModeMostLikeItsSources) {
    const Uuid shared = Uuid::Create();
    const auto channels = [](std::size_t count) { return std::vector(count, Parameter("Channel")); };
    PlainFixture target(&project);
    FixtureController& copy = target.AddController({Mode({}, "A", channels(1)), Mode({}, "B", channels(2)),
                                                    Mode({}, "C", channels(2)), Mode(shared, "D", channels(3))});
    // From strongest to weakest: the same identifier wins over name and channel count, then the
    // name, then the first mode with as many channels. Without any likeness, without an active
    // source mode or without matching, the first mode is taken.
    const struct {
        Mode Source;
        std::int32_t SourceIndex;
        bool MatchMode;
        std::int32_t Expected;
    } cases[] = {{Mode(shared, "C", channels(2)), 0, true, 3},  {Mode({}, "C", channels(2)), 0, true, 2},
                 {Mode({}, "X", channels(2)), 0, true, 1},      {Mode({}, "X", channels(9)), 0, true, 0},
                 {Mode(shared, "D", channels(3)), -1, true, 0}, {Mode(shared, "D", channels(3)), 0, false, 0}};
    for (const auto& each : cases) {
        PlainFixture fixture(&project);
        FixtureController& source = fixture.AddController({each.Source});
        source.ActiveMode.Set(each.SourceIndex, WithoutUndo);
        source.Patch.Set({&universe, 7}, WithoutUndo);
        // Starts from index 1, so an expected 0 has to be chosen by the copy and cannot be left
        // over.
        copy.ActiveMode.Set(1, WithoutUndo);
        copy.CopyInstanceFrom(source, each.MatchMode);
        EXPECT_EQ(copy.ActiveMode.Get(), each.Expected) << each.Source.Name;
        // The patch is taken over in each case, whether or not a mode matched.
        EXPECT_EQ(copy.Patch.Get(), (PatchAddress{&universe, 7}));
    }
}

TEST_F(ControllerModes, AnswerAlikeWithoutTheirIndexAndWithAStaleOne) {
    auto latching = MechanicalCommand::For(Control::Iris);
    latching.Latch = true;
    Mode mode({}, "Standard", {EightBit({Command(Dimmer), Command(latching)})});
    // A control without a mode matches any command with its code, but a different mode or another
    // cell does not. The latching iris does not count as having an iris.
    const auto check = [&](bool hasIris) {
        EXPECT_TRUE(mode.HasControl(Dimmer));
        EXPECT_TRUE(mode.HasControl({.Code = Control::Intensity}));
        EXPECT_FALSE(mode.HasControl(MechanicalCommand::For(Control::Intensity, CommandMode::Primaries)));
        EXPECT_FALSE(mode.HasControl(MechanicalCommand::For(Control::Intensity, CommandMode::DirectColor, 2)));
        EXPECT_EQ(mode.HasControl(MechanicalCommand::For(Control::Iris)), hasIris);
    };
    check(false);
    mode.BuildCellModes();
    check(false);
    // Changes the parameters without rebuilding, so the index no longer covers them all. The
    // answer must still include the new iris.
    mode.Parameters.push_back(EightBit({Command(MechanicalCommand::For(Control::Iris))}));
    check(true);
    mode.BuildCellModes();
    check(true);
}

TEST_F(ControllerModes, EncodeAlikeOnlyWithTheSameChannelsAndCommands) {
    const auto withDimmer = [] {
        std::vector<Parameter> parameters = SixteenBitPan();
        parameters.push_back(EightBit({Command(Dimmer)}));
        return parameters;
    };
    Mode mode({}, "Pan", withDimmer());
    mode.BuildCellModes();
    // The result holds channel indices, their levels and how many of the two places are used. The
    // dimmer needs only one, so its second place stays zero.
    EXPECT_THAT(mode.EncodeDmxLevels(Pan, 1),
                testing::Optional(testing::FieldsAre(ElementsAre(0, 1), ElementsAre(255, 255), 2)));
    EXPECT_THAT(mode.EncodeDmxLevels(Dimmer, 1),
                testing::Optional(testing::FieldsAre(ElementsAre(2, 0), ElementsAre(255, 0), 1)));
    EXPECT_FALSE(mode.EncodeDmxLevels(MechanicalCommand::For(Control::Zoom), 1));

    // Gives the other mode its own identifier and name, so that likeness can rest only on channels
    // and commands.
    const auto changed = [&](const std::function<void(std::vector<Parameter>&)>& change, bool indexed = true) {
        std::vector<Parameter> parameters = withDimmer();
        change(parameters);
        Mode other(Uuid::Create(), "Other", std::move(parameters));
        if (indexed)
            other.BuildCellModes();
        return other;
    };
    const auto same = [](auto&) {};
    const struct {
        Mode Other;
        bool PanAlike, DimmerAlike;
    } cases[] = {
        {mode.Clone(), true, true},
        {changed([](auto& parameters) { parameters[1].Name = "Fine"; }), true, true},
        {changed([](auto& parameters) { parameters[2].Commands[0].DmxTo = 127; }), true, false},
        {changed([](auto& parameters) { parameters[0].LowByteIndex = 2; }), false, true},
        {changed([](auto& parameters) { parameters[0].Type = Parameter::Types::EightBit; }), false, true},
        {changed([](auto& parameters) { parameters[0].Commands[0].DmxTo = 32767; }), false, true},
        {changed([](auto& parameters) { parameters.push_back(EightBit({})); }), false, false},
        {changed(same, false), false, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(mode.EncodesLike(each.Other, Control::Pan), each.PanAlike) << &each - cases;
        EXPECT_EQ(mode.EncodesLike(each.Other, Control::Intensity), each.DimmerAlike) << &each - cases;
    }

    // What a mode has decoded makes no difference.
    PlainFixture& fixture = AddPatched(withDimmer());
    Receive({10, 20, 30});
    EXPECT_TRUE(mode.EncodesLike(*fixture.Controllers.GetAt(0)->GetActiveMode(), Control::Pan));
}

TEST_F(ControllerModes, TellWhichColorChannelsACellHas) {
    const struct {
        std::vector<Control> Codes;
        std::uint16_t Flags;
    } cases[] = {{{Control::ColorTemperature}, 1},
                 {{Control::ColorTemperature, Control::Primary1}, 15},
                 {{Control::WhitePoint, Control::Lightness}, 0},
                 {{Control::Hue, Control::Led8, Control::Intensity}, 0x101}};
    // The commands belong to cell 2 of a mode that is not active, so the flags must take in
    // inactive modes while cell 1 stays at 0.
    for (const auto& [codes, flags] : cases) {
        Mode inactive({}, "Other");
        for (const Control code : codes)
            inactive.Parameters.push_back(EightBit({Command(MechanicalCommand::For(code, CommandMode::None, 2))}));
        PlainFixture fixture(nullptr);
        fixture.AddController({Mode({}, "Active"), inactive});
        EXPECT_EQ(fixture.GetControlFlags(2), flags);
        EXPECT_EQ(fixture.GetControlFlags(1), 0);
    }

    const PlainFixture& fixture = AddPatched(
        {EightBit({Command({.Code = Control::Intensity, .ControlMode = CommandMode::DirectColor, .LastCell = 2}),
                   Command({.Code = Control::Hue, .ControlMode = CommandMode::Hsl, .FirstCell = 2, .LastCell = 3})})});
    EXPECT_EQ(fixture.GetCellMode(1), CommandMode::DirectColor);
    EXPECT_EQ(fixture.GetCellMode(2), CommandMode::Hsl);
    EXPECT_EQ(fixture.GetCellMode(3), CommandMode::None);
    EXPECT_EQ(fixture.GetCellMode(0, 1), CommandMode::None);
}

TEST(ControlSet, KeepsRangesSortedAndApart) {
    using Ranges = FixtureControlSet::Ranges;
    // Touching ranges join as well as overlapping ones. In the last case 0.2 to 0.9 bridges three
    // separate ranges and leaves a single one.
    const std::pair<Ranges, Ranges> cases[] = {
        {{{0, 0.5f}, {0.25f, 1}}, {{0, 1}}},
        {{{0.5f, 0.6f}, {0, 0.5f}}, {{0, 0.6f}}},
        {{{0.8f, 1}, {0, 0.1f}, {0.4f, 0.5f}, {2, 3}}, {{0, 0.1f}, {0.4f, 0.5f}, {0.8f, 1}, {2, 3}}},
        {{{0, 0.3f}, {0.5f, 0.6f}, {0.8f, 1}, {0.2f, 0.9f}}, {{0, 1}}}};
    for (const auto& [added, expected] : cases) {
        Ranges ranges;
        for (const auto& range : added)
            FixtureControlSet::AddRange(ranges, range);
        EXPECT_EQ(ranges, expected);
    }
}

TEST_F(ControllerModes, SumUpToAControlSet) {
    using Range = FixtureControlSet::Range;
    const auto shutter = [](CommandMode mode) { return Command(MechanicalCommand::For(Control::Shutter, mode)); };
    auto latching = Dimmer;
    latching.Latch = true;

    FixtureControlSet own;
    AddPatched(
        {EightBit({shutter(CommandMode::Strobe), shutter(CommandMode::ShutterOpen), shutter(CommandMode::ShutterOpen),
                   Command(latching), Command(MechanicalCommand::For(Control::Zoom), {0, 255}, {1, 0.5f}),
                   Command(MechanicalCommand::For(Control::Led3)),
                   Command(MechanicalCommand::For(Control::BladeEdgeB), {0, 255}, {0.7f, 0}),
                   Command({.Code = Control::Pan, .LastCell = 2})})})
        .BuildControlSet(own);
    // Set by hand, since wheels are compared below between two sets with equal lists.
    own.Wheels = {{.Key = "a"}, {}};

    FixtureControlSet set;
    // Axis 1 is already known as endless. Merging must keep that flag and add axis 0 behind it, so
    // the order is that of arrival and not of index.
    set.PanAxes = {{.Index = 1, .Endless = true}};
    set.Wheels = own.Wheels;
    set.Merge(own);
    // Both open commands collapse into one entry at -2, and the strobe's 0 to 1 is spread over the
    // fixture's range of 1 to 11.
    EXPECT_THAT(set.Shutter, ElementsAre(Range{-2, -2}, Range{1, 11}));
    // The zoom range is 10 to 50, so values from 1 down to 0.5 become 50 and 10 + 0.5 * 40 = 30,
    // stored in ascending order.
    EXPECT_THAT(set.Zoom, ElementsAre(Range{30, 50}));
    EXPECT_THAT(set.Leds[2], ElementsAre(Range{0, 1}));
    // A latching command adds nothing to the intensity.
    EXPECT_TRUE(set.Intensity.empty());
    EXPECT_EQ(set.MaxBladeEdge, 0.7f);
    EXPECT_EQ(set.PanAxes, (FixtureControlSet::Axes{{1, true, true}, {0, true, false}}));
    // Two lists of two wheels leave three, so only one pair is folded together.
    EXPECT_EQ(set.Wheels.size(), 3u);
}

} // namespace Model::Base
