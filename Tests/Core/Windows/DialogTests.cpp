/*
 * Checks modal windows, the choosers for files and colors, messages and popup menus, and the
 * parsing of file filters. Opening a dialog blocks the caller until it is answered, so the input
 * is always queued first, with Later or through Answer, and runs inside the dialog's own loop.
 * Objects that the queued code refers to stay alive because the blocked call has not returned yet.
 */
#include "Core/Windows/FileFilters.h"
#include "Core/Windows/Menu.h"
#include "Tests/Core/Windows/Fixtures.h"
#include "Tests/Support/Folders.h"

#include <fstream>

#include <sys/inotify.h>
#include <unistd.h>

namespace Core::Windows {

class Dialogs : public ToolkitTest {
protected:
    Dialogs() { ShowAndActivate(Main); }

    /// Gives the input to the dialog that opens next, once it has the keyboard.
    static void Answer(const std::string& input) {
        // The input is copied, since Answer has returned long before this runs.
        Later([input] {
            Settle();
            // This is the middle of Main, which covers 100 to 500 across and 100 to 400 down.
            Xdotool("mousemove 300 250 " + input);
        });
    }
};

TEST_F(Dialogs, AModalWindowHoldsBackInputAndPostsForTheOthers) {
    // Disabled before the dialog opens, and so must still be disabled after it, while Main is
    // enabled again.
    ProbeWindow& disabled = ProbeWindow::TopLevel(Area(0, 0, 10, 10));
    disabled.SetEnabled(false);
    const WindowHandle focus = ProbeWindow::Child(Main);
    focus.SetFocus();
    Main.Mouse = [&](MouseKind kind, auto...) {
        if (kind == MouseKind::LeftDown)
            Log.Add("click outside");
    };

    auto dialog = std::make_unique<ProbeWindow>();
    ProbeWindow& window = *dialog;
    window.Command = [&](int command) {
        // The dialog is still ending here, and this post has to line up behind the one that Main
        // already has waiting.
        Log.Add(Format("command {0}", command));
        window.EndModal();
        Main.PostInvoke([&] { Log.Add("outside, last"); });
    };
    Later([&] {
        // Centred on the middle of Main at 300, 250: 300 - 50 and 250 - 40.
        EXPECT_EQ(window.GetBounds(), Area(250, 210, 100, 80));
        EXPECT_FALSE(Main.IsEnabled());
        // Posted before the one for the dialog's child, yet it runs after it, because Main's posts
        // wait until the dialog has ended.
        Main.PostInvoke([&] { Log.Add("outside, first"); });
        ProbeWindow::Child(window).PostInvoke([&] { Log.Add("inside"); });
        // Must not end the dialog, which goes on until its command. The request is kept and lets
        // Run return below.
        Desktop::Quit();
        Click(Main, {5, 5});
        Xdotool("key Return");
    });
    EXPECT_TRUE(Window::ShowModal(std::move(dialog), Main, "Dialog", WindowFlags::CenterOnOwner, 100, 80));
    Desktop::Run();

    EXPECT_TRUE(Logs("last"));
    // The click on Main is missing from the log: a disabled owner gets no mouse input.
    EXPECT_THAT(Log.Lines(), ElementsAre("inside", "command 1", "outside, first", "outside, last"));
    EXPECT_TRUE(Main.IsEnabled());
    EXPECT_FALSE(disabled.IsEnabled());
    EXPECT_EQ(WindowHandle::GetFocus(), focus);
}

TEST_F(Dialogs, AModalWindowEndsWhenItIsClosedOrItsOwnerGoes) {
    // Closing comes first, as the second round destroys Main, the owner of both dialogs.
    for (const bool byOwner : {false, true}) {
        auto dialog = std::make_unique<ProbeWindow>();
        // The pointer is fetched here because the next line gives the dialog away.
        Later([&, window = dialog.get()] { byOwner ? void(Main.Destroy()) : window->PostClose(); });
        EXPECT_TRUE(Window::ShowModal(std::move(dialog), Main, {}, WindowFlags::None, 100, 80));
    }
}

TEST_F(Dialogs, AModalWindowIsPlacedWhollyInTheWorkArea) {
    const Rect2i work = Desktop::GetWorkArea({});
    // An owner hanging over the right edge, and a dialog larger than the screen.
    const struct {
        Rect2i Owner;
        Vector2i Size;
    } cases[] = {{Area(work.Right - 150, 100, 400, 300), {300, 200}},
                 {Area(100, 100, 400, 300), {work.GetWidth() + 200, work.GetHeight() + 100}}};
    for (const auto& [owner, size] : cases) {
        Main.Move(owner);
        auto dialog = std::make_unique<ProbeWindow>();
        Later([&, window = dialog.get()] {
            const Rect2i bounds = window->GetScreenBounds();
            EXPECT_TRUE(LiesWithItsFrameIn(bounds, work));
            // Centred on its owner, the first dialog would run from 100 pixels inside the right
            // edge to 200 beyond it. It is to be moved left at its full size, no further than
            // needed, and to keep its height on the screen, 50 below the owner's top.
            if (size.x < work.GetWidth()) {
                EXPECT_EQ(bounds.GetSize(), size);
                EXPECT_GT(bounds.Right, work.Right - 20);
                EXPECT_GT(bounds.Top, owner.Top);
            } else {
                EXPECT_GT(bounds.GetWidth(), work.GetWidth() * 9 / 10) << "as large as the work area allows";
            }
            window->EndModal();
        });
        EXPECT_TRUE(Window::ShowModal(std::move(dialog), Main, {},
                                      WindowFlags::CenterOnOwner | WindowFlags::SizeInPixels, size.x, size.y));
    }
}

TEST_F(Dialogs, SavingAddsTheEndingAndAsksBeforeOverwriting) {
    const TemporaryFolder folder;
    const std::string file = std::filesystem::path(folder.Path()) / "stage.png";
    // Cuts off the four characters of .png, which the chooser has to put back.
    const String start = String::FromUtf8(file.substr(0, file.size() - 4));
    String path = start;
    Answer("key Return");
    EXPECT_TRUE(Main.ChooseSaveFile("Save", "Images#*.png#", "png", path));
    EXPECT_EQ(path.ToUtf8(), file);

    // The stream closes at the end of this statement, so the file exists by the time the dialog
    // looks for it.
    std::ofstream(file) << "old";
    path = start;
    // Return brings up the question about overwriting, the first Escape declines it and the second
    // closes the dialog. The path must then be as it was.
    Answer("key Return sleep 0.5 key Escape sleep 0.5 key Escape");
    EXPECT_FALSE(Main.ChooseSaveFile("Save", "Images#*.png#", "png", path));
    EXPECT_EQ(path, start);

    path = String::FromUtf8(file);
    Answer("key Return");
    EXPECT_TRUE(Main.ChooseOpenFile("Open", "Images#*.png#", path));
}

// A file dialog lists a folder and completes a name in it without opening a file there: a guess at a type from what a
// file holds reads the start of one whose name does not tell it, and a read of some files, as of /proc/kmsg, waits for
// ever on the thread that draws the dialog.
TEST_F(Dialogs, AFileDialogListsAndCompletesAFolderWithoutOpeningItsFiles) {
    const TemporaryFolder folder;
    const std::filesystem::path root = folder.Path();
    constexpr char PngSignature[] = "\x89PNG\r\n\x1A\n";
    for (const char* name : {"notes", "show.qvp", "still.png", "stage"})
        std::ofstream(root / name, std::ios::binary).write(PngSignature, sizeof PngSignature - 1);
    std::filesystem::create_directory(root / "Shows");

    // Non-blocking, so that the read loop further down stops when no events are left instead of
    // waiting for more. The watch is added after the files are written, as writing them opens them
    // too.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, root.c_str(), IN_OPEN), 0);
    String path = String::FromUtf8((root / "still.png").string());
    // Typing the folder and an s asks for completion among several names that begin with it.
    Later([typed = root.string() + "/s"] {
        Settle();
        Xdotool("mousemove 300 250 sleep 1 key ctrl+a type --delay 50 '" + typed + "'");
        Xdotool("sleep 2 key Escape sleep 0.5 key Escape");
    });
    EXPECT_FALSE(Main.ChooseSaveFile("Save", "Images#*.png#", "png", path));

    // Folders are opened to list them; files must not be.
    std::vector<std::string> opened;
    // Events are read in place from this buffer, so it needs their alignment.
    alignas(inotify_event) char events[4096];
    for (ssize_t size; (size = read(watch, events, sizeof events)) > 0;) {
        // One read can return several events of different lengths. Each is a fixed part followed
        // by len bytes of name, so a 16 byte header with a 16 byte name is a step of 32.
        for (ssize_t offset = 0; offset < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
            // An event without a name is about the watched folder itself.
            if (event->len != 0 && (event->mask & IN_ISDIR) == 0)
                opened.emplace_back(event->name);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(Dialogs, TheOthersReportTheUsersAnswer) {
    Color color(0x11, 0x22, 0x33, 0x80);
    Answer("key Return");
    EXPECT_TRUE(Main.ChooseColor(color));
    // The color comes back with the alpha of 0x80 it went in with.
    EXPECT_EQ(color.ToArgb(), 0x80112233);

    Answer("key Escape");
    EXPECT_FALSE(Main.ShowMessage("Title", "<b>Sure?", MessageKind::Question));

    UserAction action("Action", true);
    Menu menu;
    menu.AddAction(action);
    Answer("click 1");
    // The click lands at 300, 250, away from the menu, which closes with nothing chosen.
    EXPECT_EQ(menu.TrackPopup(Main, {110, 110}), nullptr);
}

TEST(FileFilters, AreDescriptionsWithTheirPatterns) {
    using Platform::Desktop::FileFilter;
    // Descriptions and pattern lists take turns, each ended by #, with ; between patterns. A
    // description without patterns yields no filter.
    EXPECT_THAT(ParseFileFilters("Images#*.png;*.jpg#All#*.*#"),
                ElementsAre(FileFilter{u"Images", {u"*.png", u"*.jpg"}}, FileFilter{u"All", {u"*.*"}}));
    EXPECT_THAT(ParseFileFilters("Images#"), IsEmpty());
}

} // namespace Core::Windows
