/*
 * Follows commands from ApplyControl to the MechanicalState that a handler fetches, checking
 * travel times, modes, latches and targets that do not exist. The tests use the rig: they send a
 * command, let the stepped clock run through After and compare the state with figures worked out
 * from the motor times in the parameters. A test that changes parameters calls Build or
 * SetParameters to make them count. The last two tests need no manager and check the arithmetic of
 * MechanicalState alone.
 */
#include "Tests/Model/RealTime/MechanicsRig.h"

namespace Model::RealTime {

using Motion = MechanicsRig;
using enum ControlResult;

TEST_F(Motion, PanTravelsAtTheMotorsSpeedAndThenFallsSilent) {
    // The idle second must not count towards the move that follows, which starts from the time of
    // its command.
    EXPECT_EQ(After(1000).Axes[0].Pan, 0);
    EXPECT_EQ(Send(Control::Pan, 1, Mode::Position), Applied);
    EXPECT_NEAR(After(500).Axes[0].Pan, 0.5f, 0.001f);
    EXPECT_NEAR(After(500).Axes[0].Pan, 1, 0.001f);

    // One more cycle delivers what is left of the move before the counter is cleared. Repeating a
    // target already reached must then cause no call at all.
    After(25);
    m_calls = 0;
    Send(Control::Pan, 1, Mode::Position);
    After(500);
    EXPECT_EQ(m_calls, 0);
}

TEST_F(Motion, SpeedAndFadeTimeSlowAMoveButNeverHastenIt) {
    // The range runs from -1 to 1, two units, and takes 2 s at speed 1 and 6 s at speed 0. Speed
    // 0.5 means 4 s, so half a second covers 0.25, and speed 0 covers 1/6. A fade time of 5 s
    // covers a tenth of the way from 0 to 1, whereas 0.1 s is beyond the motor, which still needs
    // its full second.
    m_parameters.Axes[0].Tilt.FullRange = {2, 6};
    struct Case {
        Control Code;
        float Value;
        float TiltAfterHalfASecond;
    };
    for (const Case& test : {Case{Control::TiltSpeed, 0.5f, 0.25f},
                             {Control::PanTiltSpeed, 0, 1.0f / 6},
                             {Control::AxisFadeTime, 5, 0.1f},
                             {Control::AxisFadeTime, 0.1f, 0.5f}}) {
        Build();
        Send(test.Code, test.Value, Mode::Position);
        Send(Control::Tilt, 1, Mode::Position);
        EXPECT_NEAR(After(500).Axes[0].Tilt, test.TiltAfterHalfASecond, 0.001f);
    }
}

TEST_F(Motion, AHeldMoveGoesOnFromWhereItStopped) {
    Send(Control::Pan, 1, Mode::Position);
    After(250);
    // Speed -1 holds the axis. The two seconds spent holding must not be made up for later, so 250
    // ms at full speed lead from 0.25 to 0.5.
    Send(Control::PanSpeed, -1, Mode::Position);
    EXPECT_NEAR(After(2000).Axes[0].Pan, 0.25f, 0.001f);
    Send(Control::PanSpeed, 1, Mode::Position);
    EXPECT_NEAR(After(250).Axes[0].Pan, 0.5f, 0.001f);
}

TEST_F(Motion, TheTwoLayersOfAnAxisAddUp) {
    // Values from 0 to 1 stand for -1 to 1, so 0.375 is an offset of -0.25 and the 1 sent next
    // stays 1, which adds up to 0.75.
    MechanicalCommand offset = MechanicalCommand::For(Control::Pitch);
    offset.Selector = 1;
    m_mechanical.ApplyControl(offset, 0.375f);
    Send(Control::Pitch, 1);
    EXPECT_FLOAT_EQ(After(2000).Axes[0].Pitch, 0.75f);
}

TEST_F(Motion, AWheelTakesTheShorterWayRound) {
    struct Case {
        bool Linear;
        float Slot;
        float Early;
        float Final;
    };
    // Slots count from 1 and positions from 0. Eight slots in 0.2 s make 0.4 of a slot in 10 ms,
    // so 0.4 means forwards and 7.6 backwards. Slot 5 is equally far both ways and goes backwards,
    // slot 11 wraps to position 2 and slot 0 to position 7. A linear wheel cannot pass its ends
    // and takes the long way to 7.
    for (const Case& test : {Case{false, 8, 7.6f, 7},
                             {true, 8, 0.4f, 7},
                             {false, 5, 7.6f, 4},
                             {false, 11, 0.4f, 2},
                             {false, 0, 7.6f, 7}}) {
        m_parameters.Wheels[0].Linear = test.Linear;
        Build();
        Send(Control::WheelSlot, test.Slot, Mode::Position);
        EXPECT_NEAR(After(10).Wheels[0].Position, test.Early, 1e-4f) << test.Slot;
        EXPECT_EQ(After(500).Wheels[0].Position, test.Final) << test.Slot;
    }
}

TEST_F(Motion, AFrameArrivesAtANegativeAngle) {
    Send(Control::FrameAngle, -90, Mode::Position);
    // A turn takes 1 s, so 100 ms cover 36 degrees, backwards from 360 to 324. The result is kept
    // from 0 up to 360, which turns -90 into 270.
    EXPECT_NEAR(After(100).Wheels[0].Angle, 324, 0.01f);
    EXPECT_EQ(After(500).Wheels[0].Angle, 270);
}

TEST_F(Motion, SpinTakesOnlyTheCommandsOfItsMode) {
    EXPECT_EQ(Send(Control::FrameSpeed, 0, Mode::Spin), Missed);
    EXPECT_EQ(Send(Control::FrameMode, 0, Mode::Spin), ModeChanged);
    EXPECT_EQ(Send(Control::FrameMode, 0, Mode::Spin), Applied);
    EXPECT_EQ(Send(Control::FrameAngle, 90, Mode::Position), Missed);
    // The spin starts at its fastest, one turn a second, so 1.25 turns end at 90 degrees. Speed 0
    // then takes 10 s for a turn, and the 5 s below make half of one.
    EXPECT_NEAR(After(1250).Wheels[0].Angle, 90, 0.01f);

    Send(Control::FrameSpeed, 0, Mode::Spin);
    Send(Control::FrameDirection, 0, Mode::Backward);
    EXPECT_NEAR(After(5000).Wheels[0].Angle, 270, 0.05f);
}

TEST_F(Motion, LeavingAPanSpinDropsItsSpeed) {
    Send(Control::PanMode, 0, Mode::Spin);
    // This is the slowest spin. If the value outlived the change of mode, the move below would
    // crawl and miss 0.5 after half a second.
    Send(Control::PanSpeed, 0, Mode::Spin);
    EXPECT_EQ(Send(Control::PanMode, 0, Mode::Position), ModeChanged);
    Send(Control::Pan, 1, Mode::Position);
    EXPECT_NEAR(After(500).Axes[0].Pan, 0.5f, 0.001f);
}

TEST_F(Motion, AWheelWithoutSlotsStandsStill) {
    m_parameters.Wheels[0].SlotCount = 0;
    Build();
    EXPECT_EQ(Send(Control::WheelSlot, 2, Mode::Position), Missed);
    EXPECT_EQ(Send(Control::WheelAuxiliary1, 0), Missed);
    Send(Control::WheelMode, 0, Mode::Spin);
    EXPECT_EQ(After(100).Wheels[0], MechanicalState::WheelState());
}

TEST_F(Motion, EverySingleControlReachesItsOutputLatchesAndIsReleased) {
    // The pointers stay good throughout because the handler fetches each state into the same
    // m_state.
    const std::pair<Control, const float*> outputs[] = {{Control{2}, &m_state.Blinder},
                                                        {Control{4}, &m_state.Iris},
                                                        {Control{5}, &m_state.Zoom},
                                                        {Control{6}, &m_state.Frost},
                                                        {Control{8}, &m_state.Focus},
                                                        {Control{20}, &m_state.ColorFlags[0]},
                                                        {Control{24}, &m_state.ColorFlags[4]},
                                                        {Control{25}, &m_state.FilamentAngle},
                                                        {Control{70}, &m_state.ScaleHorizontal},
                                                        {Control{71}, &m_state.ScaleVertical},
                                                        {Control{72}, &m_state.KeystoneHorizontal},
                                                        {Control{73}, &m_state.KeystoneVertical},
                                                        {Control{74}, &m_state.SegmentHorizontal},
                                                        {Control{75}, &m_state.SegmentVertical}};
    for (const auto& [code, output] : outputs) {
        SCOPED_TRACE(static_cast<int>(code));
        // While the latched value holds, the plain command after it must not get through. Once
        // released, the same plain command sets the target, which GetTarget shows without letting
        // time pass.
        m_mechanical.ApplyControl(Latching(code), 0.25f);
        Send(code, 0.75f);
        After(250);
        EXPECT_EQ(*output, 0.25f);

        m_mechanical.Release(Latching(code));
        Send(code, 0.75f);
        EXPECT_EQ(m_mechanical.GetTarget(code), 0.75f);
    }
}

TEST_F(Motion, CommandsOutsideTheFixtureReachNothing) {
    // A copy is needed here, since After returns a reference to the state that later cycles
    // overwrite.
    const MechanicalState before = After(25);
    // Axes count from 1 and the rig has a single one, so 0 and 2 both miss. A range whose first
    // cell lies after its last is empty. The wheel slot near the end is refused only for its
    // latch, as the same command without one moves the wheel.
    const MechanicalCommand commands[] = {
        MechanicalCommand::For(Control::Pan, Mode::Position, 0),
        MechanicalCommand::For(Control::Pan, Mode::Position, 2),
        MechanicalCommand::For(Control::BladeInsertion, Mode::None, 5),
        MechanicalCommand::For(Control::Shutter, Mode::Position),
        MechanicalCommand::For(Control::Hold),
        MechanicalCommand::For(Control{118}, Mode::DirectColor),
        {.Code = Control::Generic, .FirstCell = 2, .LastCell = 1},
        {.Code = Control::MasterIntensity, .Selector = 2, .FirstCell = 1, .LastCell = 1},
        Latching(Control::WheelSlot, Mode::Position),
        Latching(Control::FramingRotation),
    };
    for (const MechanicalCommand& command : commands) {
        EXPECT_EQ(m_mechanical.ApplyControl(command, 0.3f), Missed) << static_cast<int>(command.Code);
        // Releasing a command that never landed must change nothing either.
        m_mechanical.Release(command);
    }
    EXPECT_EQ(Send(Control::Zoom, NAN), Missed);
    EXPECT_EQ(After(500), before);

    // A range reaching beyond the fixture is not refused but cut to the two channels there are.
    m_mechanical.ApplyControl({.Code = Control::Generic, .FirstCell = 0, .LastCell = 65535}, 0.5f);
    EXPECT_THAT(After(25).GenericChannels, testing::ElementsAre(0.5f, 0.5f));
}

TEST_F(Motion, BladeEdgesBecomeAnInsertionAndAnAngle) {
    Send(Control::BladeInsertion, 0.1f);
    Send(Control::BladeEdgeB, 1);
    // The two edges add their mean to the insertion, 0.1 + (0 + 1) / 2 = 0.6, and their difference
    // gives the slope, atan(0.5) = 26.565 degrees.
    EXPECT_FLOAT_EQ(After(25).Blades[0].Insertion, 0.6f);
    EXPECT_NEAR(m_state.Blades[0].Angle, 26.565f, 0.001f);

    // With direct blades the edges no longer count and the angle comes from its own control. New
    // parameters leave the earlier commands in place, so the insertion of 0.1 survives until the
    // Reset below.
    m_parameters.DirectBlades = true;
    m_mechanical.SetParameters(m_parameters);
    m_mechanical.RequestRefresh();
    EXPECT_EQ(After(25).Blades[0], (MechanicalState::BladeState{0.1f, 0}));
    Send(Control::BladeAngle, -10);
    EXPECT_EQ(After(25).Blades[0], (MechanicalState::BladeState{0.1f, -10}));

    m_mechanical.Reset();
    EXPECT_EQ(After(25).Blades[0], MechanicalState::BladeState());
}

TEST_F(Motion, EveryPartMovesWhenACommandReachesItAfterItStoodStill) {
    struct Case {
        Control Code;
        Mode ControlMode;
        float Value;
        float MechanicalState::*Single = nullptr;
        float (*Output)(const MechanicalState&) = nullptr;
    };
    // Most values arrive unchanged as 0.5. The pan is sent as 0.75 because 0 to 1 is spread over
    // -1 to 1, and slot 3 is position 2.
    const Case cases[] = {
        {Control::Zoom, Mode::None, 0.5f, &MechanicalState::Zoom},
        {Control::Iris, Mode::None, 0.5f, &MechanicalState::Iris},
        {Control::Pan, Mode::Position, 0.75f, nullptr, [](const MechanicalState& state) { return state.Axes[0].Pan; }},
        {Control::WheelSlot, Mode::Position, 3, nullptr,
         [](const MechanicalState& state) { return state.Wheels[0].Position; }},
        {Control::BladeInsertion, Mode::None, 0.5f, nullptr,
         [](const MechanicalState& state) { return state.Blades[0].Insertion; }},
        {Control::Generic, Mode::None, 0.5f, nullptr,
         [](const MechanicalState& state) { return state.GenericChannels[0]; }},
        {Control::Led2, Mode::DirectColor, 0.5f, nullptr,
         [](const MechanicalState& state) { return state.Cells[0].Leds[1]; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.Code));
        Build();
        // A move of the cell alone lets every other part be found at rest.
        Send(Control::MasterIntensity, 0.5f);
        After(100);
        Send(test.Code, test.Value, test.ControlMode);
        const MechanicalState& state = After(2000);
        EXPECT_EQ(test.Single ? state.*test.Single : test.Output(state), test.Code == Control::WheelSlot ? 2 : 0.5f);
    }
}

TEST_F(Motion, AMoveFromRestStartsWithItsCommandWhileOthersMove) {
    Send(Control::Pan, 1, Mode::Position);
    After(500);
    Send(Control::Iris, 1);
    // The iris needs 200 ms for its whole way. If its move were counted from the last time it
    // stood still, it would already be finished here.
    EXPECT_NEAR(After(100).Iris, 0.5f, 0.001f);
    Send(Control::Led1, 1, Mode::DirectColor);
    EXPECT_EQ(CellAfter().Leds[0], 1);
    // The pan has travelled for 500 + 100 + 25 ms, undisturbed by the other two commands.
    EXPECT_NEAR(m_state.Axes[0].Pan, 0.625f, 0.001f);
}

TEST_F(Motion, AnImmediateStepEndsAHeldMoveToo) {
    Send(Control::WheelSlot, 5, Mode::Position);
    Send(Control::WheelSpeed, -1, Mode::Position);
    Send(Control::Pan, 1, Mode::Position);
    EXPECT_EQ(After(100).Wheels[0].Position, 0);

    m_clock.Step(std::chrono::milliseconds(25));
    // An immediate step puts every part at its target, even the wheel held by speed -1 and the pan
    // that is only under way.
    m_manager.StepMechanics(true);
    EXPECT_EQ(m_state.Wheels[0].Position, 4);
    EXPECT_EQ(m_state.Axes[0].Pan, 1);
}

TEST(MechanicalState, AnAccessoryAddsItsEffect) {
    MechanicalState host{.Cells = {{.ShutterClosure = 0.5f}, {}}, .Frost = 0.7f, .Iris = 0.2f, .Axes = {{0.1f, 0.2f}}};
    host.Combine({.Cells = {{.ShutterClosure = 0.5f, .StrobeIndicator = 4}},
                  .Frost = 0.7f,
                  .Focus = 0.3f,
                  .Iris = 0.6f,
                  .Axes = {{0, -0.5f}, {1, 1}}});
    // Light passing two half-closed shutters is a quarter, hence 0.75 closed. Frost adds up but
    // stops at 1, and the larger iris wins. A tilt of -0.5 replaces 0.2, while a pan of 0 leaves
    // 0.1 alone. The accessory's second axis has no counterpart in the host and is dropped.
    EXPECT_EQ(host, (MechanicalState{.Cells = {{.ShutterClosure = 0.75f, .StrobeIndicator = 4}, {}},
                                     .Frost = 1,
                                     .Focus = 0.3f,
                                     .Iris = 0.6f,
                                     .Axes = {{0.1f, -0.5f}}}));
}

TEST(MechanicalState, FlagsFilterWhatTheShutterLetsThrough) {
    MechanicalState::FlagColors colors;
    colors.fill({1, 1, 1});
    colors[0] = {0, 1, 1};
    MechanicalState state{.Cells = {{.ShutterClosure = 0.5f}}, .Blinder = 0.2f, .ColorFlags = {0.25f}};
    // The shutter passes 0.5 and the blinder 0.8 of that, which gives 0.4. The first flag takes a
    // quarter of the red, leaving 0.3; inverted, it takes three quarters and leaves 0.1. White
    // flags change nothing at any position.
    EXPECT_THAT(state.GetColorMixTransmission(0, true, colors, false), Tests::IsNear({0.3f, 0.4f, 0.4f}));
    EXPECT_THAT(state.GetColorMixTransmission(0, true, colors, true), Tests::IsNear({0.1f, 0.4f, 0.4f}));

    state.Iris = 1;
    EXPECT_EQ(state.GetColorMixTransmission(0, true, colors, false), Vector3f());
    // With false as the second argument only the shutter counts, so even the closed iris has no
    // effect.
    EXPECT_EQ(state.GetColorMixTransmission(0, false, colors, false), Vector3f(0.5f, 0.5f, 0.5f));
}

} // namespace Model::RealTime
