// The process runner: what it passes in and collects, and that every wait ends.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <unistd.h>

#include "support/process.h"

namespace {

using process_testing::Outcome;
using process_testing::run_process;
using process_testing::Start;

Start shell(const std::string& script, int limit_seconds = 20) {
    Start s;
    s.argv = {"/bin/sh", "-c", script};
    s.limit_seconds = limit_seconds;
    return s;
}

TEST(RunProcess, InputOutputErrorAndStatus) {
    Start s = shell("cat; echo problem >&2; exit 3");
    s.input = "first\nsecond";
    const Outcome o = run_process(s);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.out, "first\nsecond");
    EXPECT_EQ(o.err, "problem\n");
    EXPECT_FALSE(o.timed_out);

    // More input and output than a pipe holds, in both directions at once.
    s = shell("cat");
    for (int k = 0; k < 100000; ++k) s.input += "0123456789\n";
    EXPECT_EQ(run_process(s).out, s.input);
}

TEST(RunProcess, WorkdirEnvironmentAndInterleavedErrors) {
    Start s = shell("pwd; echo \"[$TOVEL_PROBE_VALUE]\" >&2; echo last");
    s.workdir = "/";
    s.error_to_output = true;
    s.environment = {{"TOVEL_PROBE_VALUE", "a b"}};
    const Outcome o = run_process(s);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "/\n[a b]\nlast\n");
    EXPECT_EQ(o.err, "");
}

TEST(RunProcess, StandardInputNotOpen) {
    Start s = shell("if [ -e /proc/$$/fd/0 ]; then echo open; else echo closed; fi");
    s.no_input = true;
    EXPECT_EQ(run_process(s).out, "closed\n");
    s.no_input = false;
    EXPECT_EQ(run_process(s).out, "open\n");
}

TEST(RunProcess, SignalAndMissingProgram) {
    const Outcome killed = run_process(shell("kill -TERM $$; sleep 5"));
    EXPECT_EQ(killed.status, -1);
    EXPECT_EQ(killed.signal, SIGTERM);
    EXPECT_FALSE(killed.timed_out);
    EXPECT_EQ(run_process({"/nonexistent/program"}, "", "/").status, 127);
}

// Each of these would keep a runner without a limit waiting far beyond the test's time.
TEST(RunProcess, EveryWaitEndsAtTheLimit) {
    for (const char* script : {"sleep 60",                        // never ends
                               "exec >/dev/null 2>&1; sleep 60",  // closes its output, runs on
                               "sleep 60 & echo started"}) {      // its child keeps the output open
        SCOPED_TRACE(script);
        const Outcome o = run_process(shell(script, 1));
        EXPECT_TRUE(o.timed_out);
        EXPECT_EQ(o.status, -1);
    }
}

TEST(RunForked, CodeOfThisProgramInAChildWithTheSameLimit) {
    Start s;
    s.input = "abc";
    const Outcome o = process_testing::run_forked([] {
        char buf[8];
        const ssize_t n = ::read(0, buf, sizeof buf);
        if (n > 0 && ::write(1, buf, static_cast<std::size_t>(n)) != n) return 1;
        return 4;
    }, s);
    EXPECT_EQ(o.status, 4);
    EXPECT_EQ(o.out, "abc");

    EXPECT_EQ(process_testing::run_forked([] { return ::raise(SIGTERM); }).signal, SIGTERM);
    EXPECT_EQ(process_testing::run_forked([]() -> int { throw 1; }).status, 125);
    s.limit_seconds = 1;
    EXPECT_TRUE(process_testing::run_forked([]() -> int { for (;;) ::pause(); }, s).timed_out);
}

}  // namespace
