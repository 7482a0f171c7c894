/*
 * Starts a program in a process group of its own and drives its windows through shell tools such
 * as xdotool and ImageMagick, whose printed text is parsed for the answers. UseWindow must succeed
 * first, since it sets the window that clicks, drags and pictures go to. Windows are searched by
 * the program's process id. Waiting for the end collects the status once and forgets the process
 * id, while the group id stays for finding and killing leftovers.
 */
#include "Tests/Support/Program/RunningProgram.h"

#include "Tests/Support/Eventually.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tests {
namespace {

/// All that a shell command prints.
std::string ReadCommand(const std::string& command) {
    std::string text;
    // The "e" closes the pipe on exec, so a program started meanwhile does not inherit it. A pipe
    // that cannot be opened gives empty text.
    if (FILE* const pipe = popen(command.c_str(), "re")) {
        for (int character; (character = std::fgetc(pipe)) != EOF;)
            text += static_cast<char>(character);
        pclose(pipe);
    }
    return text;
}

/// The test's environment, with `changes` in place of its own variables of those names.
std::vector<std::string> ChangeEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> variables = changes;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view name(*variable, std::strcspn(*variable, "="));
        const auto isChanged = [&](const std::string& change) {
            // The '=' must follow right after the name: a change "PATHS=x" does not displace PATH,
            // though it starts with the same letters.
            return change.starts_with(name) && change.size() > name.size() && change[name.size()] == '=';
        };
        if (std::ranges::none_of(changes, isChanged))
            variables.emplace_back(*variable);
    }
    return variables;
}

} // namespace

RunningProgram::RunningProgram(const std::string& name, const std::vector<std::string>& environment) {
    Start({BuildFolder() / name}, environment);
}

// The tool sets the limit on itself and becomes the program, which keeps its id.
RunningProgram::RunningProgram(const std::string& name, const std::vector<std::string>& environment,
                               std::size_t addressSpace) {
    Start({"/usr/bin/prlimit", "--as=" + std::to_string(addressSpace), "--", BuildFolder() / name}, environment);
}

void RunningProgram::Start(std::vector<std::string> arguments, const std::vector<std::string>& environment) {
    std::vector<char*> argumentPointers;
    // The pointers lead into the strings themselves, so neither vector of strings may change until
    // the spawn has returned. Both pointer lists end in null, as posix_spawn requires.
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    std::vector<std::string> variables = ChangeEnvironment(environment);
    std::vector<char*> variablePointers;
    for (std::string& variable : variables)
        variablePointers.push_back(variable.data());
    variablePointers.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard error goes to a file rather than a pipe, so the program never blocks on a full pipe
    // and GetErrors can read it at any time.
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (m_folder.Path() / "errors").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    // A group of its own holds whatever it starts, so that none of it can outlive the test unnoticed.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the new process the leader of its group, so the group's id equals the process
    // id.
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&m_process, argumentPointers.front(), &files, &attributes, argumentPointers.data(),
                    variablePointers.data()) != 0)
        m_process = 0;
    // Kept separately because WaitForEnd clears the process id while others in the group may still
    // run. Both are 0 when the spawn failed.
    m_group = m_process;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
}

RunningProgram::~RunningProgram() {
    // A negative id signals the whole group. The check for 0 matters, as kill would then signal
    // the test's own group.
    if (m_group != 0)
        kill(-m_group, SIGKILL);
    // Collects the killed program so that it does not stay as a zombie; after WaitForEnd there is
    // nothing left to collect.
    if (m_process != 0)
        waitpid(m_process, nullptr, 0);
}

bool RunningProgram::UseWindow(const std::string& title) {
    // Each try stores its result in the member, so a failed wait leaves no window chosen.
    if (!Eventually([&] { return !(m_window = FindWindow(title)).empty(); }))
        return false;
    Send("windowfocus --sync " + m_window);
    return true;
}

bool RunningProgram::ShowsWindow(const std::string& title) const {
    return !FindWindow(title).empty();
}

std::string RunningProgram::FindWindow(const std::string& title) const {
    // With --all a window must match both the process id and the name. The title becomes a regular
    // expression within single quotes, and ^ and $ make it match as a whole.
    return Ask("xdotool search --all --onlyvisible --limit 1 --pid " + std::to_string(m_process) + " --name '^" +
               title + "$'");
}

void RunningProgram::Send(const std::string& commands) const {
    // Returns once xdotool has finished, so successive calls act in order. Its output is dropped.
    Ask("xdotool " + commands);
}

