#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>

#include <cstdlib>

/// Gives every test program settings of its own. It is weak so that benchmarks can use the test support too.
__attribute__((weak)) int main(int argc, char** argv) {
    const Tests::TemporaryFolder settings;
    setenv("XDG_CONFIG_HOME", settings.Path().c_str(), true);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
