#include "support/process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace process_testing {

namespace {

using Clock = std::chrono::steady_clock;

// This process's environment with `changes` set or replaced.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(changes.begin(), changes.end(), [&](const auto& c) { return c.first == name; }))
            env.push_back(entry);
    }
    for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
    return env;
}

std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

long long millis_until(Clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// In the child: the pipes onto the standard descriptors, then `body` (which runs the
// program, or code of this one). Never returns.
[[noreturn]] void start_child(const Start& start, int in[2], int out[2], int err[2], const std::function<int()>& body) {
    if (start.no_input) {
        ::close(0);
    } else {
        ::dup2(in[0], 0);
    }
    ::dup2(out[1], 1);
    ::dup2(start.error_to_output ? out[1] : err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        if (fd > 2) ::close(fd);
    ::signal(SIGPIPE, SIG_DFL);  // as a shell starts it (the runner itself ignores SIGPIPE)
    ::setpgid(0, 0);             // its own group: a timeout ends what it started, too
    if (::chdir(start.workdir.c_str()) != 0) ::_exit(126);
    int status = 125;
    try {
        status = body();
    } catch (...) {
    }
    ::_exit(status);
}

// The child made by `body`, with the pipes and the limit of `start`; everything that can
// fail before the fork is done before it.
Outcome run_child(const Start& start, const std::function<int()>& body) {
    Outcome o;
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    if ((!start.no_input && ::pipe(in) != 0) || ::pipe(out) != 0 || (!start.error_to_output && ::pipe(err) != 0)) {
        for (int* fd : {&in[0], &in[1], &out[0], &out[1], &err[0], &err[1]}) close_fd(*fd);
        return o;
    }
    ::signal(SIGPIPE, SIG_IGN);  // a process that stops reading its input must not end the test

    const pid_t pid = ::fork();
    if (pid == 0) start_child(start, in, out, err, body);
    if (pid > 0) ::setpgid(pid, pid);  // also here: whichever of the two runs first
    close_fd(in[0]);
    close_fd(out[1]);
    close_fd(err[1]);
    if (pid < 0) {
        for (int* fd : {&in[1], &out[0], &err[0]}) close_fd(*fd);
        return o;
    }

    std::size_t written = 0;
    if (start.input.empty()) close_fd(in[1]);
    // Writes take what the pipe holds and return: the output is read in between.
    if (in[1] >= 0) ::fcntl(in[1], F_SETFL, ::fcntl(in[1], F_GETFL) | O_NONBLOCK);
    const auto deadline = Clock::now() + std::chrono::seconds(start.limit_seconds);
    while (out[0] >= 0 || err[0] >= 0) {
        const long long left = millis_until(deadline);
        if (left <= 0) break;
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        if (::poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
        char buf[4096];
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                (k == 0 ? o.out : o.err).append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close_fd(k == 0 ? out[0] : err[0]);
            }
        }
        if (in[1] >= 0 && fds[2].revents != 0) {
            const ssize_t n = ::write(in[1], start.input.data() + written, start.input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == start.input.size()) close_fd(in[1]);
        }
    }
    const bool output_open = out[0] >= 0 || err[0] >= 0;
    for (int* fd : {&in[1], &out[0], &err[0]}) close_fd(*fd);

    // Its output has ended; the process itself ends within the same limit.
    int status = 0;
    bool ended = false;
    while (!output_open) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            ended = true;
            break;
        }
        if ((r < 0 && errno != EINTR) || millis_until(deadline) <= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!ended) {
        if (::kill(-pid, SIGKILL) != 0) ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        o.timed_out = true;
        return o;
    }
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    return o;
}

}  // namespace

Outcome run_process(const Start& start) {
    if (start.argv.empty()) return {};
    std::vector<std::string> argv = start.argv;
    std::vector<std::string> env = environment_with(start.environment);
    std::vector<char*> args = pointers_to(argv), envp = pointers_to(env);
    return run_child(start, [&] {
        ::execve(args[0], args.data(), envp.data());
        return 127;
    });
}

Outcome run_forked(const std::function<int()>& body, const Start& start) { return run_child(start, body); }

Outcome run_process(const std::vector<std::string>& argv, const std::string& input,
                    const std::string& workdir, int limit_seconds) {
    Start start;
    start.argv = argv;
    start.input = input;
    start.workdir = workdir;
    start.limit_seconds = limit_seconds;
    return run_process(start);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace process_testing
