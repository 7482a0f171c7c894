/*
 * Makes sure that GetState overwrites a used MechanicalState completely, by comparing it with one
 * read into a fresh object at the same moment.
 */
#include "Tests/Model/RealTime/MechanicsRig.h"

#include <limits>

namespace Model::RealTime {

using Snapshot = MechanicsRig;

/// A reader may hand in the snapshot of any earlier read, whatever it held.
TEST_F(Snapshot, AReadWritesAllOfTheSnapshot) {
    Send(Control::Intensity, 0.6f);
    Send(Control::Zoom, 0.3f);
    Send(Control::WheelSlot, 2.5f);
    Send(Control::Pan, 0.7f);
    After(100);
    MechanicalState fresh;
    m_mechanical.GetState(false, fresh);

    // NaN is unequal even to itself, so a single value left standing makes the comparison fail.
    constexpr float Junk = std::numeric_limits<float>::quiet_NaN();
    MechanicalState used;
    // The lists are longer than the fixture's, so the read also has to shorten them.
    used.Cells.assign(3, {.Color = {Junk, Junk, Junk}, .ShutterClosure = Junk, .Intensity = Junk});
    used.Wheels.assign(4, {Junk, Junk, Junk, Junk});
    used.Axes.assign(2, {Junk, Junk, Junk});
    used.GenericChannels.assign(5, Junk);
    used.Blades.fill({Junk, Junk});
    used.ColorFlags.fill(Junk);
    for (float* value : {&used.Blinder, &used.Frost, &used.Focus, &used.Zoom, &used.Iris, &used.FilamentAngle,
                         &used.FramingRotation, &used.SegmentHorizontal, &used.SegmentVertical, &used.ScaleHorizontal,
                         &used.ScaleVertical, &used.KeystoneHorizontal, &used.KeystoneVertical})
        *value = Junk;
    m_mechanical.GetState(false, used);
    EXPECT_EQ(used, fresh);
}

} // namespace Model::RealTime
