// tovel2 as a real process in a temporary directory, standard input from /dev/null.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

Outcome run_tovel2_process(const testing_support::TempDir& dir) {
    const std::string program = std::string(TOVEL_BIN_DIR) + "/tovel2";
    const std::string out_path = (dir / "stdout.txt").path.string(), err_path = (dir / "stderr.txt").path.string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execl(program.c_str(), "tovel2", static_cast<char*>(nullptr));
        _exit(127);
    }
    Outcome o;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) o.status = WEXITSTATUS(status);
    o.out = dir.read("stdout.txt");
    o.err = dir.read("stderr.txt");
    std::filesystem::remove(dir / "stdout.txt");
    std::filesystem::remove(dir / "stderr.txt");
    return o;
}

solve_test::Zaton small_model() {
    solve_test::Zaton z = solve_test::Zaton::basin(5, 6);
    z.lambda = 1.0e-6f;
    z.q = {{3, 3, 1.0f, 1}};
    z.s = {{2, 2, 1.0f, 0}};
    return z;
}

TEST(Tovel2Process, SolvesInItsWorkingDirectory) {
    testing_support::TempDir dir;
    dir.write("INDCOL.DAT", "1 14\n");
    dir.write("ZATON.AUX", small_model().text());
    const Outcome o = run_tovel2_process(dir);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(o.out, testing::HasSubstr("The field No  3 (the last one) is being calculated."));
    EXPECT_THAT(o.out, testing::HasSubstr(" backward substitution:"));
    const std::string zaga = dir.read("ZAGA.AUX");
    EXPECT_EQ(std::count(zaga.begin(), zaga.end(), '\n'), 15);
    EXPECT_EQ(zaga.substr(0, 35), "    0.10000E+06    0.50000E-06   2\n");
}

TEST(Tovel2Process, EndsOfARunAndTheirExitStatus) {
    {
        testing_support::TempDir dir;  // no INDCOL.DAT: a silent end
        dir.write("ZATON.AUX", small_model().text());
        const Outcome o = run_tovel2_process(dir);
        EXPECT_EQ(o.status, 0);
        EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    }
    {
        testing_support::TempDir dir;  // no ZATON.AUX: a run-time error
        dir.write("INDCOL.DAT", "1 14\n");
        const Outcome o = run_tovel2_process(dir);
        EXPECT_EQ(o.status, 1);
        EXPECT_THAT(o.err, testing::StartsWith("tovel2: ZATON.AUX"));
        EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    }
    {
        testing_support::TempDir dir;  // a mesh error: LOSE.AUX and status 0
        solve_test::Zaton z = small_model();
        z.code(5, 3) = '1';
        dir.write("INDCOL.DAT", "1 14\n");
        dir.write("ZATON.AUX", z.text());
        const Outcome o = run_tovel2_process(dir);
        EXPECT_EQ(o.status, 0);
        EXPECT_THAT(o.out, testing::HasSubstr(" Inappropriate numerical mesh\n"));
        EXPECT_EQ(dir.read("LOSE.AUX"), "\n\n");
        EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    }
}

}  // namespace
