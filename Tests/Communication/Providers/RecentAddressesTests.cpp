#include "Communication/Providers/RecentAddresses.h"

#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;

TEST(RecentAddresses, RemembersAnAddressForAllButTheLastOfItsPeriodsAndThenForgetsIt) {
    // Three periods of 1 s: an address is there for 2 s at least, and gone after 3, wherever in a period it came.
    for (const auto seen : {0ms, 999ms}) {
        Tests::SteppedClock clock;
        RecentAddresses recent(1s, 3, 1 << 12);
        clock.Step(seen);
        EXPECT_FALSE(recent.Note(7));
        clock.Step(1999ms);
        EXPECT_TRUE(recent.Note(7));
        clock.Step(3s);
        EXPECT_FALSE(recent.Note(7)) << seen.count();
        // A long silence forgets all at once.
        clock.Step(1h);
        EXPECT_FALSE(recent.Note(7));
    }
}

TEST(RecentAddresses, TakesFewNewAddressesForOnesThatItHasSeenWhileManyCome) {
    // 10,000 new addresses a second, as many from a /16 as it holds, and then from anywhere.
    Tests::SteppedClock clock;
    RecentAddresses recent(1750ms, 3, std::size_t{1} << 21);
    int taken = 0;
    for (std::uint32_t address = 0xAC100000; address < 0xAC100000 + 200'000; ++address) {
        clock.Step(100us);
        taken += recent.Note(address >= 0xAC110000 ? address + 0x01000000 : address) ? 1 : 0;
    }
    EXPECT_LE(taken, 20) << taken;
}

} // namespace
} // namespace Communication::Providers
