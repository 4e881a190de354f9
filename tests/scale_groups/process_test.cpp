// tovel3 as a real process, with standard input from /dev/null: every wait must end.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "basin.h"
#include "support/test_run.h"

namespace {

struct Outcome {
    bool ended = false;
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs tovel3 in `dir`; a run that has not ended after a generous time is killed and
// reported as hanging.
Outcome run_tovel3_process(const std::filesystem::path& dir) {
    const std::string program = std::string(TOVEL_BIN_DIR) + "/tovel3";
    const auto out_path = dir / "stdout.txt", err_path = dir / "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Outcome o;
    if (pid < 0) return o;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &o.status, WNOHANG) == pid) {
            o.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!o.ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &o.status, 0);
    }
    o.out = slurp(out_path);
    o.err = slurp(err_path);
    return o;
}

TEST(Tovel3Process, WaitsEndWithoutInput) {
    // No stations and one group: the no-data wait, then the failed fit with its bell and wait.
    testing_support::TempDir dir;
    scale_test::Basin b;
    b.rows = {"00000", "01110", "01210", "00000"};
    dir.write("ZATON.AUX", b.zaton());
    dir.write("ZAGA.AUX", scale_test::zaga_trial({{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}}));
    dir.write("OPBOVAL.AUX", "1 1 0 1 1 4 0.0 3\n");

    const Outcome o = run_tovel3_process(dir.path());
    ASSERT_TRUE(o.ended) << "tovel3 did not end";
    ASSERT_TRUE(WIFEXITED(o.status));
    EXPECT_EQ(WEXITSTATUS(o.status), 0) << o.err;
    EXPECT_NE(o.out.find(" No data on concentation are available to optimize parameters."), std::string::npos);
    EXPECT_NE(o.out.find(" The scaling of inputs has failed due to the singularity of partition matrix."),
              std::string::npos);
    EXPECT_NE(o.out.find(" Press ENTER to continue."), std::string::npos);
    EXPECT_EQ(dir.read("SCALE.AUX"), "   2\n");
    EXPECT_EQ(dir.read("TOCKE.AUX"), "   0.30\n");
    EXPECT_FALSE(dir.exists("TRAGOVI.AUX"));
}

TEST(Tovel3Process, RunTimeErrorIsOneLineAndStatusOne) {
    testing_support::TempDir dir;
    scale_test::Basin b;
    b.rows = {"00000", "01110", "01210", "00000"};
    b.stations = {{2, 2, 1.0f}};
    dir.write("ZATON.AUX", b.zaton());  // no ZAGA.AUX

    const Outcome o = run_tovel3_process(dir.path());
    ASSERT_TRUE(o.ended) << "tovel3 did not end";
    ASSERT_TRUE(WIFEXITED(o.status));
    EXPECT_EQ(WEXITSTATUS(o.status), 1);
    EXPECT_EQ(o.err.rfind("tovel3: ZAGA.AUX", 0), 0u) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1);
    // A failed run leaves the directory as it found it: the station list it began is gone.
    EXPECT_FALSE(dir.exists("TOCKE.AUX"));
    EXPECT_FALSE(dir.exists("SCALE.AUX"));
}

}  // namespace
