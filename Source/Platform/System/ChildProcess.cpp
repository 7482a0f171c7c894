/*
 * Runs another program with its standard input and output joined to us by two pipes. Start makes
 * the pipes, spawns the program and gives our two ends to the object. Write and Read then move
 * bytes without waiting, and both pass their result through PipeTransferResult. The destructor
 * hangs up first and then collects the program's exit status.
 */
#include "Platform/System/ChildProcess.h"

#include "Platform/System/CurrentThread.h"

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Platform {
namespace {

struct ChildPipe {
    Descriptor ReadEnd;
    Descriptor WriteEnd;

    bool Open() {
        std::array<int, 2> ends{};
        // The child must not inherit our ends: holding a copy of its own input's write end, it
        // would never see end of file. The copies that dup2 makes for it lack the flag.
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            return false;
        ReadEnd = Descriptor(ends[0]);
        WriteEnd = Descriptor(ends[1]);
        return true;
    }
};

// Must directly follow the system call, whose `errno` it reads. A count of 5 gives 5; EAGAIN gives
// 0, so try again later; a count of 0, which is end of file for a read, gives nothing.
std::optional<std::size_t> PipeTransferResult(ssize_t count) {
    if (count > 0)
        return static_cast<std::size_t>(count);
    return count < 0 && (errno == EAGAIN || errno == EINTR) ? std::optional<std::size_t>(0) : std::nullopt;
}

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& directory, std::vector<std::string> arguments) {
    ChildPipe input;
    ChildPipe output;
    if (arguments.empty() || !input.Open() || !output.Open())
        return nullptr;
    // The two ends of a pipe have separate flags, so the child's ends still block as it expects.
    fcntl(input.WriteEnd.Number(), F_SETFL, O_NONBLOCK);
    fcntl(output.ReadEnd.Number(), F_SETFL, O_NONBLOCK);

    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program may ignore SIGPIPE; the child starts as any program does.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t byDefault;
    sigemptyset(&byDefault);
    sigaddset(&byDefault, SIGPIPE);
    pid_t id = 0;
    const bool started =
        posix_spawnattr_setsigdefault(&attributes, &byDefault) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, input.ReadEnd.Number(), STDIN_FILENO) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, output.WriteEnd.Number(), STDOUT_FILENO) == 0 &&
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
        (directory.empty() || posix_spawn_file_actions_addchdir_np(&actions, directory.c_str()) == 0) &&
        posix_spawnp(&id, pointers.front(), &actions, &attributes, pointers.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    return started ? std::make_unique<ChildProcess>(id, std::move(input.WriteEnd), std::move(output.ReadEnd)) : nullptr;
}

ChildProcess::ChildProcess(int id, Descriptor input, Descriptor output)
    : m_id(id), m_input(std::move(input)), m_output(std::move(output)) {}

ChildProcess::~ChildProcess() {
    // The closed input is what tells a program that reads to the end to finish, so it must come
    // before the wait, which has no time limit.
    m_input.Close();
    m_output.Close();
    TEMP_FAILURE_RETRY(waitpid(m_id, nullptr, 0));
}

std::optional<std::size_t> ChildProcess::Write(std::span<const std::uint8_t> data) {
    // A count of 0 from the system would pass for a closed pipe.
    if (data.empty())
        return 0;

    ssize_t count = 0;
    CurrentThread::WithoutBrokenPipeSignal([&] { count = write(m_input.Number(), data.data(), data.size()); });
    return PipeTransferResult(count);
}

std::optional<std::size_t> ChildProcess::Read(std::span<std::uint8_t> data) {
    return PipeTransferResult(read(m_output.Number(), data.data(), data.size()));
}

} // namespace Platform
