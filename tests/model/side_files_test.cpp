// The region side files: free-form records on one line, split over lines or comma
// separated; the record limits; absent files; unreadable records by the two policies.
#include "model/side_files.h"

#include <gtest/gtest.h>

#include <string>

#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using model::BadRecord;
using testing_support::TempDir;

// Runs the readers of piers, boundary definitions, boundary segments and flow points on small
// texts, from the file to an optional vector of records. No file gives an empty optional, an empty
// file an empty vector, and otherwise the complete records are kept in file order up to the limit.
// BadRecord decides whether an unreadable record ends the list quietly or raises
// records::RunError; knots and segments out of range raise it under either policy. GRID is the one
// shared object: its 20 x 30 = 600 knots bound the number of cells in a segment, and so only the
// two segment readers take it.
const model::Grid GRID{20, 30};

TEST(SideFiles, AbsentFileIsNotAnError) {
    TempDir dir;
    EXPECT_FALSE(model::read_opier(dir / "OPIER.AUX", 1000));
    EXPECT_FALSE(model::read_opboun(dir / "OPBOUN.AUX", GRID, 10));
    EXPECT_FALSE(model::read_opboval(dir / "OPBOVAL.AUX", GRID, 20));
    EXPECT_FALSE(model::read_floflx(dir / "FLOFLX.AUX", 20));
}

TEST(SideFiles, RecordsOnOneLineSplitOverLinesOrCommaSeparated) {
    TempDir dir;
    // A record is eight values, however many lines they take. Once the eighth is read, the rest of
    // that line is dropped and the next record starts on a new line, so the words after the third
    // record's last value do no harm.
    dir.write("OPBOVAL.AUX",
              "   3   5   0   1   2   4  0.123E+02   3\n"  // as written in fixed columns
              "3,5,0,1,2,4,1.5,4\n"                        // comma separated
              "3 5 0\n 1 2\n4 2.5\n 1  extra values skipped\n"  // split over lines
              "7 8 1 0 1 0 0.0 2\n");
    const auto segs = model::read_opboval(dir / "OPBOVAL.AUX", GRID, 20);
    ASSERT_TRUE(segs);
    // Seven lines give four records, because the third is spread over four of them.
    ASSERT_EQ(segs->size(), 4u);
    const model::OpenBoundarySegment& a = (*segs)[0];
    EXPECT_EQ(a.segment.i0, 3);
    EXPECT_EQ(a.segment.j0, 5);
    EXPECT_EQ(a.segment.step, 2);
    EXPECT_EQ(a.segment.nstep, 4);
    EXPECT_EQ(a.obv, 12.3f);
    EXPECT_EQ(a.obtype, 3);
    EXPECT_EQ((*segs)[1].obv, 1.5f);
    EXPECT_EQ((*segs)[1].obtype, 4);
    EXPECT_EQ((*segs)[2].obv, 2.5f);
    EXPECT_EQ((*segs)[2].obtype, 1);
    EXPECT_EQ((*segs)[3].segment.i0, 7);
    EXPECT_EQ((*segs)[3].obtype, 2);

    // The cells of 3 5 0 1 2 4: (3,5), (3,7), (3,9), (3,11), (3,13).
    for (int k = 0; k <= 4; ++k) {
        // nstep counts steps, not cells, so k runs from 0 to 4 inclusive. The last cell is j = 5 +
        // 2 * 4 = 13, and i stays at 3 because its direction component is 0.
        EXPECT_EQ(a.segment.cell_i(k), 3);
        EXPECT_EQ(a.segment.cell_j(k), 5 + 2 * k);
    }
}

