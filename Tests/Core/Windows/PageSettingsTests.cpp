/*
 * Loads page settings from a block, saves them to another and compares the two. Damaged printer
 * data is dropped without failing the load, while the data for the other platform passes through
 * unchanged.
 */
#include "Core/Windows/Printer/PageSettings.h"

#include <gmock/gmock.h>

namespace Core::Windows::Printer {

TEST(PageSettings, KeepsACompleteSetupAndDropsOneThatIsCutShort) {
    using Bytes = std::vector<std::uint8_t>;
    // Two blocks, each a four byte length, lowest byte first, and then that many bytes: 2 with AA
    // BB, and 1 with CC. The other inputs lack the last byte, claim a length far beyond the data,
    // or are empty.
    const Bytes complete{2, 0, 0, 0, 0xAA, 0xBB, 1, 0, 0, 0, 0xCC};
    const Bytes mac{9, 8, 7};
    for (const Bytes& stored :
         {complete, Bytes(complete.begin(), complete.end() - 1), Bytes{255, 255, 255, 255}, Bytes{}}) {
        IO::StreamingContext context;
        BlockTree read("Page"), written("Page");
        read.AddChild("Win32Data").SetData(stored);
        read.AddChild("MacOSXData").SetData(mac);

        PageSettings settings;
        EXPECT_TRUE(settings.Load(context, read));
        EXPECT_TRUE(settings.Save(context, written));
        EXPECT_EQ(written.FindChild("MacOSXData")->DataAs<std::uint8_t>(), mac);
        if (stored == complete) {
            EXPECT_EQ(settings.GetSetup(), (PageSettings::Setup{{0xAA, 0xBB}, {0xCC}}));
            EXPECT_EQ(written.FindChild("Win32Data")->DataAs<std::uint8_t>(), complete);
        } else {
            EXPECT_FALSE(settings.GetSetup());
            EXPECT_EQ(written.FindChild("Win32Data"), nullptr);
        }
    }
}

} // namespace Core::Windows::Printer
