/*
 * Checks plots and their items as parts of a project: how a symbol key gathers its rows, which
 * changes a plot announces, how items are cloned and transformed, and how old and damaged data is
 * read. The fixture gives each test a plot in a fresh project and adds items of 0.2 by 0.1 without
 * undo, so that undo steps come from the test's own changes. Reading tests build a stream or tree
 * by hand for a given version and inspect the object made from it.
 */
#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Plots/Items/PlotHeader.h"
#include "Model/Plots/Items/PlotImage.h"
#include "Model/Plots/Items/PlotLayerKey.h"
#include "Model/Plots/Items/PlotSymbolKey.h"
#include "Model/Plots/Items/PlotText.h"
#include "Model/Plots/Items/PlotView.h"
#include "Model/Plots/Plot.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace Model::Plots {

using namespace Base;
using namespace Tests;

class PlotTest : public ProjectTest {
protected:
    template <typename Item>
    Item& Add() {
        return plot.Items.AddWithoutUndo(std::make_unique<Item>(plot, Vector2f(), Vector2f(0.2f, 0.1f)));
    }

    Plot& plot = project.Plots.AddWithoutUndo(std::make_unique<Plot>(&project));
};

TEST_F(PlotTest, ASymbolKeyFollowsItsLayerSetAndKeepsWhatTheUserChose) {
    Layer& layer = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    Layer& red = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    red.PaperColor.Set({255, 0, 0}, WithoutUndo);
    // The fixtures share this symbol, so what divides them into rows below is their layer's paper
    // colour.
    const auto symbol = PlotSymbol::FromImport("Bar", {{PlotSymbol::Shape::Types::Line, {{0, 0}, {1, 2}}}});
    const auto addFixture = [&](const char* name, Layer& on) {
        LightingFixture& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
        fixture.Make.Set(String::Empty, WithoutUndo);
        fixture.Name.Set(name, WithoutUndo);
        fixture.PlotSymbol.Set(symbol, WithoutUndo);
        fixture.Layer.Set(&on, WithoutUndo);
    };
    for (const char* name : {"Beta", "Alpha", "Beta"})
        addFixture(name, layer);
    // Outside the layer set.
    addFixture("Beta", red);
    FilterSet& set = project.FilterSets.AddWithoutUndo(std::make_unique<FilterSet>(&project));
    set.AddLayers(std::array{layer.GetIdentifier()}, WithoutUndo);

    PlotSymbolKey& key = Add<PlotSymbolKey>();
    // Setting the layer set also fills in the rows, within the same undo step: one undo takes the
    // count back to 0.
    key.LayerSet.Set(&set, WithUndo);
    ASSERT_EQ(key.Configurations.GetCount(), 1u);
    // Names are listed once and in order, while the number counts fixtures. Beta, Alpha and Beta
    // give two names and 3; the fourth fixture is on a layer outside the set.
    EXPECT_EQ(key.Configurations.GetAt(0)->GetLabelText(), "Alpha, Beta (3)");
    Undo();
    EXPECT_EQ(key.Configurations.GetCount(), 0u);
    Redo();

    key.Configurations.GetAt(0)->DisplayOption.Set(PlotSymbolKey::SymbolDisplayOption::Hidden, WithoutUndo);
    key.Refresh(WithUndo);
    // The row still stands for the same names, so refreshing it must not undo the user's choice.
    EXPECT_EQ(key.Configurations.GetAt(0)->DisplayOption.Get(), PlotSymbolKey::SymbolDisplayOption::Hidden);

    // Another paper colour makes another row, and another name a new row that shows itself again.
    set.AddLayers(std::array{red.GetIdentifier()}, WithoutUndo);
    addFixture("Gamma", layer);
    key.Refresh(WithUndo);
    ASSERT_EQ(key.Configurations.GetCount(), 2u);
    // The label shows again because the added name makes this a different row, which doesn't
    // inherit the hidden option. Its four fixtures are the first three and Gamma.
    EXPECT_EQ(key.Configurations.GetAt(0)->GetLabelText(), "Alpha, Beta, Gamma (4)");
    EXPECT_EQ(key.Configurations.GetAt(1)->GetLabelText(), "Beta (1)");
    // The outline takes the paper colour of the fixture's layer.
    EXPECT_EQ(key.Configurations.GetAt(1)->OutlineColor.Get(), Color(255, 0, 0));
}

