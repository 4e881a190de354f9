// In a real terminal, as a person sees it: the probe program shows a two-option box inside
// tmux (on a private server), the test presses Down and Enter and reads the pane; and, run
// from a shell, the box is stopped by Ctrl-Z and brought back by fg.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <unistd.h>

#include "support/process.h"
#include "support/test_run.h"

namespace {

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

class Tmux {
public:
    explicit Tmux(std::string program, std::string workdir)
        : program_(std::move(program)), workdir_(std::move(workdir)),
          socket_("tovel-test-" + std::to_string(::getpid()) + "-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {}
    ~Tmux() {
        tmux({"kill-server"});
        // The server leaves its socket behind: remove it too.
        const char* base = std::getenv("TMUX_TMPDIR");
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(base && *base ? base : "/tmp") /
                                    ("tmux-" + std::to_string(::getuid())) / socket_, ec);
    }

    process_testing::Outcome tmux(std::vector<std::string> args) {
        std::vector<std::string> argv = {program_, "-L", socket_, "-f", "/dev/null"};
        argv.insert(argv.end(), args.begin(), args.end());
        return process_testing::run_process(argv, "", workdir_, 10);
    }
    std::vector<std::string> capture(bool escapes = false) {
        std::vector<std::string> args = {"capture-pane", "-p", "-t", "probe"};
        if (escapes) args.push_back("-e");
        return process_testing::lines_of(tmux(args).out);
    }
    std::string row(int r, bool escapes = false) {
        const auto rows = capture(escapes);
        return r - 1 < static_cast<int>(rows.size()) ? rows[r - 1] : std::string();
    }
    std::string format(const std::string& f) {
        std::string out = tmux({"display-message", "-p", "-t", "probe", f}).out;
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // Polls until `done` holds, for at most ten seconds.
    bool wait_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

private:
    std::string program_, workdir_, socket_;
};

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool contains(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& r : rows) {
        if (r.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(TerminalSession, TwoOptionBoxAnsweredWithDownAndEnter) {
    const std::string tmux_program = find_program("tmux");
    if (tmux_program.empty()) GTEST_SKIP() << "tmux is not installed";
    testing_support::TempDir dir;
    Tmux t(tmux_program, dir.path().string());
    const std::string probe = std::string(TOVEL_BIN_DIR) + "/tovel_dialog_probe";
    ASSERT_EQ(t.tmux({"start-server", ";", "set-option", "-g", "remain-on-exit", "on", ";",
                      "new-session", "-d", "-x", "80", "-y", "25", "-s", "probe", probe, "box", "linger"})
                  .status,
              0);
    ASSERT_TRUE(t.wait_until([&] { return contains(t.capture(), "or by pressing <ENTER>"); }))
        << testing::PrintToString(t.capture());

    // The box as a person sees it: the double frame drawn in box characters, the texts,
    // the options below it and the chooser's help (tmux reports the mouse).
    const auto rows = t.capture();
    ASSERT_GE(rows.size(), 16u);
    EXPECT_EQ(trimmed(rows[3]), "   \u2554" + repeated("\u2550", 67) + "\u2557");
    EXPECT_EQ(trimmed(rows[4]), "   \u2551 The open boundary has no values." + std::string(34, ' ') + "\u2551");
    EXPECT_EQ(trimmed(rows[5]), "   \u2551 Go on?" + std::string(60, ' ') + "\u2551");
    EXPECT_EQ(trimmed(rows[6]), "   \u255a" + repeated("\u2550", 67) + "\u255d");
    EXPECT_EQ(trimmed(rows[8]), "    Continue");
    EXPECT_EQ(trimmed(rows[9]), "    Stop");
    EXPECT_EQ(trimmed(rows[11]), "  change the option by the mouse or");
    EXPECT_EQ(trimmed(rows[12]), "    by arrow keys and then execute");
    EXPECT_EQ(trimmed(rows[14]), "  the option by the left-mouse-button.");
    EXPECT_EQ(trimmed(rows[15]), "        or by pressing <ENTER>");
    // The normal screen, mouse reporting on, the cursor off while the chooser waits.
    EXPECT_EQ(t.format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 1 0");
    // The first option highlighted: blinking bright white on red; the other black on red.
    EXPECT_NE(t.row(9, true).find("\x1b[5m"), std::string::npos) << t.row(9, true);
    EXPECT_EQ(t.row(10, true).find("\x1b[5m"), std::string::npos) << t.row(10, true);
    EXPECT_NE(t.row(10, true).find("41m"), std::string::npos) << t.row(10, true);

    ASSERT_EQ(t.tmux({"send-keys", "-t", "probe", "Down"}).status, 0);
    EXPECT_TRUE(t.wait_until([&] { return t.row(10, true).find("\x1b[5m") != std::string::npos; }))
        << t.row(10, true);
    EXPECT_EQ(t.row(9, true).find("\x1b[5m"), std::string::npos) << t.row(9, true);

    ASSERT_EQ(t.tmux({"send-keys", "-t", "probe", "Enter"}).status, 0);
    ASSERT_TRUE(t.wait_until([&] { return contains(t.capture(), "CHOICE"); })) << testing::PrintToString(t.capture());
    const auto after = t.capture();
    EXPECT_EQ(trimmed(after[0]), "CHOICE 2");  // the box was cleared away
    EXPECT_FALSE(contains(after, "\u2550"));
    // The terminal is left usable: mouse reporting off, the cursor shown.
    EXPECT_EQ(t.format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
}

// Ctrl-Z at the chooser, run from a shell: the shell gets its terminal back (mouse reporting
// off, the cursor shown, keys echoed by lines); after fg the chooser has raw mode, the mouse
// and its hidden cursor again and takes Down as one key, before any Enter.
TEST(TerminalSession, CtrlZAndFgAtTheChooser) {
    const std::string tmux_program = find_program("tmux");
    const std::string bash = find_program("bash");
    if (tmux_program.empty() || bash.empty()) GTEST_SKIP() << "tmux or bash is not installed";
    testing_support::TempDir dir;
    Tmux t(tmux_program, dir.path().string());
    const std::string probe = std::string(TOVEL_BIN_DIR) + "/tovel_dialog_probe";
    ASSERT_EQ(t.tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "probe", "env", "HISTFILE=/dev/null",
                      "PS1=$ ", bash, "--norc", "--noprofile", "-i"})
                  .status,
              0);
    ASSERT_EQ(t.tmux({"send-keys", "-t", "probe", probe + " box", "Enter"}).status, 0);
    ASSERT_TRUE(t.wait_until([&] { return contains(t.capture(), "or by pressing <ENTER>"); }))
        << testing::PrintToString(t.capture());
    EXPECT_EQ(t.format("#{mouse_any_flag} #{cursor_flag}"), "1 0");

    ASSERT_EQ(t.tmux({"send-keys", "-t", "probe", "C-z"}).status, 0);
    ASSERT_TRUE(t.wait_until([&] { return contains(t.capture(), "Stopped"); })) << testing::PrintToString(t.capture());
    EXPECT_TRUE(t.wait_until([&] { return t.format("#{mouse_any_flag} #{cursor_flag}") == "0 1"; }))
        << t.format("#{mouse_any_flag} #{cursor_flag}");

    ASSERT_EQ(t.tmux({"send-keys", "-t", "probe", "fg", "Enter"}).status, 0);
    EXPECT_TRUE(t.wait_until([&] { return t.format("#{mouse_any_flag} #{cursor_flag}") == "1 0"; }))
        << t.format("#{mouse_any_flag} #{cursor_flag}");
    const auto stop_highlighted = [&] {
        for (const auto& row : t.capture(true)) {
            if (row.find("Stop") != std::string::npos && row.find("Stopped") == std::string::npos &&
                row.find("\x1b[5m") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(stop_highlighted());
    ASSERT_EQ(t.tmux({"send-keys", "-t", "probe", "Down"}).status, 0);
    EXPECT_TRUE(t.wait_until(stop_highlighted)) << testing::PrintToString(t.capture(true));
    ASSERT_EQ(t.tmux({"send-keys", "-t", "probe", "Enter"}).status, 0);
    EXPECT_TRUE(t.wait_until([&] { return contains(t.capture(), "CHOICE 2"); })) << testing::PrintToString(t.capture());
    EXPECT_EQ(t.format("#{mouse_any_flag} #{cursor_flag}"), "0 1");
}

}  // namespace
