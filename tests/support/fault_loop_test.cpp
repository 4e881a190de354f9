// The fault-injection loop itself: what a failed run may leave that the loop must see.
#include "support/fault_loop.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "records/record_file.h"
#include "records/run_error.h"

namespace {

using testing_support::TempDir;

// The failures that the loop reports over `body`, as one text; designed ends allowed only
// when `allow_designed_end` says so.
std::string loop_failures(common::ProgramBody body, const std::function<void(TempDir&)>& prepare,
                          std::optional<bool> allow_designed_end = std::nullopt) {
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        if (allow_designed_end) testing_support::fault_loop("tovel9", body, prepare, "", *allow_designed_end);
        else testing_support::fault_loop("tovel9", body, prepare);
    }
    std::string text;
    for (int k = 0; k < results.size(); ++k) text += std::string(results.GetTestPartResult(k).message()) + "\n";
    return text;
}

void sample_in_a_folder(TempDir& dir) {
    std::filesystem::create_directory(dir.path() / "DATA");
    dir.write("DATA/LAKE.PR1", "copy\n");
    dir.write("ZATON.AUX", "model\n");
}

// Removes a file of a folder, then reads a file that a failed call may make unreadable.
void removes_in_a_folder(common::Run& run) {
    records::delete_file(run.file("DATA/LAKE.PR1"));
    records::RecordReader::open_required(run.file("ZATON.AUX"));
}

// Creates a file in a folder; a failure after it is undone with the run.
void creates_in_a_folder(common::Run& run) {
    records::RecordWriter out = records::RecordWriter::open_new_complete(run.file("DATA/LAKE.PR2"));
    out.write_line("copy");
    out.commit();
    records::RecordReader::open_required(run.file("ZATON.AUX"));
}

// A failed write taken for a normal end.
void swallows_a_failed_write(common::Run& run) {
    try {
        records::RecordWriter out = records::RecordWriter::open_new(run.file("LOSE.AUX"));
        out.write_line("x");
        out.close();
    } catch (const records::RunError&) {
    }
}

TEST(FaultLoop, SeesTheFilesOfFolders) {
    EXPECT_NE(loop_failures(removes_in_a_folder, sample_in_a_folder).find("-DATA/LAKE.PR1"), std::string::npos);
    EXPECT_EQ(loop_failures(creates_in_a_folder, sample_in_a_folder), "");
}

TEST(FaultLoop, AFailedCallEndingTheRunNormallyIsAFailureUnlessAllowed) {
    const auto nothing = [](TempDir&) {};
    const std::string failures = loop_failures(swallows_a_failed_write, nothing);
    EXPECT_NE(failures.find("a failed call 2 (write handle"), std::string::npos) << failures;
    EXPECT_NE(failures.find("ended the run normally"), std::string::npos) << failures;
    EXPECT_EQ(loop_failures(swallows_a_failed_write, nothing, true), "");
}

}  // namespace