TEST_F(PlotTest, WhatThePageShowsAnnouncesItsChange) {
    PlotText& text = Add<PlotText>();
    PlotSymbolKey& key = Add<PlotSymbolKey>();
    auto& row = key.Configurations.AddWithoutUndo(
        std::make_unique<PlotSymbolKey::SymbolConfiguration>(&project, PlotSymbol::FromImport("Bar", {})));
    const struct {
        const char* What;
        std::function<void()> Change;
        // Whether the change alters the page. Selection and a row's stored count don't count as
        // such.
        bool Shown;
    } cases[] = {
        {"title", [&] { text.Title.Set("Notes", WithUndo); }, true},
        {"position",
         [&] {
             text.Position.Set({0.1f, 0}, WithUndo);
         },
         true},
        {"background",
         [&] {
             text.BackgroundColor.Set({1, 2, 3}, WithUndo);
         },
         true},
        {"selection", [&] { text.Selected.Set(true, WithoutUndo); }, false},
        {"row text", [&] { row.CustomText.Set("Spot", WithUndo); }, true},
        {"row colour",
         [&] {
             row.SolidColor.Set({1, 2, 3}, WithUndo);
         },
         true},
        {"row count", [&] { row.Count.Set(4, WithUndo); }, false},
    };
    // Made after the items are added, so that adding them isn't part of the log.
    ChangeLog log(plot);
    for (const auto& [what, change, shown] : cases) {
        change();
        // Exactly one announcement is expected for a visible change, so a second one for the same
        // change fails as well.
        EXPECT_EQ(std::ranges::count(log.Take(), PlotItem::AppearanceChangedId), shown ? 1 : 0) << what;
    }
}

TEST_F(PlotTest, ACloneInAnotherProjectTakesItsLayerSetAndPictureFromThere) {
    FilterSet& set = project.FilterSets.AddWithoutUndo(std::make_unique<FilterSet>(&project));
    PlotLayerKey& key = Add<PlotLayerKey>();
    key.LayerSet.Set(&set, WithoutUndo);
    key.Text.Set("Spares", WithoutUndo);
    key.Border.Set(false, WithoutUndo);
    PlotImage& picture = Add<PlotImage>();
    picture.Image.Set(ImageStoredImage::FindOrCreate(Image::Create(2, 2, false), &project.GetImageStore()),
                      WithoutUndo);
    PlotSymbolKey& symbols = Add<PlotSymbolKey>();
    symbols.Configurations.AddWithoutUndo(
        std::make_unique<PlotSymbolKey::SymbolConfiguration>(&project, PlotSymbol::FromImport("Bar", {})));
    symbols.Configurations.GetAt(0)->CustomText.Set("Spot", WithoutUndo);

    // A clone isn't added to the plot by this call. It gets the next place in the order all the
    // same: the plot holds three items, so the clone's is 4.
    const auto sameProject = key.Clone(plot);
    EXPECT_EQ(static_cast<PlotLayerKey&>(*sameProject).LayerSet.Get(), &set);
    EXPECT_EQ(sameProject->ZOrder.Get(), 4);

    const auto other = Project::Create();
    Plot& otherPlot = other->Plots.AddWithoutUndo(std::make_unique<Plot>(other.get()));
    // The other project has no filter set with this identifier yet, so the clone is left without
    // one instead of pointing into the first project.
    const auto lost = key.Clone(otherPlot);
    EXPECT_EQ(static_cast<PlotLayerKey&>(*lost).LayerSet.Get(), nullptr);
    FilterSet& twin = other->FilterSets.AddWithoutUndo(std::make_unique<FilterSet>(other.get()));
    // Sets are matched across projects by identifier, so the twin is found although it is another
    // object.
    twin.SetIdentifier(set.GetIdentifier());
    const auto found = key.Clone(otherPlot);
    const auto& copy = static_cast<PlotLayerKey&>(*found);
    EXPECT_EQ(copy.LayerSet.Get(), &twin);
    EXPECT_EQ(copy.Text.Get(), "Spares");
    EXPECT_FALSE(copy.Border.Get());

    const auto copiedPicture = picture.Clone(otherPlot);
    const auto& image = static_cast<PlotImage&>(*copiedPicture).Image.Get();
    ASSERT_TRUE(image);
    // The clone's stored image has to belong to the other project's store, while the picture
    // inside it equals the original's.
    EXPECT_EQ(image->GetStore(), &other->GetImageStore());
    EXPECT_EQ(image->GetImage(), picture.Image.Get()->GetImage());

    const auto copiedKey = symbols.Clone(otherPlot);
    const auto& rows = static_cast<PlotSymbolKey&>(*copiedKey).Configurations;
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows.GetAt(0)->CustomText.Get(), "Spot");
    // Rows are owned by the key and have to move to the new project with it.
    EXPECT_EQ(rows.GetAt(0)->GetProject(), other.get());
}

