#include "Tests/Support/Folders.h"
#include "Tests/Support/Watchdog.h"

#include <gmock/gmock.h>

#include <cstdlib>

/// Gives every test program settings of its own and a watchdog. It is weak so that benchmarks can use the test support
/// too.
__attribute__((weak)) int main(int argc, char** argv) {
    const Tests::TemporaryFolder settings;
    setenv("XDG_CONFIG_HOME", settings.Path().c_str(), true);

    testing::InitGoogleMock(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    Tests::Watchdog watchdog;
    listeners.Append(&watchdog);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&watchdog);
    return result;
}