void RunningProgram::Click(int x, int y) const {
    Send("mousemove --window " + m_window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

void RunningProgram::Drag(int button, int fromX, int fromY, int toX, int toY) const {
    constexpr int Steps = 10;
    const std::string held = std::to_string(button);
    std::string commands = "mousemove --window " + m_window + " " + std::to_string(fromX) + " " +
                           std::to_string(fromY) + " mousedown " + held;
    for (int step = 1; step <= Steps; ++step) {
        // Multiplying before dividing keeps the end exact: from 0 to 25, the first step is at 2
        // and the tenth at 25. All steps go into one xdotool run, with pauses that let the program
        // see separate moves.
        const int x = fromX + (toX - fromX) * step / Steps;
        const int y = fromY + (toY - fromY) * step / Steps;
        commands += " sleep 0.05 mousemove --window " + m_window + " " + std::to_string(x) + " " + std::to_string(y);
    }
    Send(commands + " sleep 0.1 mouseup " + held);
}

/// The open menu: the only window of ours that the window manager does not know.
std::string RunningProgram::FindMenu() const {
    return Ask("for window in $(xdotool search --onlyvisible --pid " + std::to_string(m_process) +
               " --name .); do xwininfo -id $window | grep -q 'Override Redirect State: yes' && echo $window; done");
}

bool RunningProgram::ChooseFromMenu(int titleX, int itemY) const {
    // On a busy machine a menu may be mapped some time before it is painted, and a click that comes early is lost.
    const auto isShown = [&](const std::string& menu) {
        const std::string thousandths =
            Ask("import -silent -depth 8 -window " + menu + " ppm:- | convert - -format '%[fx:int(mean*1000)]' info:");
        // The mean brightness comes in thousandths, so a menu counts as painted once it is lighter
        // than half. Failed tools print no number, which reads as 0 and means not yet.
        return std::atoi(thousandths.c_str()) > 500;
    };
    return Eventually([&] {
        Click(titleX, 10);
        std::string menu;
        if (!Eventually([&] { return !(menu = FindMenu()).empty() && isShown(menu); }, std::chrono::seconds(10))) {
            // Closes a menu that may have opened late, so that the next try starts without one.
            Send("key Escape");
            return false;
        }
        Send("mousemove --window " + menu + " 40 " + std::to_string(itemY) + " click 1");
        // A menu that disappears is the sign that the click was taken; otherwise the whole
        // sequence runs again.
        return Eventually([&] { return FindMenu().empty(); }, std::chrono::seconds(10));
    });
}

bool RunningProgram::WaitUntilClosed(const std::string& title, std::chrono::seconds limit) const {
    const std::string search =
        "xdotool search --all --onlyvisible --pid " + std::to_string(m_process) + " --name '^" + title + "$'";
    return Eventually([&] { return Ask(search).empty(); }, limit);
}

bool RunningProgram::OpenProject(const std::filesystem::path& file) {
    return AnswerFileDialog("Open Project", file);
}

bool RunningProgram::SaveFile(const std::string& title, const std::filesystem::path& file) {
    return AnswerFileDialog(title, file);
}

bool RunningProgram::AnswerFileDialog(const std::string& title, const std::filesystem::path& file) {
    // This makes the dialog the current window, and it stays so after closing. Call UseWindow
    // again before the next click, drag or picture.
    if (!UseWindow(title))
        return false;

    // The dialog drops the keys that arrive before it is active, and nothing outside the program shows when that is.
    // A key that lands early may also move the focus away from the name box for good, so each try first takes it
    // back with the box's mnemonic.
    const std::string search =
        "xdotool search --all --onlyvisible --pid " + std::to_string(m_process) + " --name '^" + title + "$'";
    return Eventually([&] {
        // Ctrl+A selects what an earlier try left in the box, so the path replaces it instead of
        // being added to it.
        Send("windowfocus --sync " + m_window + " sleep 0.3 key alt+n ctrl+a type --delay 2 '" + file.string() + "'");
        Send("key Return");
        return Eventually([&] { return Ask(search).empty(); }, std::chrono::seconds(10));
    });
}

void RunningProgram::Signal(int signal) const {
    // The id is 0 after a failed spawn or a collected end, and kill would take 0 for the test's
    // own group.
    if (m_process != 0)
        kill(m_process, signal);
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
    // WNOWAIT leaves the status to be collected later. With WNOHANG the call also succeeds while
    // the program runs, and only the id in the zeroed info tells the two cases apart.
    return waitid(P_PID, static_cast<id_t>(m_process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == m_process;
}

double RunningProgram::MeasureBrightness(const std::string& area) const {
    const std::string crop = area.empty() ? "" : " -crop " + area;
    // The tools print whole thousandths, so a mean of 0.4375 arrives as 437 and becomes 0.437. A
    // failed capture reads as 0, just like a black window.
    const std::string thousandths = Ask("import -silent -depth 8 -window " + m_window + " ppm:- | convert -" + crop +
                                        " -format '%[fx:int(mean*1000)]' info:");
    return std::atoi(thousandths.c_str()) / 1000.0;
}

double RunningProgram::MeasureShare(const std::string& area, const std::string& condition) const {
    // The condition turns each pixel into 1 or 0, so the mean is the share: a quarter of the
    // pixels gives 250, then 0.25.
    const std::string thousandths = Ask("import -silent -depth 8 -window " + m_window + " ppm:- | convert - -crop " +
                                        area + " -fx '" + condition + "' -format '%[fx:int(mean*1000)]' info:");
    return std::atoi(thousandths.c_str()) / 1000.0;
}

std::filesystem::path RunningProgram::Photograph(const std::string& area) {
    // The count gives each picture its own name, so earlier ones remain for MeasureChange.
    const std::filesystem::path file = m_folder.Path() / ("photograph " + std::to_string(++m_photographCount) + ".png");
    // A cropped picture remembers its place in the larger one; +repage drops that offset.
    const std::string crop = area.empty() ? "" : " -crop " + area + " +repage";
    Ask("import -silent -depth 8 -window " + m_window + " ppm:- | convert -" + crop + " '" + file.string() + "'");
    return file;
}

double RunningProgram::MeasureChange(const std::filesystem::path& before, const std::filesystem::path& after) {
    // The count of differing pixels comes on standard error, hence the redirection, and the echo
    // parts it from the pixel total. For a 200x100 picture with 500 changed pixels, the text holds
    // 500 and 20000, which gives 0.025.
    const std::string share = ReadCommand("compare -metric AE -fuzz 10% '" + before.string() + "' '" + after.string() +
                                          "' null: 2>&1; echo; identify -format '%[fx:w*h]' '" + before.string() + "'");
    double changed = 0;
    double all = 0;
    std::sscanf(share.c_str(), "%lf %lf", &changed, &all);
    return all > 0 ? changed / all : 0;
}

std::size_t RunningProgram::GetPeakMemory() const {
    std::ifstream status("/proc/" + std::to_string(m_process) + "/status");
    std::size_t kibibytes = 0;
    for (std::string word; status >> word;) {
        // Linux lists the peak resident size under this word in kibibytes. Ask while the program
        // runs: an ended one no longer has the line, and the result is 0.
        if (word == "VmHWM:")
            status >> kibibytes;
    }
    return kibibytes * 1024;
}

std::optional<int> RunningProgram::WaitForEnd() {
    int status = 0;
    if (m_process == 0 || !Eventually([&] { return waitpid(m_process, &status, WNOHANG) == m_process; }))
        return std::nullopt;
    // The status can be collected only once. Clearing the id keeps later signals and the
    // destructor's wait away from a number that the system may reuse, and makes further calls
    // return nothing.
    m_process = 0;
    return status;
}

std::optional<int> RunningProgram::WaitForExit() {
    const std::optional<int> status = WaitForEnd();
    return status && WIFEXITED(*status) ? std::optional(WEXITSTATUS(*status)) : std::nullopt;
}

std::optional<int> RunningProgram::WaitForKillingSignal() {
    // This uses up the same single status as WaitForExit, so after one of them has seen the end,
    // the other returns nothing.
    const std::optional<int> status = WaitForEnd();
    return status && WIFSIGNALED(*status) ? std::optional(WTERMSIG(*status)) : std::nullopt;
}

bool RunningProgram::HasLeftProcesses() const {
    // Signal 0 only tests whether the group has a member. The program itself counts until its
    // status is collected, so wait for its end first.
    return m_group != 0 && kill(-m_group, 0) == 0;
}

std::string RunningProgram::DescribeWindows() const {
    std::string names;
    const std::string list = "xdotool search --all --onlyvisible --pid " + std::to_string(m_process) + " --name .";
    std::string ids = AskAll(list);
    // Each id ends in a newline: "41\n57\n" gives 41, then 57, and the search stops when no
    // newline is left.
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
    // Without a newline, find gives npos and the whole text is returned.
    return text.substr(0, text.find('\n'));
}

std::string RunningProgram::AskAll(const std::string& command) const {
    return ReadCommand(command);
}

} // namespace Tests
