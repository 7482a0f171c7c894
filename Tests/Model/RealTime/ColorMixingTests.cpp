/*
 * Drives one cell of a simulated fixture with control commands and checks the light it gives: how
 * lamps dim, how LED levels add up, which colour mode takes which commands, and what a latch holds
 * on to. Tests change the emitter or cell parameters first, call Build to apply them, send
 * commands and then read the cell. Colours are compared either as they are or at full brightness,
 * where just the tint matters. The last two tests use the colorimetry by itself, without the rig.
 */
#include "Core/Types/ColorSpaces.h"
#include "Tests/Model/RealTime/MechanicsRig.h"

namespace Model::RealTime {

using Core::Types::XyyColor;
using Tests::IsNear;
using Emitter = MechanicalParameters::EmitterParameters;

class ColorMixing : public MechanicsRig {
protected:
    Vector3f Light() { return CellAfter().Color; }

    /// The light of a chromaticity, at full brightness.
    static Vector3f Tint(const XyyColor& color) {
        // Takes a chromaticity through the same colour space that the cell's light is in, so that
        // the two can be compared.
        return Core::Types::AtFullBrightness(Core::Types::AcesRrtSaturation(Core::Types::XyzToAcesCg(color.ToXyz())));
    }

    Vector3f TintOfLight() { return Core::Types::AtFullBrightness(Light()); }

