// tovel2 as a process under a file-size limit: the write that exceeds it fails with one error
// line instead of the signal that would end the run without a word and leave its scratch file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/process.h"
#include "support/test_run.h"

namespace {

TEST(Tovel2FileLimits, AWriteBeyondTheFileSizeLimitIsARunTimeError) {
    if (!std::filesystem::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no prlimit";
    testing_support::TempDir dir;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/basin"))
        std::filesystem::copy_file(e.path(), dir.path() / e.path().filename());
    const auto o = process_testing::run_process(
        {"/usr/bin/prlimit", "--fsize=1000", std::string(TOVEL_BIN_DIR) + "/tovel2"}, "", dir.path().string());
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.err, "tovel2: ZAGA.AUX: cannot write: File too large\n");
    EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST(Tovel2FileLimits, AFifoInPlaceOfAnInputIsARunTimeError) {
    // A FIFO would block the read for ever: it is refused at once, and nothing is written.
    testing_support::TempDir dir;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/basin"))
        if (e.path().filename() != "DRAGA.AUX") std::filesystem::copy_file(e.path(), dir.path() / e.path().filename());
    ASSERT_EQ(::mkfifo((dir / "DRAGA.AUX").path.c_str(), 0644), 0);
    const auto o = process_testing::run_process({std::string(TOVEL_BIN_DIR) + "/tovel2"}, "", dir.path().string(), 10);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.err, "tovel2: DRAGA.AUX: not a regular file\n");
    EXPECT_FALSE(dir.exists("ZAGA.AUX"));
}

}  // namespace
