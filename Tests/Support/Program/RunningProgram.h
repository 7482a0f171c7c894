#pragma once

#include "Tests/Support/Folders.h"

#include <optional>
#include <string>

namespace Tests {

/// One of the programs that users run, started on the test's X server and driven from outside as a user would.
class RunningProgram {
public:
    /// `name` is that of a program at the top of the build folder.
    explicit RunningProgram(const std::string& name);

    /// Kills a program that is still running.
    ~RunningProgram();

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Waits for the program's window with exactly this title, and gives it the focus. The calls below go to it.
    [[nodiscard]] bool UseWindow(const std::string& title);

    /// Runs xdotool commands, as in `Send("key ctrl+r")`.
    void Send(const std::string& commands) const;
    void Click(int x, int y) const;

    /// Answers the "Open Project" dialog.
    [[nodiscard]] bool OpenProject(const std::filesystem::path& file);

    /// Chooses Exit in the File menu.
    void ChooseExit() const;

    /// The mean of the screen's pixels in the window, or in an area of it such as "200x100+12+40": 0 to 1.
    double MeasureBrightness(const std::string& area = {}) const;

    /// The most memory that it has held so far, in bytes.
    std::size_t GetPeakMemory() const;

    /// The exit code; nothing when a signal has ended the program, or it does not end.
    std::optional<int> WaitForExit();

    /// What it has written to standard error.
    std::string GetErrors() const;

    /// The titles of its visible windows and of the one with the focus, for a failure's message.
    std::string DescribeWindows() const;

private:
    /// Whether it has ended; its status stays for WaitForExit.
    bool HasEnded() const;
    std::string Ask(const std::string& command) const;
    std::string AskAll(const std::string& command) const;

    TemporaryFolder m_folder;
    int m_process = 0;
    std::string m_window;
};

} // namespace Tests
