/*
 * Checks HasRoomToGrow by lowering the address space limit of the test process itself, a set
 * distance above what it has already mapped.
 */
#include "Platform/System/AddressSpace.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

namespace Platform {
namespace {

constexpr std::size_t Megabytes = std::size_t{1} << 20;

/// What the process has mapped, as the limit counts it.
std::size_t AddressSpaceInUse() {
    // The first number in statm is the mapped size in pages; 25600 pages of 4096 bytes are 100 MB.
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(AddressSpace, HasRoomToGrowWithinTheLimitAndForAThread) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The address sanitizer reserves terabytes of address space for itself.";
#endif
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    struct Case {
        std::size_t Left;
        std::size_t Asked;
        bool HasRoom;
    };
    for (const auto& [left, asked, hasRoom] :
         {Case{96 * Megabytes, 32 * Megabytes, true}, Case{96 * Megabytes, 192 * Megabytes, false}}) {
        rlimit limited = before;
        // Just the soft limit is lowered, so the process may raise it again without privileges.
        limited.rlim_cur = AddressSpaceInUse() + left;
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
        const bool found = HasRoomToGrow(asked);
        // Restored before the result is checked, so that reporting a failure has memory to work
        // with.
        setrlimit(RLIMIT_AS, &before);
        EXPECT_EQ(found, hasRoom) << left / Megabytes << " MB left, " << asked / Megabytes << " MB asked";
    }
    EXPECT_TRUE(HasRoomToGrow(1024 * Megabytes));
}

} // namespace
} // namespace Platform
