// A signal that ends a run removes the run's scratch files; the files interface never blocks
// on a FIFO.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/files.h"
#include "platform/terminal.h"
#include "support/process.h"
#include "support/test_run.h"

namespace {

TEST(SignalFiles, InterruptTermAndHangUpRemoveTheScratchFilesOfTheRun) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        testing_support::TempDir dir;
        const auto temp = platform::temporary_path(dir.path() / "ZAGA.AUX", 7);
        const auto o = process_testing::run_forked([&] {
            ::signal(sig, SIG_DFL);  // as a shell starts a program in the foreground
            platform::RealMachine machine;
            platform::RealFiles files;
            platform::Handle h = -1;
            bool created = false;
            if (files.open_write(temp, platform::OpenMode::Temporary, 0, h, created) != 0) return 2;
            files.write(h, "half a field\n");
            ::raise(sig);
            return 3;  // not reached
        });
        ASSERT_EQ(o.signal, sig) << "status " << o.status << o.err;
        EXPECT_FALSE(std::filesystem::exists(temp)) << sig;
    }
}

TEST(SignalFiles, RenamedOrRemovedScratchFilesAreForgotten) {
    // A scratch file published by a rename is a file of the run's result: a signal after it
    // leaves it alone.
    testing_support::TempDir dir;
    platform::RealFiles files;
    const auto temp = platform::temporary_path(dir.path() / "SCALE.AUX", 1);
    platform::Handle h = -1;
    bool created = false;
    ASSERT_EQ(files.open_write(temp, platform::OpenMode::Temporary, 0, h, created), 0);
    files.close(h);
    ASSERT_EQ(files.rename_no_replace(temp, dir.path() / "SCALE.AUX"), 0);
    platform::remove_temporaries_on_signal();
    EXPECT_TRUE(dir.exists("SCALE.AUX"));
}

}  // namespace
