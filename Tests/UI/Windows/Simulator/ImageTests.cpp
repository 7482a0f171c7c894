#include "Core/Imaging/Image.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/UI/Windows/Simulator/ViewTest.h"

#include <filesystem>
#include <future>

namespace UI::Windows {

class ImageTest : public ViewTest {
protected:
    /// Saves the view's image as `name` through the Save image dialog, as a user would. Gives the title of the
    /// window that came after the dialog, or an empty text when none came within a second.
    std::string SaveImageAs(const std::string& name) {
        // The dialogs are the main thread's, which waits for the view meanwhile; so another thread answers them.
        const std::string path = folder.Path() / name;
        const std::string answer =
            "dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save Image$' | head -1);"
            "xdotool windowfocus --sync $dialog sleep 0.3 key alt+n ctrl+a type --delay 5 '" +
            path +
            "'; xdotool key Return;"
            "for attempt in $(seq 20); do"
            "  for window in $(xdotool search --onlyvisible --name .); do"
            "    [ $window != $dialog ] && xdotool getwindowname $window | grep -x 'Save image' &&"
            "      xdotool windowfocus --sync $window key Return && exit 0;"
            "  done; sleep 0.05;"
            "done";
        auto shown = std::async(std::launch::async, [&] { return Tests::RunTool(folder.Path(), answer); });
        Perform(actions.SaveImage);
        const Tests::ByteVector text = shown.get();
        return std::string(text.begin(), text.end());
    }

    /// The largest of the channels in an area of a picture file, from 0 to 1.
    double Brightest(const std::string& name, const std::string& area) {
        const Tests::ByteVector text = Tests::RunTool(folder.Path(), "convert " + name + " -crop " + area +
                                                                         " +repage -format '%[fx:maxima]' info:");
        return std::stod(std::string(text.begin(), text.end()));
    }

    const Tests::TemporaryFolder folder;
};

TEST_F(ImageTest, AWireframeImageIsTheSceneAloneAtTheViewsSize) {
    AddBox({});
    Selection::Select(AddBox({-6, 0, 0}), true);
    node.Grid.Set(false, WithoutUndo);
    Open();

    EXPECT_EQ(SaveImageAs("stage.png"), "");
    const Tests::ByteVector format = Tests::RunTool(folder.Path(), "identify -format '%m %w %h' stage.png");
    EXPECT_EQ(std::string(format.begin(), format.end()), "PNG 800 600");
    EXPECT_GT(Brightest("stage.png", "80x80+360+260"), 0.5) << "the box";
    for (const char* overlay : {"116x36+676+556", "100x100+16+48", "10x90+135+255"})
        EXPECT_EQ(Brightest("stage.png", overlay), 0) << overlay;

    const Tests::Screenshot screen(frame);
    EXPECT_NE(screen.At(694, 574), Color(0, 0, 0)) << "the screen has the buttons";
}

TEST_F(ImageTest, AFailedSaveSaysSoAndLeavesNoFile) {
    AddBox({});
    Open();
    EXPECT_EQ(SaveImageAs("stage.gif"), "Save image\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ImageTest, ALiveImageFitsTheLargestSizeAsked) {
    node.Type.Set(Types::Live, WithoutUndo);
    Open();
    view->WindowHandle::Move(0, 0, 1600, 900);
    ASSERT_TRUE(Tests::PumpUntil([&] {
        Vector2i size;
        view->Invoke([&] { size = view->GetGeometry().Size; });
        return size == Vector2i(1600, 900);
    }));

    const struct {
        std::uint16_t Largest;
        Vector2i Size;
    } cases[] = {{400, {400, 225}}, {2000, {1600, 900}}};
    for (const auto& [largest, size] : cases) {
        const Ref<Image> image = view->RenderLiveViewImage(largest);
        ASSERT_TRUE(image);
        EXPECT_EQ(Vector2i(image->Width(), image->Height()), size) << largest;
    }
}

} // namespace UI::Windows
