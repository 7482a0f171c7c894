/*
 * Draws single page items into a primitive buffer and checks the geometry that comes out: glyph
 * tops, line counts, swatch colours, picture corners and symbol centres. The fixture adds an item
 * at the page origin, draws it under a read guard and hands back the buffer, so vertex positions
 * can be compared with sizes in metres. Symbols don't go into that buffer. They go to a recording
 * renderer that the fixture passes along by pointer, and a test may set that pointer to null
 * before it draws again.
 */
#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Plots/Items/PlotHeader.h"
#include "Model/Plots/Items/PlotImage.h"
#include "Model/Plots/Items/PlotLayerKey.h"
#include "Model/Plots/Items/PlotSymbolKey.h"
#include "Model/Plots/Items/PlotText.h"
#include "Model/Plots/Plot.h"
#include "Tests/Support/Model/ProjectTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace Model::Plots {
namespace {

using namespace Base;
using UI::Support::PrimitiveBuffer;
using UI::Support::PrimitiveFont;

/// Metres per point, and the page's text sizes in metres, as items lay them out.
constexpr float Point = 0.00035277777f;
constexpr float TextLine = DefaultTextSize * Point * 1.3f;
constexpr float TitleLine = DefaultTitleSize * Point * 1.3f;
// Half the text size itself, without the 1.3 that turns a text size into a line height.
constexpr float Margin = DefaultTextSize * Point / 2;

/// Keeps where each symbol was drawn: the point that its bounds' centre went to.
class SymbolRecorder final : public PlotRenderer {
public:
    void Flush() override { ++Flushes; }
    void DrawSymbol(const RenderingContext&, const DrawState& state, const PlotSymbol& symbol,
                    const SymbolColors& colors, float) override {
        // The bounds are taken with an identity matrix, so that the draw state's transform is
        // applied just once. What is kept is then a point on the page, which the tests can compare
        // with row positions.
        Centres.push_back(symbol.GetTransformedBounds(0, Matrix4f::Identity()).GetCenter() * state.Transform);
        Fills.push_back(colors.Fill);
    }
    void DrawScene(RenderingContext, const Vector2f&) override {}

    std::vector<Vector3f> Centres;
    std::vector<Color> Fills;
    int Flushes = 0;
};

/// The top of every glyph's box, in the order drawn. A glyph is two textured triangles that start at its top-left
/// corner; the items draw no other textured primitive here.
std::vector<float> GlyphTops(const PrimitiveBuffer& buffer) {
    constexpr std::size_t GlyphVertices = 6;
    std::vector<float> tops;
    std::size_t glyphVertex = 0;
    for (const PrimitiveBuffer::Vertex& vertex : buffer.Vertices()) {
        // The counter stands behind the style check, so other primitives between glyphs don't
        // advance it. Textured vertices 0, 6, 12 and so on each give one top.
        if (vertex.Style == PrimitiveBuffer::Textured && glyphVertex++ % GlyphVertices == 0)
            tops.push_back(vertex.Position.y);
    }
    return tops;
}

class PlotLayout : public Tests::ProjectTest {
protected:
    template <typename Item>
    Item& Add(const Vector2f& size) {
        // The position is the origin, so an item's own coordinates are also its page coordinates
        // until a test moves it.
        return plot.Items.AddWithoutUndo(std::make_unique<Item>(plot, Vector2f(), size));
    }

    PrimitiveBuffer Draw(const PlotItem& item, const RenderingContext& view = RenderingContext({0, 0, 100, 100})) {
        PrimitiveBuffer buffer;
        DrawState state;
        // Held until the function returns, so the project is read-locked for the whole draw.
        const ReadGuard guard(project);
        item.Draw({*font, buffer, renderer}, view, state);
        return buffer;
    }

    /// Where a glyph's box begins below the top of its line, at a line height.
    float GlyphOffset(const String& text, float lineHeight) const {
        PrimitiveBuffer buffer;
        // Text drawn at y = 0 has its line's top there, so the first glyph's top is the offset
        // itself. The scale makes the shared font's height equal to the line height asked for.
        font->DrawText(buffer, {}, text, {0, 0}, lineHeight / PrimitiveFont::SharedHeight);
        const auto tops = GlyphTops(buffer);
        // A text that draws no glyph makes `at` throw, which fails the test instead of comparing
        // with garbage.
        return tops.at(0);
    }

