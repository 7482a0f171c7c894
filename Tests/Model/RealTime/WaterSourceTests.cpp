/*
 * Drives a water source with a stepped clock and checks the flight, number and extent of its
 * droplets. Stepping the manager leads to the handler, which fetches the droplets into the test's
 * buffer, where the tests read them. Droplets carry over from one jet to the next within a test.
 */
#include "Model/RealTime/Manager.h"
#include "Model/RealTime/WaterSource.h"
#include "Tests/Support/SteppedClock.h"

namespace Model::RealTime {

class Water : public testing::Test, private WaterSourceHandler {
protected:
    /// Lets the time pass in cycles of 25 ms, and returns the number of droplets that the handler has last fetched.
    std::size_t After(int milliseconds) {
        for (; milliseconds > 0; milliseconds -= 25) {
            m_clock.Step(std::chrono::milliseconds(25));
            m_manager.StepParticleSystems();
        }
        return m_extent.Count;
    }

    Tests::SteppedClock m_clock;
    Manager m_manager;
    WaterSource m_source{m_manager, *this};
    std::vector<WaterSource::ParticleState> m_particles{WaterSource::MaxParticles};
    WaterSource::Extent m_extent;

private:
    void HandleParticlesChanged(WaterSource& source) override { m_extent = source.GetParticles(m_particles); }
};

TEST_F(Water, DropletsFlyBallisticallyAndSpread) {
    After(1000);
    m_source.SetJet({.Velocity = {0, 5, 0}});
    ASSERT_EQ(After(25), 2u);
    // The first droplet is 10 ms old: 5 × 0.01 − 9.81 × 0.01² / 2 = 0.0495.
    EXPECT_NEAR(m_particles[0].Position.y, 0.0495f, 1e-4f);
    EXPECT_EQ(m_particles[1].Position.y, 0);
    EXPECT_NEAR(m_extent.Center.y, 0.02475f, 1e-4f);
    EXPECT_NEAR(m_extent.Radius, 0.05f, 1e-4f);

    m_source.SetJet({});
    After(500);
    EXPECT_NEAR(m_particles[0].Position.y, 1.275f, 0.001f);
    // A throw at 5 m/s is back at its start after 10 / 9.81 = 1.02 s, so at 1.01 and 1.00 s both
    // still fly, and one cycle later neither does.
    ASSERT_EQ(After(500), 2u);
    EXPECT_FLOAT_EQ(m_particles[1].Size, 0.1f);
    EXPECT_FLOAT_EQ(m_particles[1].Alpha, 0.25f);
    EXPECT_LE(std::abs(m_particles[1].Position.x), 0.06f);
    EXPECT_NE(m_particles[1].Position.x, m_particles[1].Position.z);

    EXPECT_EQ(After(25), 0u);
    EXPECT_EQ(m_extent.Radius, 0);
}

TEST_F(Water, TheRateFollowsSpeedAndSize) {
    struct Case {
        float Speed;
        float Size;
        int Milliseconds;
        std::size_t Count;
    };
    // 1000 ms are 40 cycles with two droplets each, which gives 80.
    for (const Case& test : {Case{5, 0.05f, 1000, 80},
                             {0.01f, 0.05f, 2000, 2},
                             {5, 0, 1000, 0},
                             {5, 1e-30f, 15000, WaterSource::MaxParticles}}) {
        m_source.SetJet({.DropletSize = test.Size, .Velocity = {0, test.Speed, 0}, .FloorHeight = -1e6f});
        EXPECT_EQ(After(test.Milliseconds), test.Count) << test.Speed << " m/s, " << test.Size << " m";
        // A floor far above ends the droplets in flight, so the next case counts from zero.
        m_source.SetJet({.FloorHeight = 1e6f});
        After(25);
    }
}

} // namespace Model::RealTime
