// Several files changed as one step: with any file call failing, every file stays as it was;
// without a failure, every change is made and nothing is left beside the files.
#include "records/file_changes.h"

#include <gtest/gtest.h>

#include "common/program.h"
#include "support/fault_loop.h"

namespace {

using testing_support::TempDir;

// Two files replaced, one created, one removed, and a removal of a file that is not there.
void change_files(common::Run& run) {
    records::FileChanges changes;
    changes.replace(run.file("SUBFLX.AUX"), {"new fluxes"});
    changes.replace(run.file("CONCEN.AUX"), {"new", "concentrations"});
    changes.replace(run.file("USERC.AUX"), {"a new file"});
    changes.remove(run.file("INPUT.AUX"));
    changes.remove(run.file("NONE.AUX"));
    for (const std::string& line : changes.commit()) run.console.write_record(line);
}

void prepare(TempDir& dir) {
    dir.write("SUBFLX.AUX", "old fluxes\n");
    dir.write("CONCEN.AUX", "old concentrations\n");
    dir.write("INPUT.AUX", "the input\n");
}

TEST(FileChanges, EveryFailedCallLeavesEveryFileAsItWas) {
    // The only failed calls that do not undo the change are the removals of the files set
    // aside at the end (SUBFLX.AUX and CONCEN.AUX; INPUT.AUX, the last change, is removed
    // directly): the change is made, and the console says where the copy stays.
    const auto outcome = testing_support::fault_loop("tovel4", change_files, prepare);
    EXPECT_GT(outcome.failed_runs, 10);
    EXPECT_EQ(outcome.designed_ends, 2);
}

TEST(FileChanges, TheCompleteChange) {
    testing_support::TestMachine m;
    prepare(m.dir);
    ASSERT_FALSE(common::run_program("tovel4", m.run, m.files, change_files));
    EXPECT_EQ(m.dir.read("SUBFLX.AUX"), "new fluxes\n");
    EXPECT_EQ(m.dir.read("CONCEN.AUX"), "new\nconcentrations\n");
    EXPECT_EQ(m.dir.read("USERC.AUX"), "a new file\n");
    EXPECT_FALSE(m.dir.exists("INPUT.AUX"));
    EXPECT_EQ(testing_support::snapshot(m.dir).size(), 3u);  // nothing set aside is left
    EXPECT_TRUE(m.console.lines().empty());
}

TEST(FileChanges, AReadOnlyFileIsRefusedBeforeAnythingChanges) {
    testing_support::TestMachine m;
    prepare(m.dir);
    std::filesystem::permissions(m.dir.path() / "CONCEN.AUX", std::filesystem::perms::owner_read);
    const auto before = testing_support::snapshot(m.dir);
    const auto failure = common::run_program("tovel4", m.run, m.files, change_files);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "tovel4: CONCEN.AUX: is read-only");
    EXPECT_TRUE(testing_support::snapshot(m.dir) == before);
}

}  // namespace