    Plot& plot = project.Plots.AddWithoutUndo(std::make_unique<Plot>(&project));
    const Ref<PrimitiveFont> font = PrimitiveFont::CreateShared();
    SymbolRecorder recorder;
    // Read anew at each draw. The recorder keeps what it gathered when this is set to null.
    PlotRenderer* renderer = &recorder;
};

TEST_F(PlotLayout, ATextItemStartsItsBodyOneTitleLineDownAndFillsTheRest) {
    ASSERT_TRUE(font);
    PlotText& item = Add<PlotText>({0.1f, 0.03f});
    item.Title.Set("x", WithoutUndo);
    std::u16string text;
    for (int word = 0; word < 400; ++word)
        text += u"x ";
    // Far more words than the item can hold, so the number of lines found is set by its height and
    // not by the text.
    item.Text.Set(String(text), WithoutUndo);

    const auto tops = GlyphTops(Draw(item));
    // The title's one glyph comes first.
    ASSERT_FALSE(tops.empty());
    // Subtracting the glyph's offset within its line leaves the top of the line, which is the
    // margin.
    EXPECT_NEAR(tops.front() - GlyphOffset("x", TitleLine), Margin, 1e-6f);

    // Glyphs on one line share a top, so the set holds one value per line. The title's glyph is
    // skipped, or it would count as a sixth line.
    const std::set<float> lineTops(tops.begin() + 1, tops.end());
    ASSERT_EQ(lineTops.size(), 5u);
    EXPECT_NEAR(*lineTops.begin() - GlyphOffset("x", TextLine), 0.008290f, 1e-6f);
}

TEST_F(PlotLayout, ATitleBlockIsRuledWhetherOrNotItHasABorder) {
    PlotHeader& header = Add<PlotHeader>({0.2f, 0.05f});
    for (const bool border : {true, false}) {
        header.Border.Set(border, WithoutUndo);
        // Each line is two triangles: the frame's four sides, the divider and six rules.
        const PrimitiveBuffer buffer = Draw(header);
        // Eleven lines of six vertices make 66 with the border on and off alike. The style is
        // tested as a bit mask because a line may carry other flags too.
        EXPECT_EQ(std::ranges::count_if(buffer.Vertices(),
                                        [](const auto& vertex) { return (vertex.Style & PrimitiveBuffer::Line) != 0; }),
                  11 * 6)
            << border;
    }
}

TEST_F(PlotLayout, ASelectedItemIsDrawnWhereThePreviewPutsIt) {
    PlotText& item = Add<PlotText>({0.1f, 0.03f});
    item.Position.Set({0.2f, 0.1f}, WithoutUndo);
    item.Selected.Set(true, WithoutUndo);
    RenderingContext view({0, 0, 100, 100});
    // The preview moves the item by 0.05 to the right, so x is 0.2 without it and 0.25 with it.
    // The stored position has to stay as it was, which the last check confirms.
    view.PreviewMatrix = Matrix4f::Translation(0.05f, 0, 0);
    for (const bool preview : {false, true}) {
        view.PreviewSelected = preview;
        // The background comes first, from its top-left corner.
        const PrimitiveBuffer buffer = Draw(item, view);
        EXPECT_EQ(buffer.Vertices().front().Position, Vector3f(preview ? 0.25f : 0.2f, 0.1f, 0)) << preview;
    }
    EXPECT_EQ(item.Position.Get(), Vector2f(0.2f, 0.1f));
}

TEST_F(PlotLayout, ALayerKeyListsTheLayersThatFitByTheirNamesInCodeUnitOrder) {
    // The red values 10 to 40 mark the layers, so a swatch can be traced back to its name. By code
    // unit, capitals sort before small letters: Stage, Truss, apron, zone. The item's height of
    // 0.02 has room for three rows, so zone with its 20 is left out.
    const std::pair<const char*, Color> layers[] = {
        {"apron", {10, 0, 0}}, {"zone", {20, 0, 0}}, {"Truss", {30, 0, 0}}, {"Stage", {40, 0, 0}}};
    for (const auto& [name, color] : layers) {
        Layer& layer = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
        layer.Name.Set(name, WithoutUndo);
        layer.PaperColor.Set(color, WithoutUndo);
    }
    // Each row's swatch is two triangles in its layer's paper colour.
    std::vector<std::uint8_t> swatches;
    const PrimitiveBuffer buffer = Draw(Add<PlotLayerKey>({0.1f, 0.02f}));
    for (const auto& vertex : buffer.Vertices()) {
        // Vertices whose red is 0 or no multiple of ten, such as 255, belong to something else. A
        // swatch's vertices follow one another, so comparing with the last value kept reduces them
        // to one entry.
        if (vertex.Color.Red % 10 == 0 && vertex.Color.Red > 0 &&
            (swatches.empty() || swatches.back() != vertex.Color.Red))
            swatches.push_back(vertex.Color.Red);
    }
    EXPECT_THAT(swatches, testing::ElementsAre(40, 30, 10));
}

TEST_F(PlotLayout, APictureKeepsItsProportionsWhenAsked) {
    PlotImage& item = Add<PlotImage>({0.4f, 0.4f});
    item.Image.Set(ImageStoredImage::FindOrCreate(Image::Create(200, 100, false), &project.GetImageStore()),
                   WithoutUndo);
    // The picture is twice as wide as high. Locked, it takes the full width of 0.4 and half of
    // that as its height; unlocked, it is stretched to the square. The largest corner also shows
    // that it sits at the top, since a centred picture would reach down to 0.3.
    for (const auto& [locked, drawn] : {std::pair{true, Vector2f(0.4f, 0.2f)}, {false, Vector2f(0.4f, 0.4f)}}) {
        item.LockAspectRatio.Set(locked, WithoutUndo);
        // The item draws no background, so its only fill is the picture.
        Vector2f corner;
        const PrimitiveBuffer buffer = Draw(item);
        for (const auto& vertex : buffer.Vertices()) {
            if (!(vertex.Style & PrimitiveBuffer::Line))
                corner = {std::max(corner.x, vertex.Position.x), std::max(corner.y, vertex.Position.y)};
        }
        EXPECT_EQ(corner, drawn) << locked;
    }
}

TEST_F(PlotLayout, ASymbolKeyFillsItsColumnsDownwardAndScalesItsSymbolsToTheRows) {
    const auto symbol = PlotSymbol::FromImport("Bar", {{PlotSymbol::Shape::Types::Line, {{0, 0}, {1, 2}}}});
    PlotSymbolKey& key = Add<PlotSymbolKey>({0.2f, 0.05f});
    key.Text.Set(String::Empty, WithoutUndo);
    for (int row = 0; row < 7; ++row)
        key.Configurations.AddWithoutUndo(std::make_unique<PlotSymbolKey::SymbolConfiguration>(&project, symbol));
    // The eighth row has no symbol and is hidden below, so seven symbols are expected from eight
    // rows.
    key.Configurations.AddWithoutUndo(std::make_unique<PlotSymbolKey::SymbolConfiguration>(&project, nullptr));
    key.Configurations.GetAt(0)->SolidColor.Set({255, 0, 0}, WithoutUndo);
    key.Configurations.GetAt(7)->DisplayOption.Set(PlotSymbolKey::SymbolDisplayOption::Hidden, WithoutUndo);
    const std::vector<float> labels = GlyphTops(Draw(key));
    // Without a renderer the labels stay where they were.
    renderer = nullptr;
    // This draw can't reach the recorder, so the counts checked below come from the first draw
    // alone.
    EXPECT_EQ(GlyphTops(Draw(key)), labels);

    // Rows are two text lines high, half a line apart. The symbol, 1 wide and 2 high, is turned and scaled until its
    // short side fills a row, so that its cell is two rows wide.
    constexpr float RowHeight = 2 * TextLine;
    constexpr float Spacing = TextLine / 2;
    constexpr float ColumnWidth = 0.097672f;
    constexpr float FirstRow = 0.009758f;
    ASSERT_EQ(recorder.Centres.size(), 7u);
    EXPECT_EQ(recorder.Flushes, 7);
    EXPECT_EQ(recorder.Fills.front(), Color(255, 0, 0));
    for (std::size_t row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        // Integer division puts rows 0 to 3 in the first column and rows 4 to 6 in the second. Row
        // 5, for example, is the second one down in column 1.
        const float column = static_cast<float>(row / 4);
        // A cell is two row heights wide, so its centre lies one row height from its left edge.
        EXPECT_NEAR(recorder.Centres[row].x, Margin + column * (ColumnWidth + Spacing) + RowHeight, 1e-5f);
        EXPECT_NEAR(recorder.Centres[row].y,
                    FirstRow + static_cast<float>(row % 4) * (RowHeight + Spacing) + RowHeight / 2, 1e-5f);
    }
}

TEST_F(PlotLayout, ASymbolKeyWithoutTextSizeOrFlatSymbolsDrawsNoSymbol) {
    // Both points have y = 0, so the bounds are 1 wide and have no height to scale by. The label
    // is still drawn.
    const auto flat = PlotSymbol::FromImport("Flat", {{PlotSymbol::Shape::Types::Line, {{0, 0}, {1, 0}}}});
    PlotSymbolKey& key = Add<PlotSymbolKey>({0.2f, 0.05f});
    key.Configurations.AddWithoutUndo(std::make_unique<PlotSymbolKey::SymbolConfiguration>(&project, flat));
    key.Configurations.GetAt(0)->CustomText.Set("Label", WithoutUndo);
    key.Configurations.GetAt(0)->DisplayOption.Set(PlotSymbolKey::SymbolDisplayOption::CustomText, WithoutUndo);

    const std::size_t withLabel = GlyphTops(Draw(key)).size();
    EXPECT_TRUE(recorder.Centres.empty());
    key.TextSize.Set(0, WithoutUndo);
    // With a text size of 0 the label's glyphs go, while the title's remain.
    const std::size_t titleOnly = GlyphTops(Draw(key)).size();
    EXPECT_GT(withLabel, titleOnly);
    EXPECT_GT(titleOnly, 0u);
}

} // namespace
} // namespace Model::Plots