    // Refers into the parameters, so a change made here takes effect at the next Build.
    Emitter& m_emitter = m_parameters.Emitters[0];
};

TEST_F(ColorMixing, TungstenReddensAsItDimsAndLagsWithItsPower) {
    m_emitter = {
        .Incandescent = true, .LampPower = 2000, .LedFlags = Emitter::LampSlot, .Slots = {{{0.4232f, 0.3991f, 1}}}};
    Build();
    Send(Control::Intensity, 1, Mode::DirectColor);
    // Halfway up 70 after the command, which shows that the lamp lags behind its level.
    EXPECT_NEAR(CellAfter(70).Intensity, 0.5f, 1e-4f);

    // Dimming changes the tint as well as the brightness. Green is 0.70 of red at 255 but 0.2621 /
    // 0.4196 = 0.62 at 128, and blue falls from 0.34 to 0.27. At 29, about 11 percent, there is no
    // light left.
    const std::pair<float, Vector3f> levels[] = {
        {255, {1, 0.7015f, 0.3392f}}, {128, {0.4196f, 0.2621f, 0.1148f}}, {29, {}}};
    for (const auto& [dmx, color] : levels) {
        Send(Control::Intensity, dmx / 255, Mode::DirectColor);
        EXPECT_THAT(CellAfter(200).Color, IsNear(color, 5e-4f)) << dmx;
    }
}

TEST_F(ColorMixing, AnRgbEmitterFollowsItsChannelsAndBothMasters) {
    const Vector3f red(0.583f, 0.086f, 0.023f);
    EXPECT_EQ(Light(), Vector3f());
    Send(Control::Led1, 1, Mode::DirectColor);
    EXPECT_THAT(Light(), IsNear(red, 0.005f));

    Send(Control::MasterIntensity, 0.5f);
    Send(Control::CellIntensity, 0.5f);
    // The two masters multiply: 0.5 * 0.5 leaves a quarter of the light.
    EXPECT_THAT(Light(), IsNear(red / 4, 0.002f));
}

TEST_F(ColorMixing, OtherLedsAddUpDirectly) {
    // Bit n stands for LED n, so this sets LEDs 1, 2, 3 and 8.
    m_emitter.LedFlags = 0b1'0000'1110;
    Build();
    for (const Control led : {Control::Led1, Control::Led2, Control::Led3, Control::Led8})
        Send(led, 1, Mode::DirectColor);
    EXPECT_FLOAT_EQ(Light().MaxComponent(), 1);

    m_invertColorMix = true;
    // The flag is set directly and not by a command, so a refresh has to be asked for. Inverted,
    // LEDs at full give black.
    m_mechanical.RequestRefresh();
    EXPECT_THAT(Light(), IsNear({}));
}

TEST_F(ColorMixing, TheBrighterOfACellsEmittersWins) {
    Send(Control::Led1, 1, Mode::DirectColor);
    const Vector3f red = Light();
    m_mechanical.ApplyControl({Control::Led3, Mode::DirectColor, 0, 1, 1, 1}, 1);
    // Red keeps its exact value, so nothing was added to it, while blue now comes from the second
    // command. The brighter value is therefore chosen per component, not per colour.
    EXPECT_EQ(Light().x, red.x);
    EXPECT_GT(Light().z, 0.5f);
}

TEST_F(ColorMixing, ACellWithoutAnEmitterIsBlack) {
    m_parameters.Cells[0].EmitterIndex = 1;
    Build();
    Send(Control::Led1, 1, Mode::DirectColor);
    EXPECT_EQ(Light(), Vector3f());
    // The level is stored even though the cell has nothing to light. LED 1 is at index 0.
    EXPECT_EQ(m_state.Cells[0].Leds[0], 1);
}

TEST_F(ColorMixing, EachModeHasItsOwnChannels) {
    // A command for a mode that the cell isn't in is missed and leaves the cell's mode alone; the
    // mode has to be switched first.
    EXPECT_EQ(Send(Control::ColorTemperature, 3200, Mode::ColorTemperature), ControlResult::Missed);
    EXPECT_EQ(Send(Control::ColorMode, 0, Mode::ColorTemperature), ControlResult::ModeChanged);
    // Right after the switch the light has the temperature 6504, before one is sent.
    EXPECT_THAT(TintOfLight(), IsNear(Tint(XyyColor::FromColorTemperature(6504)), 0.002f));
    Send(Control::ColorTemperature, 3200, Mode::ColorTemperature);
    EXPECT_THAT(TintOfLight(), IsNear(Tint(XyyColor::FromColorTemperature(3200))));

    Send(Control::ColorMode, 0, Mode::AlternatePrimaries);
    Send(Control::Primary2, 0.5f, Mode::AlternatePrimaries);
    const Vector3f green = Light();
    EXPECT_THAT(TintOfLight(), IsNear(Tint(m_emitter.Slots[2]), 0.001f));

    Send(Control::ColorMode, 0, Mode::Hsl);
    Send(Control::Hue, 1.0f / 3, Mode::Hsl);
    Send(Control::Saturation, 1, Mode::Hsl);
    Send(Control::Lightness, 0.5f, Mode::Hsl);
    // Compared with its brightness, not just its tint: hue 1/3 at lightness 0.5 has to match the
    // second primary at 0.5.
    EXPECT_THAT(Light(), IsNear(green, 0.001f));

    Send(Control::Saturation, 0, Mode::Hsl);
    Send(Control::WhitePoint, 2700, Mode::Hsl);
    // Without saturation the hue no longer shows, and the tint is that of the white point.
    EXPECT_THAT(TintOfLight(), IsNear(Tint(XyyColor::FromColorTemperature(2700)), 0.001f));
}

TEST_F(ColorMixing, AColorBeyondTheLedsIsDrawnBackToThem) {
    // These primaries are wider than what the LEDs can mix, so a full second primary asks for a
    // colour out of reach. The expected tint is that colour drawn towards 6500 until it meets the
    // edge of the gamut.
    m_emitter.Primaries = {{{0.7347f, 0.2653f}, {0.1596f, 0.8404f}, {0.0366f, 0.0001f}}};
    m_parameters.Cells[0].DefaultModes[0] = Mode::Primaries;
    Build();
    Send(Control::Primary2, 1, Mode::Primaries);
    const XyyColor edge = m_mechanical.GetColorimetry(0)->ProjectOntoGamut({0.1596f, 0.8404f, 1}, 6500);
    EXPECT_THAT(TintOfLight(), IsNear(Tint(edge), 0.001f));
}

TEST_F(ColorMixing, ALatchPinsTheModeUntilItIsReleased) {
    m_parameters.Cells[0].DefaultModes[0] = Mode::Hsl;
    Build();
    const MechanicalCommand latch = Latching(Control::Intensity, Mode::None);
    EXPECT_EQ(m_mechanical.ApplyControl(latch, 0.75f), ControlResult::Applied);
    // Under a latch the switch is accepted but reports no change of mode, and the later intensity
    // is accepted without replacing 0.75.
    EXPECT_EQ(Send(Control::ColorMode, 0, Mode::Primaries), ControlResult::Applied);
    EXPECT_EQ(Send(Control::Intensity, 0.25f, Mode::DirectColor), ControlResult::Applied);
    EXPECT_EQ(CellAfter().Intensity, 0.75f);

    m_mechanical.Release(latch);
    // The release brings back the cell's default mode, not the one requested during the latch, so
    // an Hsl command is taken again.
    EXPECT_EQ(Send(Control::Hue, 0.5f, Mode::Hsl), ControlResult::Applied);
    Send(Control::ColorMode, 0, Mode::DirectColor);
    Send(Control::Intensity, 0.25f, Mode::DirectColor);
    EXPECT_EQ(CellAfter().Intensity, 0.25f);
}

TEST_F(ColorMixing, ALatchSetsALevelInAnyModeButATemperatureOnlyInItsOwn) {
    using enum ControlResult;
    m_parameters.Cells[0].DefaultModes[0] = Mode::Hsl;
    const struct {
        Control Code;
        ControlResult Latched;
        Mode Pinned;
    } cases[] = {{Control::Led1, Applied, Mode::DirectColor},
                 {Control::ColorTemperature, Missed, Mode::ColorTemperature}};
    for (const auto& [code, latched, pinned] : cases) {
        SCOPED_TRACE(static_cast<int>(code));
        // Starts each case afresh, so a latch from the case before doesn't carry over.
        Build();
        EXPECT_EQ(m_mechanical.ApplyControl(Latching(code, Mode::Hsl), 0.5f), latched);
        // The latch pins the mode even where its own value was missed, as with the temperature.
        // That is why Hsl commands are now refused and those of the pinned mode are taken.
        EXPECT_EQ(Send(Control::Hue, 0.5f, Mode::Hsl), Missed);
        EXPECT_EQ(Send(code, 0.5f, pinned), Applied);
        EXPECT_EQ(m_mechanical.GetTarget(code), 0.5f);
    }
}

TEST(MechanicalColorimetry, TheGamutSurvivesDuplicateAndCollinearLeds) {
    Emitter emitter{.LedFlags = 0b111'1111};
    // The first point lies inside the others, the fifth and seventh repeat earlier ones, and the
    // sixth lies on the bottom edge. The gamut drops the inner point and the repeats but keeps the
    // one on the edge. The corner coordinates are exact in binary, so they can be compared for
    // equality.
    emitter.Slots = {{{0.3f, 0.3f, 1},
                      {0.625f, 0.125f, 1},
                      {0.125f, 0.75f, 1},
                      {0.125f, 0.125f, 1},
                      {0.625f, 0.125f, 1},
                      {0.25f, 0.125f, 1},
                      {0.125f, 0.75f, 1}}};
    const MechanicalColorimetry colorimetry(emitter);
    EXPECT_TRUE(std::ranges::equal(
        colorimetry.GetGamut(),
        std::vector<Vector2f>{{0.125f, 0.75f}, {0.125f, 0.125f}, {0.25f, 0.125f}, {0.625f, 0.125f}}));
    EXPECT_TRUE(colorimetry.Contains(0.3f, 0.3f));
    // At x = 0.5 the slanted edge from (0.125, 0.75) to (0.625, 0.125) is at y = 0.28, so 0.5 lies
    // above it.
    EXPECT_FALSE(colorimetry.Contains(0.5f, 0.5f));

    const XyyColor white = XyyColor::FromColorTemperature(6500);
    // The point is straight below the white, so the way back to it is vertical and meets the
    // bottom edge at y = 0.125 with x unchanged.
    const XyyColor near = colorimetry.ProjectOntoGamut({white.x, 0.05f, 1}, 6500);
    EXPECT_NEAR(near.x, white.x, 1e-6f);
    EXPECT_NEAR(near.y, 0.125f, 1e-6f);
}

TEST(MechanicalColorimetry, SolvedLevelsMixTheTarget) {
    const Emitter emitter{.LedFlags = Emitter::RgbSlots};
    const MechanicalColorimetry colorimetry(emitter);
    // A mix with known levels of 1, 0.5 and 0.2, which the solver has to find again.
    const Vector3f amber = emitter.Slots[1].ToXyz() + emitter.Slots[2].ToXyz() * 0.5f + emitter.Slots[3].ToXyz() * 0.2f;
    MechanicalColorimetry::Weights weights;
    EXPECT_TRUE(colorimetry.SolveEmitterWeights(XyyColor::FromXyz(amber), Emitter::AllSlots, weights));
    // Weights start at the first LED, so index 0 belongs to slot 1.
    EXPECT_THAT(Vector3f(weights[0], weights[1], weights[2]), IsNear({1, 0.5f, 0.2f}, 0.03f));

    EXPECT_EQ(colorimetry.GetRelativeLuminance(Emitter::White, Emitter::LampSlot), 1) << "no LED is in the mask";
}

} // namespace Model::RealTime
