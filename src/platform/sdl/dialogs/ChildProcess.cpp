// Starting a dialog program without a shell and collecting what it writes.
#include "platform/sdl/dialogs/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Finds a helper program on PATH and runs it to its end while the caller keeps working. runProgram
// hands the child two pipes, gathers what it writes through poll, and waits for its exit status
// only once both pipes have closed. Each idle step, in either phase, calls `waiting`. Whatever
// goes wrong before the child exists leaves `started` false with the system's message in `output`;
// later troubles leave `exitStatus` at -1.
extern char** environ;

namespace platform::dialogs {

namespace {

/// How often `waiting` runs while the program is open, in milliseconds.
constexpr int WAIT_STEP_MS = 40;
/// What is kept of the program's standard error: its last few lines are the message.
constexpr size_t MAX_ERRORS = 4096;

void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

std::filesystem::path findOnPath(const std::string& program) {
    // A name with a slash is already a path, so it is refused instead of being joined to the
    // folders of PATH.
    if (program.empty() || program.find('/') != std::string::npos) return {};
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        // For "/usr/bin:/bin" the first entry ends at 8 and the second starts at 9; with no colon
        // left, end becomes 13 and start 14, which ends the loop.
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        const std::filesystem::path dir = all.substr(start, end - start);
        if (dir.is_absolute()) {
            const std::filesystem::path candidate = dir / program;
            std::error_code ec;
            // Folders can carry the execute permission too, so access alone would accept one. The
            // error code keeps an unreadable entry from throwing.
            if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

ProcessResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const WhileWaiting& waiting) {
    ProcessResult result;
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        result.output = std::strerror(errno);
        for (int* fd : {&out[0], &out[1], &err[0], &err[1]}) closeIfOpen(*fd);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copies of the write ends: while one stays open, read never reports
    // the end of the output and the loop below would not finish.
    closeIfOpen(out[1]);
    closeIfOpen(err[1]);
    if (rc != 0) {
        result.output = std::strerror(rc);
        closeIfOpen(out[0]);
        closeIfOpen(err[0]);
        return result;
    }
    result.started = true;
    char buffer[4096];
    while (out[0] >= 0 || err[0] >= 0) {
        // poll skips a negative descriptor, so a pipe that closeIfOpen has set to -1 drops out
        // while the other is still read.
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, WAIT_STEP_MS);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) {
            if (waiting) waiting();
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? out[0] : err[0];
            if (fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                closeIfOpen(fd);
                continue;
            }
            std::string& into = i == 0 ? result.output : result.errors;
            into.append(buffer, static_cast<size_t>(n));
            if (i == 1 && into.size() > MAX_ERRORS) into.erase(0, into.size() - MAX_ERRORS);
        }
    }
    closeIfOpen(out[0]);
    closeIfOpen(err[0]);
    int status = 0;
    // A program may close its output before it ends, so the exit is polled for without blocking
    // and `waiting` keeps running.
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return result;
        if (waiting) waiting();
        ::usleep(WAIT_STEP_MS * 1000);
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace platform::dialogs
