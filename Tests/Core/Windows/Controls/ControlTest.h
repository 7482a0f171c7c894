#pragma once

#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Desktop/ProbeWindow.h"

namespace Core::Windows::Controls {

using namespace Tests;
using testing::ElementsAre;
using testing::IsEmpty;

/// A shown window to put controls in, and a log that has its commands.
class ControlTest : public DesktopTest {
protected:
    ControlTest() {
        Frame.Command = [this](int command) { Events.Add(Format("command {0}", command)); };
        ShowAndActivate(Frame);
    }
    ~ControlTest() override { Frame.Destroy(); }

    /// What has happened since the last call.
    std::vector<std::string> TakeEvents() {
        Settle();
        std::vector<std::string> lines = Events.Lines();
        Events.Clear();
        return lines;
    }

    static bool ShowsRed(WindowHandle window) {
        return Screenshot(window)
            .Find([](Color color) { return color.Red > 200 && color.Green < 70 && color.Blue < 70; })
            .Valid;
    }

    WindowLog Events;
    ProbeWindow& Frame = ProbeWindow::TopLevel(Rect2i::FromSize({50, 50}, {500, 400}));
};

} // namespace Core::Windows::Controls