TEST_F(PlotTest, ATransformMovesBothCornersAsPointsOnTheUnitPlane) {
    PlotText& text = Add<PlotText>();
    text.Position.Set({1, 1}, WithoutUndo);
    text.Size.Set({1, 1}, WithoutUndo);
    // Points are row vectors with z = 1, so the third row of the matrix adds to the result. The
    // corner (1, 1) goes to x = 2 + 0.5 + 1 = 3.5 and y = 1 + 0.25 + 2 = 3.25. The far corner (2,
    // 2) goes to (5.5, 4.25), and the difference of the two is the new size (2, 1).
    Matrix4f matrix = Matrix4f::Translation(1, 2, 0);
    matrix.m[0][0] = 2;
    matrix.m[2][0] = 0.5f;
    matrix.m[2][1] = 0.25f;
    text.Transform(matrix, WithUndo);
    EXPECT_EQ(text.Position.Get(), Vector2f(3.5f, 3.25f));
    EXPECT_EQ(text.Size.Get(), Vector2f(2, 1));
    // The starting values were set without undo, so undoing everything comes back to them and no
    // further.
    while (UndoCount() > 0)
        Undo();
    EXPECT_EQ(text.Position.Get(), Vector2f(1, 1));
}

TEST_F(PlotTest, AViewTellsItsScale) {
    PlotView& view = Add<PlotView>();
    view.Camera->SetFocalDistance(10);
    view.Camera->VerticalFieldOfView.Set(90, WithoutUndo);
    // At a distance of 10 an angle of 90 degrees spans 2 * 10 * tan 45° = 20 metres. Shown on an
    // item 0.1 high, that is 1:200.
    EXPECT_EQ(view.GetScaleText(), "Scale: 1:200");
}