TEST(SideFiles, EachKindOfRecord) {
    TempDir dir;
    dir.write("OPIER.AUX", "5 7\n6,7\n");
    // Ten values: six for the segment (start, direction, step, nstep), then r1, ob_skip, ob_kind
    // and l in that order. ob_skip is compared as a float although the two values after it are
    // integers.
    dir.write("OPBOUN.AUX", "2 1 1 0 1 3 0.5 1.0 2 7\n");
    dir.write("FLOFLX.AUX", "4 2 1.5\n4 9 -0.5\n");
    const auto piers = model::read_opier(dir / "OPIER.AUX", 1000);
    ASSERT_TRUE(piers);
    ASSERT_EQ(piers->size(), 2u);
    EXPECT_EQ((*piers)[1].i, 6);
    EXPECT_EQ((*piers)[1].j, 7);
    const auto defs = model::read_opboun(dir / "OPBOUN.AUX", GRID, 10);
    ASSERT_TRUE(defs);
    ASSERT_EQ(defs->size(), 1u);
    EXPECT_EQ((*defs)[0].segment.nstep, 3);
    EXPECT_EQ((*defs)[0].r1, 0.5f);
    EXPECT_EQ((*defs)[0].ob_skip, 1.0f);
    EXPECT_EQ((*defs)[0].ob_kind, 2);
    EXPECT_EQ((*defs)[0].l, 7);
    const auto flows = model::read_floflx(dir / "FLOFLX.AUX", 20);
    ASSERT_TRUE(flows);
    ASSERT_EQ(flows->size(), 2u);
    EXPECT_EQ((*flows)[0].flow, 1.5f);
    EXPECT_EQ((*flows)[1].j, 9);
    EXPECT_EQ((*flows)[1].flow, -0.5f);
}

TEST(SideFiles, ReadingStopsAtTheLimitOrTheEnd) {
    TempDir dir;
    std::string text;
    // 21 records are one more than the first limit, so the pair of checks tells a stop at the
    // limit from a stop at the end of the file.
    for (int k = 1; k <= 21; ++k) text += std::to_string(k) + " 2 1.0\n";
    dir.write("FLOFLX.AUX", text);
    EXPECT_EQ(model::read_floflx(dir / "FLOFLX.AUX", 20)->size(), 20u);
    EXPECT_EQ(model::read_floflx(dir / "FLOFLX.AUX", 100)->size(), 21u);

    // A file that exists but holds nothing gives a vector of size zero. Dereferencing the result
    // directly relies on the optional having a value here.
    dir.write("FLOFLX.AUX", "");
    EXPECT_TRUE(model::read_floflx(dir / "FLOFLX.AUX", 20)->empty());

    // A record cut off by the end of the file is not a record.
    dir.write("OPIER.AUX", "5 7\n6\n");
    EXPECT_EQ(model::read_opier(dir / "OPIER.AUX", 1000)->size(), 1u);
}

TEST(SideFiles, UnreadableRecordEndsTheReadingOrIsARunError) {
    TempDir dir;
    // The third record is readable on purpose: a result of one pier shows that EndsReading stops
    // at the bad record and does not skip over it.
    dir.write("OPIER.AUX", "5 7\n6 x\n8 8\n");
    const auto piers = model::read_opier(dir / "OPIER.AUX", 1000, BadRecord::EndsReading);
    ASSERT_TRUE(piers);
    EXPECT_EQ(piers->size(), 1u);
    try {
        model::read_opier(dir / "OPIER.AUX", 1000, BadRecord::Error);
        FAIL() << "no error";
    } catch (const records::RunError& e) {
        // The message counts both records and piers. The two numbers agree here because each pier
        // is one record.
        EXPECT_EQ(std::string(e.what()), "OPIER.AUX: record 2: cannot read pier cell 2");
    }
    // No policy is passed, so this also fixes the default of read_floflx: an unreadable record is
    // an error.
    dir.write("FLOFLX.AUX", "4 2 1.5\n4 2.5 1.0\n");  // J must be an integer
    EXPECT_THROW(model::read_floflx(dir / "FLOFLX.AUX", 20), records::RunError);
}

