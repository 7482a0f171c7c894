/*
 * Checks that a window placement is read from its bytes, and that unreadable data sets an error
 * and gives a default placement.
 */
#include "Core/WindowPlacement.h"

#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/StreamingContext.h"

#include <gtest/gtest.h>

namespace Core::Windows {
namespace {

TEST(WindowPlacement, HasEdgesOnlyWhenItIsValid) {
    // The second byte tells whether four little-endian edges follow; 0, 1, 0, 0 is 256. A first
    // byte of 2 is refused.
    const std::pair<std::vector<std::uint8_t>, std::optional<WindowPlacement>> cases[] = {
        {{1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0}, WindowPlacement{-1, 2, 3, 256, true}},
        {{1, 0, 1}, WindowPlacement{.Maximized = true}},
        {{2, 0, 1}, std::nullopt},
        {{1, 1, 5, 0, 0, 0}, std::nullopt},
    };
    for (const auto& [bytes, expected] : cases) {
        IO::StreamingContext context;
        IO::MemoryStreamReader reader(bytes);
        EXPECT_EQ(WindowPlacement::Read(context, reader), expected.value_or(WindowPlacement()));
        EXPECT_EQ(context.HasError(), !expected);
    }
}

} // namespace
} // namespace Core::Windows