TEST_F(PlotTest, OlderSymbolKeyRowsStoreTheirOptionOneLowerAndNoCount) {
    using Row = PlotSymbolKey::SymbolConfiguration;
    using Options = PlotSymbolKey::SymbolDisplayOption;
    const ByteVector symbol = StreamOf(*PlotSymbol::FromImport("Bar", {}));
    // A stored 0 means names without a count in the older version and names with a count in the
    // newer, where the option's values begin one lower. The four bytes after it are the count,
    // lowest byte first, and are there in the newer version alone.
    const struct {
        FileVersion Version;
        const char* OptionAndCount;
        Options Option;
        std::int32_t Count;
    } cases[] = {
        {230000016, "00000000", Options::FixtureNames, 0},
        {230000016, "03000000", Options::CustomTextWithCount, 0},
        {230000017, "00000000 03000000", Options::FixtureNamesWithCount, 3},
    };
    for (const auto& [version, optionAndCount, option, count] : cases) {
        SCOPED_TRACE(optionAndCount);
        ByteBuilder bytes;
        // The two colours take four bytes each, and the first of them is the outline.
        bytes.Raw(symbol).Hex("000000FF FFFFFFFF").Hex(optionAndCount).String("Alpha").String("Custom");
        const auto row = FromStream<Row>(bytes, version, &project);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->DisplayOption.Get(), option);
        EXPECT_EQ(row->Count.Get(), count);
        EXPECT_EQ(row->OutlineColor.Get(), Color(0, 0, 0));
        EXPECT_EQ(row->NamesText.Get(), "Alpha");
        // Writing for the same version has to bring back the same bytes, so the writer shifts the
        // option back and leaves the count out where the reader does.
        EXPECT_EQ(StreamOf(*row, version), bytes.Bytes());
    }
}

TEST_F(PlotTest, OnlyLaterStreamsGiveAPlotItsIdentifier) {
    constexpr const char* Identifier = "00112233-4455-6677-8899-aabbccddeeff";
    for (const FileVersion version : {240000006, 240000007}) {
        ByteBuilder bytes;
        // From 240000007 on, the identifier comes before the name. Putting it into the older
        // stream would shift the fields after it.
        if (version > 240000006)
            bytes.Uuid(Identifier);
        // The printer data is a length of 2 and its two bytes. Of the six floats, the last two are
        // the bottom right margin.
        bytes.String("Stage left").U32(2).Hex("0102").U32(0).Floats({0.42f, 0.297f, 0.01f, 0.02f, 0.03f, 0.04f}).U32(0);
        const auto read = FromStream<Plot>(bytes, version, &project);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetIdentifier() == Uuid::FromLiteral(Identifier), version > 240000006);
        EXPECT_EQ(read->BottomRightMarginSize.Get(), Vector2f(0.03f, 0.04f));
        EXPECT_EQ(read->PrinterPageSettings.Win32Data.Bytes().size(), 2u);
    }
}

TEST_F(PlotTest, AHeaderTakesItsOldDescriptionUnlessTheNewOneIsThere) {
    for (const bool hasNewKey : {false, true}) {
        ProjectSerializationContext context;
        BlockTree element("PlotHeader");
        element.Put(context, "LargeDescription", String("Old"));
        if (hasNewKey)
            element.Put(context, "Description", String("New"));
        // Read through the base class: the element's name decides which item is made, which is
        // what allows the cast below.
        const auto header = FromTree<PlotItem>(element, LatestVersion, plot);
        ASSERT_TRUE(header);
        EXPECT_EQ(static_cast<PlotHeader&>(*header).Description.Get(), hasNewKey ? "New" : "Old");
        BlockTree written("Plot");
        header->WriteBlockTree(context, written);
        // The old key is for reading only. Once written again, the text is no longer under it.
        EXPECT_FALSE(written.FindChild("PlotHeader")->FindChild("LargeDescription"));
    }
}

TEST_F(PlotTest, ADamagedItemFailsTheRead) {
    std::vector<std::uint8_t> bytes = StreamOf(Add<PlotSymbolKey>());
    ExpectEveryCutFails<PlotItem>(bytes, LatestVersion, plot);
    // The stream is whole again but starts with a value that the reader has to reject, both by
    // returning nothing and by flagging the context.
    bytes.front() = 6;
    ProjectDeserializationContext context(LatestVersion);
    Core::IO::MemoryStreamReader reader(bytes);
    EXPECT_FALSE(PlotItem::ReadStream(context, reader, plot));
    EXPECT_TRUE(context.HasError());
}

} // namespace Model::Plots
