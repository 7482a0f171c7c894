/*
 * Checks that plot styles from older projects are completed sensibly when read. Old streams hold
 * fewer sizes and switches, and old elements may hold one value that now serves several
 * properties, so the missing ones are taken from their nearest relative. Old views had switches
 * but no style, and for these the context makes a style to share. The last test also looks at the
 * notices that a style sends.
 */
#include "Model/Plots/PlotStyle.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <gmock/gmock.h>

namespace Model::Plots {
namespace {

using namespace Tests;

using PlotStyles = ProjectTest;

TEST_F(PlotStyles, FillInWhatOlderStreamsLack) {
    // Each row adds something to the one before. Two stored sizes are the regular and small text,
    // and the first also fills text, measurement and arrow. With four, text and measurement have
    // their own and the arrow copies the measurement's 2. Then come the symbol scale, which is 1
    // until stored, the arrow size, and finally a second leading switch.
    const struct {
        FileVersion Version;
        std::vector<float> Stored;
        const char* FirstSwitches;
        std::array<float, 6> Sizes; ///< Text, measurement, arrow, regular, small, symbol scale.
    } cases[] = {
        {230000011, {4, 5}, "00", {4, 4, 4, 4, 5, 1}},
        {230000012, {1, 2, 4, 5}, "00", {1, 2, 2, 4, 5, 1}},
        {240000009, {1, 2, 4, 5, 6}, "00", {1, 2, 2, 4, 5, 6}},
        {2019000014, {1, 2, 3, 4, 5, 6}, "00", {1, 2, 3, 4, 5, 6}},
        {2019000015, {1, 2, 3, 4, 5, 6}, "01 00", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& [version, stored, firstSwitches, sizes] : cases) {
        SCOPED_TRACE(version);
        // Apart from the first switches and the last byte, the switches are all 1, so the two that
        // are expected off below must come from those zeros.
        const auto bytes =
            ByteBuilder().Fill(16, 1).String("A1").Raw(Core::IO::BytesOf(stored)).Hex(firstSwitches).Fill(10, 1).U8(0);
        const auto style = FromStream<PlotStyle>(bytes, version, &project);
        EXPECT_EQ(
            (std::array{style->TextSize.Get(), style->MeasurementTextSize.Get(), style->MeasurementArrowSize.Get(),
                        style->RegularTextSize.Get(), style->SmallTextSize.Get(), style->SymbolScale.Get()}),
            sizes);
        EXPECT_FALSE(style->MeasurementAnnotations.Get() || style->LightingFixtureCircuit.Get());
        // Filled-in values do not appear when the same old version is written, so the bytes match
        // again.
        EXPECT_EQ(StreamOf(*style, version), bytes.Bytes());
    }
}

TEST_F(PlotStyles, SpreadTheOneSizeAndSwitchOfAnElement) {
    StreamingContext context;
    BlockTree element("PlotStyle");
    element.PutFloat(context, "RegularTextSize", 0.1f);
    element.PutByte(context, "ObjectAnnotations", 0);
    const auto style = FromTree<PlotStyle>(element, 0, &project);
    EXPECT_EQ(style->MeasurementArrowSize.Get(), 0.1f);
    EXPECT_FALSE(style->MeasurementAnnotations.Get());

    BlockTree root("Project");
    // Compares the stream forms, which covers all streamed properties at once after a trip through
    // the tree.
    EXPECT_EQ(StreamOf(*FromTree<PlotStyle>(*style->WriteBlockTree(context, root), 0, &project)), StreamOf(*style));
}

TEST_F(PlotStyles, AreMadeOnceForTheSwitchesOfOldViewsAndAnnounceAllButTheirName) {
    const Base::ProjectDeserializationContext context;
    // The fifth switch is the wattage, the only one turned off.
    const Base::ProjectDeserializationContext::PlotSwitches noWattage{true, true, true, true, false, true, true, true};
    PlotStyle& style = context.GetConvertedPlotStyle(project, noWattage);
    EXPECT_EQ(style.Name.Get(), "New plot style (Converted)");
    EXPECT_TRUE(style.LightingFixturePowerLocation.Get() && !style.LightingFixtureWattage.Get());
    // Comparing addresses shows that equal switches give the very same style, not an equal copy.
    EXPECT_EQ(&context.GetConvertedPlotStyle(project, noWattage), &style);
    EXPECT_NE(&context.GetConvertedPlotStyle(project, {}), &style);

    ChangeLog changes(style);
    style.Name.Set("A1", Base::WithUndo);
    style.SymbolScale.Set(2, Base::WithUndo);
    // Renaming sends just its own notice, while the symbol scale is followed by the general
    // StyleChangedId.
    EXPECT_THAT(changes.Take(),
                testing::ElementsAre(PlotStyle::NameId, PlotStyle::SymbolScaleId, PlotStyle::StyleChangedId));
}

} // namespace
} // namespace Model::Plots
