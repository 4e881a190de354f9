// tovel4 as a process: standard input from /dev/null, the exit status and the files it leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/test_run.h"

namespace {

// Runs the program in `dir` with standard input from /dev/null and its output to files;
// the exit status, or -1 when it did not exit normally.
int run_program(const std::string& program, const std::filesystem::path& dir) {
    const std::string path = std::string(TOVEL_BIN_DIR) + "/" + program;
    const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int in = open("/dev/null", O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0) _exit(126);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        execv(path.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lines(std::initializer_list<std::string> records) {
    std::string text;
    for (const auto& r : records) text += r + "\n";
    return text;
}

void write_basin(const testing_support::TempDir& dir) {
    dir.write("ZATON.AUX", lines({"   4   4 0.1000E+01", "0000", "0210", "0110", "0000",
                                  "   0.100000E+06   0.800000E-06   0.100000E+02   0.100000E+02",
                                  "   0   0   1   0   0", "   3   2 0.1000E+01   0"}));
    dir.write("ZAGA.AUX", lines({"    0.10000E+06    0.40000E-06   1", "0.1000E+010.2000E+010.3000E+01",
                                 "    0.10000E+06    0.80000E-06   1", "0.1000E+010.2000E+010.3000E+01",
                                 "    0.10000E+06    0.16000E-05   1", "0.1000E+010.2000E+010.3000E+01"}));
    dir.write("SCALE.AUX", lines({"   1", "    0.300000E+01", "    0.100000E+01", "    0.200000E+01"}));
}

TEST(Tovel4Process, RunsToItsEndWithInputFromDevNull) {
    testing_support::TempDir dir;
    write_basin(dir);
    ASSERT_EQ(run_program("tovel4", dir.path()), 0) << dir.read("stderr.txt");
    // Trial 2, NG 1: the base field; (2,2) the mean of (2,3) and (3,2); background 10.
    EXPECT_EQ(dir.read("REZUL.AUX"),
              lines({"  0.1100E+02  0.1300E+02  0.8000E-06   0",
                     "0.100000E+020.100000E+020.100000E+020.100000E+02",
                     "0.100000E+020.115000E+020.110000E+020.100000E+02",
                     "0.100000E+020.120000E+020.130000E+020.100000E+02",
                     "0.100000E+020.100000E+020.100000E+020.100000E+02"}));
    EXPECT_EQ(dir.read("ULAZ.AUX"), lines({"   0   2"}));
    EXPECT_TRUE(dir.exists("INFORM1.AUX"));
    EXPECT_NE(dir.read("stdout.txt").find("quadratic error=  0.10E+01"), std::string::npos);
}

TEST(Tovel4Process, RunTimeErrorIsOneLineAndStatusOne) {
    testing_support::TempDir dir;
    write_basin(dir);
    dir.write("REZUL.AUX", "from an earlier run\n");
    EXPECT_EQ(run_program("tovel4", dir.path()), 1);
    const std::string err = dir.read("stderr.txt");
    EXPECT_NE(err.find("tovel4"), std::string::npos);
    EXPECT_NE(err.find("REZUL.AUX"), std::string::npos);
    EXPECT_EQ(dir.read("REZUL.AUX"), "from an earlier run\n");
}

}  // namespace
