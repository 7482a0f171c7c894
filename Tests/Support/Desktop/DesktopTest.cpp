#include "Tests/Support/Desktop/DesktopTest.h"

#include "Platform/Desktop/Dialogs.h"
#include "Platform/System/MessageQueue.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <future>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tests {

namespace Desktop = Core::Windows::Desktop;
using Core::Windows::Rect2i;
using Core::Windows::WindowHandle;
using namespace std::chrono_literals;

DesktopTest::DesktopTest() {
    EXPECT_TRUE(Desktop::Open());
    Desktop::SetCursorPosition({});
}

DesktopTest::~DesktopTest() {
    Desktop::Close();
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    // The beat comes from a thread and not from a timer, as the test may have stopped the clock.
    const std::jthread beat([queue = Platform::MessageQueue::Current()](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            queue->PostLatest(~std::uint64_t{0}, [] {});
            std::this_thread::sleep_for(2ms);
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool held = false;
    Desktop::RunUntil([&] { return (held = done()) || std::chrono::steady_clock::now() > deadline; });
    return held;
}

void Settle() {
    // Each round trip makes the server deliver what it has, to which the program may answer with more.
    for (int round = 0; round < 3; ++round) {
        Desktop::GetCursorPosition();
        const auto end = std::chrono::steady_clock::now() + 10ms;
        int passes = 0;
        std::ignore = PumpUntil([&] { return ++passes > 4 && std::chrono::steady_clock::now() > end; });
    }
}

namespace {

/// Runs a shell command and gives what it printed; a failure fails the test.
std::string RunShell(const std::string& command) {
    std::string text;
    FILE* const pipe = popen(command.c_str(), "re");
    char block[4096];
    while (const std::size_t count = pipe ? std::fread(block, 1, sizeof block, pipe) : 0)
        text.append(block, count);
    EXPECT_TRUE(pipe && pclose(pipe) == 0) << command;
    return text;
}

} // namespace

std::string RunPumping(const std::string& command) {
    auto output = std::async(std::launch::async, [&] { return RunShell(command); });
    EXPECT_TRUE(PumpUntil([&] { return output.wait_for(0s) == std::future_status::ready; })) << command;
    return output.get();
}

std::string InWindow(const std::string& title, const std::string& then) {
    // A search fails when a window goes while it looks, so a window is only taken to be gone after a few searches.
    const std::string search = "xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -1";
    return "(shown() { for again in 1 2 3; do window=$(" + search +
           "); [ \"$window\" ] && return 0; sleep 0.1; done; return 1; };"
           " for try in 1 2 3 4 5; do"
           "  for wait in $(seq 100); do shown && break; done; shown || exit 1;"
           "  xdotool windowactivate --sync $window >/dev/null 2>&1; xdotool sleep 0.2 " +
           then +
           ";"
           "  for wait in $(seq 50); do shown || exit 0; sleep 0.2; done;"
           " done; exit 1)";
}

std::string WhileAnswering(const std::string& answer, const std::function<void()>& asks) {
    std::future<std::string> answered = std::async(std::launch::async, [answer] { return RunShell(answer); });
    // Shared, as a cancellation that is posted may run after this returns.
    const auto cancelled = std::make_shared<std::atomic<int>>(0);
    {
        const std::jthread guard(
            [&, cancelled, queue = Platform::MessageQueue::Current()](const std::stop_token& stop) {
                while (!stop.stop_requested() && answered.wait_for(20ms) != std::future_status::ready) {
                }
                auto deadline = std::chrono::steady_clock::now() + 10s;
                for (; !stop.stop_requested(); std::this_thread::sleep_for(20ms)) {
                    if (std::chrono::steady_clock::now() < deadline)
                        continue;
                    queue->Post([cancelled] {
                        if (Platform::Desktop::CancelInnermostQuestion())
                            ++*cancelled;
                    });
                    deadline += 1s;
                }
            });
        asks();
    }
    EXPECT_EQ(*cancelled, 0) << "A question was still open long after its answer ended: " << answer;
    return answered.get();
}

void Xdotool(const std::string& arguments) {
    RunPumping("xdotool " + arguments);
    Settle();
}

void MouseAt(WindowHandle window, Vector2i position, const std::string& then) {
    const Vector2i onScreen = window.ClientToScreen(position);
    Xdotool("mousemove " + std::to_string(onScreen.x) + " " + std::to_string(onScreen.y) + " " + then);
}

void ShowAndActivate(WindowHandle window) {
    window.Show();
    Settle();
    window.BringToTop();
    Settle();
}

void Later(std::function<void()> call) {
    Platform::MessageQueue::Current()->Post(std::move(call));
}

Screenshot::Screenshot(WindowHandle window) {
    Settle();
    m_size = window.GetClientSize();
    const Vector2i corner = window.ClientToScreen({});
    const String crop = Format("{0}x{1}+{2}+{3}", m_size.x, m_size.y, corner.x, corner.y);
    m_rgb = RunPumping("import -silent -window root -crop " + crop.ToUtf8() + " -depth 8 rgb:-");
    EXPECT_EQ(std::ssize(m_rgb), 3 * m_size.x * m_size.y) << "The window is not wholly on the screen";
}

Color Screenshot::At(int x, int y) const {
    const auto channel = [&](int offset) {
        return static_cast<std::uint8_t>(m_rgb.at(static_cast<std::size_t>(3 * (y * m_size.x + x) + offset)));
    };
    return {channel(0), channel(1), channel(2)};
}

Rect2i Screenshot::Find(const std::function<bool(Color)>& matches) const {
    Rect2i found;
    for (int y = 0; y < m_size.y; ++y)
        for (int x = 0; x < m_size.x; ++x)
            if (matches(At(x, y)))
                found = found.Valid ? Rect2i(std::min(found.Left, x), found.Top, std::max(found.Right, x), y)
                                    : Rect2i(x, y, x, y);
    return found;
}

WindowManager::WindowManager() {
    // The first key that xdotool sends makes its keyboard the source of the server's keyboard, and the server tells
    // every client that the keyboard map has changed. The window manager then lets go of its key bindings and takes
    // them again, and a key that comes meanwhile passes it by and goes to the window with the focus. A key sent before
    // the window manager starts leaves nothing of that for later keys.
    Xdotool("key shift");
    char shell[] = "sh", option[] = "-c", command[] = "exec openbox --sm-disable >/dev/null 2>&1";
    char* const arguments[] = {shell, option, command, nullptr};
    EXPECT_EQ(posix_spawnp(&m_process, shell, nullptr, nullptr, arguments, environ), 0);
    RunPumping("timeout 15 sh -c 'until xprop -root _NET_WORKAREA | grep -q =; do sleep 0.02; done'");
    // Qt learns what the window manager can do only when it connects.
    Desktop::Close();
    EXPECT_TRUE(Desktop::Open());
}

WindowManager::~WindowManager() {
    if (m_process == 0)
        return;
    kill(m_process, SIGTERM);
    waitpid(m_process, nullptr, 0);
    RunPumping("xprop -root -remove _NET_WORKAREA; xprop -root -remove _NET_SUPPORTED");
}

} // namespace Tests
