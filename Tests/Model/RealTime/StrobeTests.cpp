/*
 * Checks how much of a frame the shutter is closed under the various strobe modes, rates and
 * overrides. Commands set up a pattern on the rig, and the closure is then read at chosen
 * milliseconds, so each figure depends on the total time since Start or Build. The last test asks
 * StrobePattern directly for its random intervals.
 */
#include "Tests/Model/RealTime/MechanicsRig.h"

namespace Model::RealTime {

class Strobe : public MechanicsRig {
protected:
    /// The clock starts on a whole second, so the pattern starts with it.
    void Start(Mode mode, float hertz) {
        // With equal limits the rate is the same whatever value StrobeRate carries.
        m_parameters.Strobe.MinRate = m_parameters.Strobe.MaxRate = hertz;
        Build();
        Send(Control::StrobeRate, 0);
        Send(Control::Shutter, 0, mode);
    }

    float ClosureAfter(int milliseconds) { return CellAfter(milliseconds).ShutterClosure; }
};

TEST_F(Strobe, AFrameShowsTheLast40Milliseconds) {
    Start(Mode::Strobe, 10);
    EXPECT_EQ(ClosureAfter(50), 0);
    // The flash lasts 60 of the 100 ms. At 80 ms the frame holds 20 dark parts in 41; at 110 ms it
    // holds 30 dark ms and 10 of the next flash, so 0.75.
    EXPECT_NEAR(ClosureAfter(30), 0.4878f, 1e-4f);
    EXPECT_FLOAT_EQ(ClosureAfter(30), 0.75f);
    EXPECT_EQ(m_state.Cells[0].StrobeIndicator, 10);

    Send(Control::Shutter, 0, Mode::ShutterClosed);
    // Closing takes effect in full at once, although the last 40 ms still contain light.
    EXPECT_EQ(ClosureAfter(25), 1);
    EXPECT_EQ(m_state.Cells[0].StrobeIndicator, MechanicalState::CellState::ShutterClosed);
}

TEST_F(Strobe, AnyRateGivesAClosureFromZeroToOne) {
    for (const Mode mode : {Mode::Strobe, Mode::StrobeRandomPerEmitter, Mode::StrobeEffect1}) {
        // The rates include a period without end, periods shorter than a frame and periods on both
        // sides of one millisecond. Steps of 7 ms meet them at varying places.
        for (const float hertz : {0.0f, 1e-30f, 26.0f, 40.0f, 999.0f, 1001.0f, 1e30f}) {
            Start(mode, hertz);
            for (int step = 0; step < 20; ++step) {
                const float closure = ClosureAfter(7);
                ASSERT_TRUE(closure >= 0 && closure <= 1) << hertz << " Hz gives " << closure;
            }
        }
    }
}

TEST_F(Strobe, ADutyCycleDimsAFastStrobeEvenly) {
    Start(Mode::Strobe, 100);
    Send(Control::StrobeDuty, 0.25f);
    EXPECT_NEAR(ClosureAfter(100), 0.8f, 0.03f) << "the flash is cut to 2 of 10 ms";
}

TEST_F(Strobe, ANewRateKeepsThePlaceInThePeriod) {
    m_parameters.Strobe = {.MinRate = 5, .MaxRate = 10};
    Build();
    Send(Control::StrobeRate, 1);
    Send(Control::Shutter, 0, Mode::Strobe);
    After(125);
    // At 10 Hz, 125 ms are a quarter into the second period. The flash stays 60 ms long at 5 Hz,
    // so the figure is the one for 80 ms above.
    Send(Control::StrobeRate, 0);
    EXPECT_NEAR(ClosureAfter(30), 0.4878f, 1e-4f) << "a quarter of 200 ms, and 30 more";
}

TEST_F(Strobe, HeldRatesOverrideThePatternUntilItIsSwitchedOff) {
    Start(Mode::Strobe, 10);
    Send(Control::StrobeOpen, 0);
    // At 90 ms the pattern alone would be dark for part of the frame, and at 150 ms, where closed
    // is expected, it would be lit.
    EXPECT_EQ(ClosureAfter(90), 0);
    Send(Control::StrobeClosed, 0);
    EXPECT_EQ(ClosureAfter(60), 1);
    Send(Control::Shutter, 0, Mode::ShutterOpen);
    EXPECT_EQ(ClosureAfter(25), 0);
}

TEST_F(Strobe, ASinglePulseFiresWithEachIntensity) {
    Start(Mode::StrobeSinglePulse, 1);
    EXPECT_EQ(ClosureAfter(60), 0);
    // A single pulse is not averaged over the frame but goes from open to closed within a
    // millisecond.
    EXPECT_EQ(ClosureAfter(1), 1);
    After(500);
    Send(Control::Intensity, 1, Mode::DirectColor);
    EXPECT_EQ(ClosureAfter(50), 0);
    EXPECT_EQ(ClosureAfter(25), 1);
}

TEST_F(Strobe, OnlyTheStrobePerEmitterPartsTheCells) {
    m_parameters.Cells.resize(2);
    for (const Mode mode : {Mode::StrobeRandomPerFixture, Mode::StrobeRandomInUnison, Mode::StrobeRandomPerEmitter}) {
        Build();
        // A fixed seed makes the 5 s of random flashes the same on each run.
        m_mechanical.SeedStrobes(1);
        m_mechanical.ApplyControl({.Code = Control::Shutter, .ControlMode = mode, .FirstCell = 1, .LastCell = 2}, 0);
        bool parted = false;
        for (int step = 0; step < 200; ++step) {
            After(25);
            parted |= m_state.Cells[0].ShutterClosure != m_state.Cells[1].ShutterClosure;
        }
        EXPECT_EQ(parted, mode == Mode::StrobeRandomPerEmitter);
    }
}

TEST(StrobePattern, RandomIntervalsRepeatInAFixedRound) {
    const StrobePattern pattern(3);
    EXPECT_EQ(pattern.GetRandomRound(), 28977u);
    // The last start is the first one a whole round later, which shows the repetition. Each flash
    // is open from 1 ms after its start until just before 60 ms.
    for (const std::uint32_t start : {471u, 471u + 911, 471u + 911 + 552, 28977u + 471}) {
        EXPECT_FALSE(pattern.IsRandomOpen(start, 60));
        EXPECT_TRUE(pattern.IsRandomOpen(start + 1, 60));
        EXPECT_FALSE(pattern.IsRandomOpen(start + 60, 60));
        EXPECT_FLOAT_EQ(pattern.GetRandomClosure(start + 10, 60, 40), 0.75f);
        EXPECT_FLOAT_EQ(pattern.GetRandomClosure(start + 80, 60, 40), 20.0f / 41);
    }
}

} // namespace Model::RealTime
