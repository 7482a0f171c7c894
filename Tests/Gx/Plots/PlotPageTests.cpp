/*
 * Draws the first plot of the demo show to a bitmap and measures the ink its items leave. A text,
 * a blue picture and red symbol keys are set up before the single drawing, because the later
 * checks on green, blue and red pixels read that one page.
 */
#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Plots/Items/PlotImage.h"
#include "Model/Plots/Items/PlotSymbolKey.h"
#include "Tests/Support/Graphics/PlotPage.h"
#include "Tools/DemoShow/DemoShow.h"

#include <gtest/gtest.h>

namespace Model::Plots {

using namespace Base;
using namespace Tests;

TEST(PlotPage, EveryItemLeavesItsInk) {
    constexpr float PixelsPerMetre = 4000;
    const Graphics graphics;
    const auto show = Tools::DemoShow::CreateDemoShow();
    Plot& plot = *show->Plots.GetAt(0);
    plot.PaperSize.Set({0.42f, 0.4f}, WithoutUndo);
    plot.Items.AddWithoutUndo(PlotItem::Create(PlotItemKinds::Text, plot, {0.2f, 0.3f}, {0.1f, 0.03f}));

    const Ref<Image> blue = Image::Create(200, 100, false);
    // Bytes 0 and 3 of a pixel are full and the rest zero, which must come out as blue below.
    for (std::size_t index = 0; index < blue->Pixels().size(); ++index)
        blue->Pixels()[index] = index % Image::BytesPerPixel == 0 || index % Image::BytesPerPixel == 3 ? 255 : 0;
    auto& picture =
        plot.Items.AddWithoutUndo(std::make_unique<PlotImage>(plot, Vector2f(0.01f, 0.3f), Vector2f(0.09f, 0.09f)));
    picture.Image.Set(ImageStoredImage::FindOrCreate(blue, &show->GetImageStore()), WithoutUndo);

    for (PlotItem& item : plot.Items) {
        if (item.GetItemKind() == PlotItemKinds::SymbolKey)
            static_cast<PlotSymbolKey&>(item).Configurations.GetAt(0)->SolidColor.Set({255, 0, 0}, WithoutUndo);
    }

    const Picture page = DrawPlotPage(graphics, plot, PixelsPerMetre);
    page.Save("PlotPage");
    for (const PlotItem& item : plot.Items) {
        constexpr int Frame = 3;
        const auto toPixels = [](float metres) { return static_cast<int>(metres * PixelsPerMetre); };
        // Ink within 3 pixels of the item's edge does not count, so a thin outline alone cannot
        // pass.
        const UI::Support::PixelRectangle inside{
            toPixels(item.Position.Get().x) + Frame, toPixels(item.Position.Get().y) + Frame,
            toPixels(item.Size.Get().x) - 2 * Frame, toPixels(item.Size.Get().y) - 2 * Frame};
        // Green is 1 on white paper, and both blue and red ink lower it.
        EXPECT_LT(page.Mean(inside).y, 0.998f) << static_cast<int>(item.GetItemKind());
    }
    const auto drawn = page.Bounds([](const Vector4f& pixel) { return pixel.z > 0.9f && pixel.x < 0.1f; });
    // 0.09 m times 4000 is 360 pixels; the 200 by 100 image keeps its proportions in the square
    // item, so it is 180 high.
    EXPECT_NEAR(drawn.Width, 360, 3);
    EXPECT_NEAR(drawn.Height, 180, 3);
    EXPECT_GT(page.Count([](const Vector4f& pixel) { return pixel.x > 0.9f && pixel.y < 0.1f; }), 50);
}

} // namespace Model::Plots
