#pragma once

#include "Tests/Support/Folders.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Tests {

/// One of the programs that users run, started on the test's X server and driven from outside as a user would.
class RunningProgram {
public:
    /// `name` is that of a program at the top of the build folder. It has the test's environment, with the variables
    /// of `environment`, such as "LUMARET_LOG=/tmp/log", in place of the test's own.
    explicit RunningProgram(const std::string& name, const std::vector<std::string>& environment = {});

    /// The same, with at most `addressSpace` bytes of address space, as `ulimit -v` gives.
    RunningProgram(const std::string& name, const std::vector<std::string>& environment, std::size_t addressSpace);

    /// Kills a program that is still running, and whatever it has started.
    ~RunningProgram();

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Waits for the program's window with exactly this title, and gives it the focus. The calls below go to it.
    [[nodiscard]] bool UseWindow(const std::string& title);

    /// Whether it shows a window with exactly this title now.
    bool ShowsWindow(const std::string& title) const;

    /// The id of the window that the calls go to, for xdotool.
    const std::string& GetWindow() const { return m_window; }

    /// Runs xdotool commands, as in `Send("key ctrl+r")`.
    void Send(const std::string& commands) const;
    void Click(int x, int y) const;

    /// Moves the mouse from one point of the window to another with a button held: 1 left, 2 middle, 3 right.
    void Drag(int button, int fromX, int fromY, int toX, int toY) const;

    /// Opens the menu whose title is at `titleX` in the menu bar, and clicks the item `itemY` pixels from the top of
    /// the menu. False when it cannot.
    [[nodiscard]] bool ChooseFromMenu(int titleX, int itemY) const;

    /// Waits until it shows no window with exactly this title.
    [[nodiscard]] bool WaitUntilClosed(const std::string& title,
                                       std::chrono::seconds limit = std::chrono::seconds(60)) const;

    /// Answers the "Open Project" dialog.
    [[nodiscard]] bool OpenProject(const std::filesystem::path& file);

    /// Answers a dialog that asks where to save a file, by its title.
    [[nodiscard]] bool SaveFile(const std::string& title, const std::filesystem::path& file);

    /// Sends it a signal, as a terminal's Ctrl+C or the system's shut-down does.
    void Signal(int signal) const;

    /// Chooses Exit in the File menu.
    void ChooseExit() const;

    /// The mean of the screen's pixels in the window, or in an area of it such as "200x100+12+40": 0 to 1.
    double MeasureBrightness(const std::string& area = {}) const;

    /// The share of the pixels in an area of the window for which a condition on their colour holds, such as
    /// "r > 0.7 && g < 0.2": 0 to 1. The channels run from 0 to 1.
    double MeasureShare(const std::string& area, const std::string& condition) const;

    /// Saves what the screen shows in the window, or in an area of it, as a PNG in a folder of its own.
    std::filesystem::path Photograph(const std::string& area = {});

    /// The share of the pixels that differ by more than a tenth between two pictures of the same size: 0 to 1.
    static double MeasureChange(const std::filesystem::path& before, const std::filesystem::path& after);

    /// The most memory that it has held so far, in bytes.
    std::size_t GetPeakMemory() const;

    /// Whether it has ended; its status stays for WaitForExit.
    bool HasEnded() const;

    /// The exit code; nothing when a signal has ended the program, or it does not end.
    std::optional<int> WaitForExit();

    /// The signal that has ended the program; nothing when it exits by itself, or does not end.
    std::optional<int> WaitForKillingSignal();

    /// Whether a process that it started still runs after it has ended.
    bool HasLeftProcesses() const;

    /// What it has written to standard error.
    std::string GetErrors() const;

    /// The titles of its visible windows and of the one with the focus, for a failure's message.
    std::string DescribeWindows() const;

private:
    void Start(std::vector<std::string> arguments, const std::vector<std::string>& environment);
    /// Its status from `waitpid`, once it has ended.
    std::optional<int> WaitForEnd();
    std::string FindWindow(const std::string& title) const;
    std::string Ask(const std::string& command) const;
    std::string AskAll(const std::string& command) const;
    std::string FindMenu() const;
    bool AnswerFileDialog(const std::string& title, const std::filesystem::path& file);

    TemporaryFolder m_folder;
    int m_process = 0;
    int m_group = 0;
    int m_photographCount = 0;
    std::string m_window;
};

} // namespace Tests
