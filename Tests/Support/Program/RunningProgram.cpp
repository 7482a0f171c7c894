#include "Tests/Support/Program/RunningProgram.h"

#include "Tests/Support/Eventually.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tests {

RunningProgram::RunningProgram(const std::string& name) {
    std::string path = BuildFolder() / name;
    char* const arguments[] = {path.data(), nullptr};

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (m_folder.Path() / "errors").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    if (posix_spawn(&m_process, path.c_str(), &files, nullptr, arguments, environ) != 0)
        m_process = 0;
    posix_spawn_file_actions_destroy(&files);
}

RunningProgram::~RunningProgram() {
    if (m_process == 0)
        return;
    kill(m_process, SIGKILL);
    waitpid(m_process, nullptr, 0);
}

bool RunningProgram::UseWindow(const std::string& title) {
    const std::string search =
        "xdotool search --all --onlyvisible --limit 1 --pid " + std::to_string(m_process) + " --name '^" + title + "$'";
    if (!Eventually([&] { return !(m_window = Ask(search)).empty(); }))
        return false;
    Send("windowfocus --sync " + m_window);
    return true;
}

void RunningProgram::Send(const std::string& commands) const {
    Ask("xdotool " + commands);
}

void RunningProgram::Click(int x, int y) const {
    Send("mousemove --window " + m_window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

bool RunningProgram::OpenProject(const std::filesystem::path& file) {
    if (!UseWindow("Open Project"))
        return false;

    // The dialog drops the keys that arrive before it is active, and nothing outside the program shows when that is.
    // A key that lands early may also move the focus away from the name box for good, so each try first takes it
    // back with the box's mnemonic.
    const std::string search =
        "xdotool search --all --onlyvisible --pid " + std::to_string(m_process) + " --name '^Open Project$'";
    return Eventually([&] {
        Send("windowfocus --sync " + m_window + " sleep 0.3 key alt+n ctrl+a type --delay 2 '" + file.string() + "'");
        Send("key Return");
        return Eventually([&] { return Ask(search).empty(); }, std::chrono::seconds(10));
    });
}

void RunningProgram::ChooseExit() const {
    // On a busy machine the menu may open after the second click, which then misses Exit: try again.
    (void)Eventually([&] {
        Click(15, 10);
        Send("sleep 0.3");
        Click(30, 34);
        return Eventually([&] { return HasEnded(); }, std::chrono::seconds(10));
    });
}

bool RunningProgram::HasEnded() const {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(m_process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == m_process;
}

double RunningProgram::MeasureBrightness(const std::string& area) const {
    const std::string crop = area.empty() ? "" : " -crop " + area;
    const std::string thousandths = Ask("import -silent -depth 8 -window " + m_window + " ppm:- | convert -" + crop +
                                        " -format '%[fx:int(mean*1000)]' info:");
    return std::atoi(thousandths.c_str()) / 1000.0;
}

std::size_t RunningProgram::GetPeakMemory() const {
    std::ifstream status("/proc/" + std::to_string(m_process) + "/status");
    std::size_t kibibytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:")
            status >> kibibytes;
    }
    return kibibytes * 1024;
}

std::optional<int> RunningProgram::WaitForExit() {
    int status = 0;
    if (m_process == 0 || !Eventually([&] { return waitpid(m_process, &status, WNOHANG) == m_process; }))
        return std::nullopt;
    m_process = 0;
    return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
}

std::string RunningProgram::DescribeWindows() const {
    std::string names;
    const std::string list = "xdotool search --all --onlyvisible --pid " + std::to_string(m_process) + " --name .";
    std::string ids = AskAll(list);
    for (std::size_t start = 0, end; (end = ids.find('\n', start)) != std::string::npos; start = end + 1)
        names += "\"" + Ask("xdotool getwindowname " + ids.substr(start, end - start)) + "\" ";
    return "windows: " + (names.empty() ? std::string("none") : names) +
           "; focus: " + Ask("xdotool getwindowfocus getwindowname");
}

std::string RunningProgram::GetErrors() const {
    std::ifstream file(m_folder.Path() / "errors");
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The first line that a shell command prints.
std::string RunningProgram::Ask(const std::string& command) const {
    const std::string text = AskAll(command);
    return text.substr(0, text.find('\n'));
}

/// All that a shell command prints.
std::string RunningProgram::AskAll(const std::string& command) const {
    std::string text;
    if (FILE* const pipe = popen(command.c_str(), "re")) {
        for (int character; (character = std::fgetc(pipe)) != EOF;)
            text += static_cast<char>(character);
        pclose(pipe);
    }
    return text;
}

} // namespace Tests
