/*
 * Hangs the demo show's rig, aims the first head of each row at one point through a stored cue,
 * and checks that its beam points there.
 */
#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tools/DemoShow/Cue.h"

namespace Tools::DemoShow {

using CueTest = FixtureRig;

TEST_F(CueTest, EveryHeadPointsWhereItIsAimed) {
    constexpr Vector3f Target{2, 3, -4};
    Workshop workshop(project);
    const Rig rig = HangRig(workshop);
    for (const Rig::Row& row : {rig.BackSpots, rig.FloorSpots, rig.RingSpots, rig.Washes}) {
        LightingFixture& head = *row.front();
        Cue cue(project);
        cue.Aim(head, Target);
        cue.Store();
        {
            // The stored cue reaches the head through its universe's levels. The scope ends the
            // write guard before the mechanics step.
            const WriteGuard guard(project);
            head.Controllers.GetAt(0)->Patch.Get().Universe->UpdateLevels();
        }
        manager.StepMechanics(/*immediate=*/true);

        LightBeam::State beam;
        head.GetBeams().front()->GetState(beam);
        // The beam's direction is in its own space, so its transform is applied before comparing
        // it with the line from head to target.
        EXPECT_THAT(beam.Parameters.Transform.TransformDirection(beam.Direction),
                    Tests::IsNear((Target - head.GetPosition()).Normalized(), 0.01f));
    }
}

} // namespace Tools::DemoShow