TEST(SideFiles, OpbovalRewriteInFixedColumns) {
    TempDir dir;
    // The rewrite keeps three significant digits, so 12.345 comes back as 0.123E+02, and the
    // surplus 99 is lost. The file being rewritten exists already, which this writer accepts.
    dir.write("OPBOVAL.AUX", "3,5,0,1,2,4,12.345,3,99\n");
    auto segs = model::read_opboval(dir / "OPBOVAL.AUX", GRID, 100);
    ASSERT_TRUE(segs);
    model::write_opboval(dir / "OPBOVAL.AUX", *segs);
    EXPECT_EQ(dir.read("OPBOVAL.AUX"), "   3   5   0   1   2   4  0.123E+02   3\n");
}

TEST(SideFiles, KnotsAndSegmentsBeyondTheFieldRangeAreRunErrors) {
    // Checked when read, before any arithmetic: a knot outside -9999..9999, a segment whose
    // cells leave that range or outnumber the 600 knots of the grid. A knot within the range
    // but off the grid is read (the programs skip it).
    struct Case {
        const char* file;
        std::string record;
        const char* error;  // nullptr: read
    };
    // The count of cells is nstep + 1, so 2147483647 steps make 2147483648 cells, one more than a
    // 32-bit int holds. With 599 steps the count is exactly 600 and passes; then the last cell
    // decides: 1 - 2 * 599 = -1197 is within range, 1 - 20 * 599 = -11979 is not.
    const Case cases[] = {
        {"OPIER.AUX", "2 -2147483648", "OPIER.AUX: record 1: pier cell 1: the knot 2 -2147483648 lies outside -9999..9999"},
        {"OPIER.AUX", "-9999 9999", nullptr},
        {"FLOFLX.AUX", "5 2147483647 1.0", "FLOFLX.AUX: record 1: flow point 1: the knot 5 2147483647 lies outside -9999..9999"},
        {"OPBOVAL.AUX", "2 9 1 2147483647 1 5 0.000 3", "OPBOVAL.AUX: record 1: open-boundary segment 1: its cells leave -9999..9999"},
        {"OPBOVAL.AUX", "2 9 1 0 1 2147483647 0.000 3", "OPBOVAL.AUX: record 1: open-boundary segment 1: 2147483648 cells, more than the grid has knots"},
        {"OPBOVAL.AUX", "2 9 1 0 1 100000000 0.000 3", "OPBOVAL.AUX: record 1: open-boundary segment 1: 100000001 cells, more than the grid has knots"},
        {"OPBOVAL.AUX", "0 50000 50000 0 1 0 0.000 3", "OPBOVAL.AUX: record 1: open-boundary segment 1: the knot 0 50000 lies outside -9999..9999"},
        {"OPBOVAL.AUX", "1 1 50000 50000 1 0 0.000 3", nullptr},  // one cell: the step is never taken
        {"OPBOVAL.AUX", "1 1 -1 0 2 599 0.000 3", nullptr},          // 600 cells, down to -1197
        {"OPBOVAL.AUX", "1 1 -1 0 20 599 0.000 3", "OPBOVAL.AUX: record 1: open-boundary segment 1: its cells leave -9999..9999"},
        {"OPBOUN.AUX", "1 1 0 -2147483647 2 3 1.0 0.0 1 1", "OPBOUN.AUX: record 1: open-boundary definition 1: its cells leave -9999..9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.record);
        TempDir dir;
        dir.write(c.file, c.record + "\n");
        // Two of the readers are called with EndsReading, and their range errors are still
        // expected: that policy covers text that cannot be read, not values that are out of range.
        const auto read = [&] {
            // The name becomes a std::string so that == compares the text and not the addresses of
            // two literals.
            const std::string f = c.file;
            if (f == "OPIER.AUX") model::read_opier(dir / f, 10);
            if (f == "FLOFLX.AUX") model::read_floflx(dir / f, 10, BadRecord::EndsReading);
            if (f == "OPBOVAL.AUX") model::read_opboval(dir / f, GRID, 10, BadRecord::EndsReading);
            if (f == "OPBOUN.AUX") model::read_opboun(dir / f, GRID, 10);
        };
        if (c.error == nullptr) {
            EXPECT_NO_THROW(read());
            continue;
        }
        try {
            read();
            // Reached when the reader returns normally. ADD_FAILURE records that and lets the
            // remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const records::RunError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
