// The terminal is left usable on every exit and on a stop: the probe program runs on a
// pseudo-terminal, shows a box, and ends by a key or by a signal; the test then reads what
// it left behind. And a line wait keeps the mouse out of the line and off the screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct PtyOptions {
    std::string mode = "box";  // what the probe program does
    int ignored = 0;           // a signal that the program finds ignored when it starts (nohup)
    bool output_closed = false;  // standard output a pipe that nobody reads (keys still come
                                 // from the terminal)
    bool as_job = false;       // started by a job-control shell in a process group of its own,
                               // which the terminal's Ctrl-Z stops
};

// The probe program on a pseudo-terminal; the test plays the terminal: it reads the output,
// types keys, and answers a status request (ESC [ 5 n) as a terminal does.
class PtyRun {
public:
    explicit PtyRun(const PtyOptions& o = {}) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string name = ::ptsname(master_);
        int report[2] = {-1, -1};  // the shell tells the test its job's process id
        if (o.as_job && ::pipe(report) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int slave = ::open(name.c_str(), O_RDWR);  // the controlling terminal
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            ::dup2(slave, 2);
            if (slave > 2) ::close(slave);
            ::close(master_);
            ::setenv("TERM", "xterm", 1);
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            ::signal(SIGPIPE, SIG_DFL);
            if (o.ignored != 0) ::signal(o.ignored, SIG_IGN);
            if (o.output_closed) {
                int fds[2];
                if (::pipe(fds) != 0) ::_exit(126);
                ::dup2(fds[1], 1);
                ::close(fds[0]);
                ::close(fds[1]);
            }
            if (o.as_job) run_as_job(o.mode, report);
            exec_probe(o.mode);
        }
        if (o.as_job) {
            ::close(report[1]);
            if (::read(report[0], &job_, sizeof job_) != static_cast<ssize_t>(sizeof job_)) job_ = -1;
            ::close(report[0]);
        } else {
            job_ = pid_;
        }
        slave_ = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    }
    ~PtyRun() {
        if (job_ > 0 && job_ != pid_) ::kill(job_, SIGKILL);
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    bool ok() const { return pid_ > 0 && job_ > 0 && slave_ >= 0; }

    // Reads the output until it holds `text` (from position `from` on) or the process has
    // ended; at most ten seconds.
    bool read_until(const std::string& text, std::size_t from = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (out.find(text, from) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            if (!read_some(static_cast<int>(left))) return out.find(text, from) != std::string::npos;
        }
        return true;
    }
    void drain(int ms) { read_some(ms); }
    // Polls `done` while keeping the output read, for at most ten seconds.
    bool wait_for(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            drain(20);
        }
        return done();
    }
    void type(const std::string& keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
    // The wait status of the process, after at most ten seconds.
    int wait() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            drain(20);  // keeps the terminal drained
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return status;
            }
        }
        return -1;
    }
    bool line_mode() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
    }
    // Mouse reporting as the output last set it.
    bool reporting() const {
        const std::size_t on = out.rfind("\x1b[?1003h"), off = out.rfind("\x1b[?1003l");
        return on != std::string::npos && (off == std::string::npos || off < on);
    }
    // The program is stopped (as by Ctrl-Z).
    bool stopped() const {
        std::ifstream stat("/proc/" + std::to_string(job_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t end = text.rfind(')');
        return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'T';
    }
    pid_t pid() const { return job_; }

    std::string out;
    std::string in_flight;  // sent just before the answer to a status request

private:
    static void exec_probe(const std::string& mode) {
        const std::string probe = std::string(TOVEL_BIN_DIR) + "/tovel_dialog_probe";
        ::execl(probe.c_str(), probe.c_str(), mode.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The shell: the probe runs as its job in the foreground; the shell waits for the job's
    // end (not its stops) and ends as the job did.
    [[noreturn]] static void run_as_job(const std::string& mode, int report[2]) {
        ::close(report[0]);
        const pid_t job = ::fork();
        if (job == 0) {
            ::close(report[1]);
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(0, ::getpid());
            ::signal(SIGTTOU, SIG_DFL);
            exec_probe(mode);
        }
        ::setpgid(job, job);
        if (::write(report[1], &job, sizeof job) != static_cast<ssize_t>(sizeof job)) ::_exit(126);
        ::close(report[1]);
        int status = 0;
        while (::waitpid(job, &status, 0) < 0) {
            if (errno != EINTR) ::_exit(125);
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    // Reads what comes within `ms` and answers the status requests in it; false when the
    // terminal was closed.
    bool read_some(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return true;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        out.append(buf, static_cast<std::size_t>(n));
        for (std::size_t at; (at = out.find("\x1b[5n", answered_)) != std::string::npos;) {
            answered_ = at + 4;
            type(in_flight + "\x1b[0n");
        }
        return true;
    }

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    pid_t job_ = -1;
    bool reaped_ = false;
    std::size_t answered_ = 0;
};

const std::string RESTORED = "\x1b[0m\x1b[?25h\x1b[?1006l\x1b[?1003l\x1b[?1000l";

TEST(TerminalLeftUsable, AfterANormalEnd) {
    PtyRun p;
    ASSERT_TRUE(p.ok());
    ASSERT_TRUE(p.read_until("or by pressing <ENTER>")) << p.out;
    EXPECT_FALSE(p.line_mode());  // keys one at a time while it runs
    EXPECT_NE(p.out.find("\x1b[?1003h\x1b[?1006h"), std::string::npos);  // mouse reporting on
    EXPECT_EQ(p.out.find("\x1b[?1049h"), std::string::npos);             // no alternate screen
    p.type("\r");
    ASSERT_TRUE(p.read_until("CHOICE 1"));
    const int status = p.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(p.out.find("\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h"), std::string::npos) << p.out;
    EXPECT_TRUE(p.line_mode());
}

TEST(TerminalLeftUsable, AfterASignal) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        PtyRun p;
        ASSERT_TRUE(p.ok());
        ASSERT_TRUE(p.read_until("or by pressing <ENTER>")) << p.out;
        EXPECT_FALSE(p.line_mode());
        const std::size_t before = p.out.size();
        ::kill(p.pid(), sig);
        const int status = p.wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << sig;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_NE(p.out.find(RESTORED, before), std::string::npos) << sig;
        EXPECT_TRUE(p.line_mode()) << sig;
    }
}

// Standard output closed by its reader: the run ends by SIGPIPE at its next output, and
// the terminal it takes its keys from is back in line mode.
TEST(TerminalLeftUsable, AfterItsOutputWasClosed) {
    PtyRun p({.output_closed = true});
    ASSERT_TRUE(p.ok());
    ASSERT_TRUE(p.read_until("and execute it by pressing  <ENTER>.")) << p.out;  // the box, on stderr
    EXPECT_FALSE(p.line_mode());
    p.type("\r");
    const int status = p.wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGPIPE);
    EXPECT_TRUE(p.line_mode());
}

// A signal that was ignored when the run started (nohup, a background job) stays ignored:
// the run goes on and ends normally.
TEST(TerminalLeftUsable, ASignalIgnoredAtTheStartStaysIgnored) {
    for (int sig : {SIGHUP, SIGINT}) {
        PtyRun p({.ignored = sig});
        ASSERT_TRUE(p.ok());
        ASSERT_TRUE(p.read_until("or by pressing <ENTER>")) << p.out;
        ::kill(p.pid(), sig);
        p.drain(200);
        p.type("\r");
        ASSERT_TRUE(p.read_until("CHOICE 1")) << sig;
        const int status = p.wait();
        ASSERT_TRUE(WIFEXITED(status)) << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(p.line_mode()) << sig;
    }
}

const std::string MOUSE_ON = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";

// Ctrl-Z: while the program is stopped the terminal is as at exit; when it continues, raw
// mode, mouse reporting, the cursor's position (restored by the terminal), colours and the
// hidden cursor come back, nothing is redrawn, and the chooser takes single keys again.
TEST(TerminalLeftUsable, WhileStoppedByCtrlZ) {
    PtyRun p({.as_job = true});
    ASSERT_TRUE(p.ok());
    ASSERT_TRUE(p.read_until("or by pressing <ENTER>")) << p.out;
    EXPECT_FALSE(p.line_mode());
    const std::size_t before = p.out.size();
    p.type("\x1a");
    ASSERT_TRUE(p.wait_for([&] { return p.stopped(); }));
    p.drain(50);
    EXPECT_TRUE(p.line_mode());
    EXPECT_EQ(p.out.substr(before), "\x1b" "7" + RESTORED);

    const std::size_t stopped_at = p.out.size();
    ::kill(p.pid(), SIGCONT);
    ASSERT_TRUE(p.read_until(MOUSE_ON, stopped_at)) << testing::PrintToString(p.out.substr(stopped_at));
    EXPECT_FALSE(p.line_mode());
    p.drain(50);
    EXPECT_EQ(p.out.substr(stopped_at), "\x1b" "8" "\x1b[?25l" + MOUSE_ON);

    p.type("\x1b[B");  // without Enter: one key at a time
    EXPECT_TRUE(p.read_until("\x1b[0;5;97;41m  Stop", stopped_at)) << testing::PrintToString(p.out.substr(stopped_at));
    p.type("\r");
    ASSERT_TRUE(p.read_until("CHOICE 2"));
    const int status = p.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(p.line_mode());
}

// The line wait of the fit report while the mouse moves: no report reaches the line or the
// screen, neither one sent while the line is typed nor one still on its way when reporting
// went off; the line is read as typed, and the key wait after it has the mouse again.
TEST(TerminalLineWait, MouseReportsReachNeitherTheLineNorTheScreen) {
    const std::string motion = "\x1b[<35;21;12M";
    PtyRun p({.mode = "pause"});
    ASSERT_TRUE(p.ok());
    p.in_flight = motion;
    ASSERT_TRUE(p.wait_for([&] { return p.line_mode(); })) << p.out;
    for (int k = 0; k < 3; ++k) {
        if (p.reporting()) p.type(motion);  // a terminal reports only while reporting is on
        p.drain(20);
    }
    p.type("12.5\r");
    ASSERT_TRUE(p.read_until("LINE [")) << p.out;
    const std::size_t line_at = p.out.find("LINE [") + 6;
    ASSERT_TRUE(p.read_until("]\r", line_at)) << p.out;
    EXPECT_EQ(p.out.substr(line_at, p.out.find("]\r", line_at) - line_at), "12.5");
    EXPECT_NE(p.out.find("12.5\r\n"), std::string::npos);  // the echo of the typed line
    EXPECT_EQ(p.out.find("<35;"), std::string::npos) << testing::PrintToString(p.out);

    ASSERT_TRUE(p.wait_for([&] { return !p.line_mode() && p.reporting(); })) << testing::PrintToString(p.out);
    p.type(motion + "k");
    ASSERT_TRUE(p.read_until("KEY")) << p.out;
    ASSERT_TRUE(p.read_until("\r", p.out.find("KEY")));
    EXPECT_NE(p.out.find("KEY 107\r"), std::string::npos) << testing::PrintToString(p.out);
    const int status = p.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(p.line_mode());
}

}  // namespace
