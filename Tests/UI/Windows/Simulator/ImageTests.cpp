#include "Core/Imaging/Image.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/UI/Windows/Simulator/ViewTest.h"

#include <filesystem>

namespace UI::Windows {

class ImageTest : public ViewTest {
protected:
    /// Saves the view's image as `name` through the Save image dialog, as a user would. Gives the title of the
    /// message that came after the dialog, or an empty text when none was `expected` and none came within a second.
    std::string SaveImageAs(const std::string& name, bool expected = false) {
        // Keys that come before a window is ready are lost, so the user tries again while it stays. Titles match in
        // any case, so the message is told from the dialog by its window.
        std::string answer = R"(
            shown() { xdotool search --onlyvisible --name '^Save image$' 2>/dev/null; }
            # A search fails when a window goes while it looks, so a window is only taken to be gone after a few.
            gone() { for again in 1 2 3; do shown | grep -qx $1 && return 1; sleep 0.1; done; }
            for wait in $(seq 200); do dialog=$(shown | head -1); [ "$dialog" ] && break; sleep 0.1; done
            [ "$dialog" ] || exit 1
            for try in 1 2 3 4 5; do
                xdotool windowfocus --sync $dialog sleep 0.3 key alt+n ctrl+a type --delay 5 'PATH'
                xdotool key Return
                for wait in $(seq 30); do gone $dialog && break 2; sleep 0.2; done
            done
            for attempt in $(seq WAITS); do
                for window in $(shown); do
                    [ $window = $dialog ] && continue
                    xdotool getwindowname $window
                    for try in 1 2 3 4 5; do
                        xdotool windowfocus --sync $window sleep 0.2 key Return
                        for wait in $(seq 15); do gone $window && exit 0; sleep 0.2; done
                    done
                    exit 1
                done
                sleep 0.05
            done)";
        answer.replace(answer.find("PATH"), 4, (folder.Path() / name).string());
        answer.replace(answer.find("WAITS"), 5, expected ? "400" : "20");
        return Tests::WhileAnswering(answer, [&] { Perform(actions.SaveImage); });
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
    EXPECT_EQ(SaveImageAs("stage.gif", true), "Save image\n");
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
