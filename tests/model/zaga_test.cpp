// ZAGA.AUX: the trial layout byte for byte, reading trial by trial, and the files that must
// end the run (a wrong NG, an end inside a block, an end before a wanted trial).
#include "model/zaga.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using testing_support::TempDir;

// 12 knots, NG 2: column 1 holds 1..12, column 2 holds -0.5, -1.0, ... -6.0.
model::Trial twelve_knot_trial(float e_trial) {
    model::Trial t;
    // The 2 is the NG of the header and has to match the number of blocks added below, since a
    // reader takes that many blocks after the header.
    t.header = {1.0e5f, e_trial, 2};
    t.blocks.resize(2);
    // Twelve knots are two more than a record holds, so each block needs a full record and a short
    // one. The values are exact in float and in four decimal digits, which lets the tests compare
    // with ==.
    for (int k = 1; k <= 12; ++k) {
        t.blocks[0].values.push_back(static_cast<float>(k));
        t.blocks[1].values.push_back(-0.5f * static_cast<float>(k));
    }
    return t;
}

// Block values fill ten columns each, ten to a record, with nothing between them. A negative
// number gives up its leading zero to stay in its field: -0.5 is -.5000E+00. One trial is thus
// five records: the header and two for each of the two blocks.
const char* const TRIAL_RECORDS =
    "    0.10000E+06    0.10000E-05   2\n"
    "0.1000E+010.2000E+010.3000E+010.4000E+010.5000E+010.6000E+010.7000E+010.8000E+010.9000E+010.1000E+02\n"
    "0.1100E+020.1200E+02\n"
    "-.5000E+00-.1000E+01-.1500E+01-.2000E+01-.2500E+01-.3000E+01-.3500E+01-.4000E+01-.4500E+01-.5000E+01\n"
    "-.5500E+01-.6000E+01\n";

TEST(ZagaWriter, TrialOf12KnotsAndTwoColumns) {
    TempDir dir;
    model::ZagaWriter w = model::ZagaWriter::create(dir / "ZAGA.AUX");
    w.write_trial(twelve_knot_trial(1.0e-6f));
    // The file takes its name at commit, so reading it has to wait until then.
    w.commit();
    EXPECT_EQ(dir.read("ZAGA.AUX"), TRIAL_RECORDS);
}

TEST(ZagaWriter, DoubleBlocksAndTheHeaderWrittenApart) {
    TempDir dir;
    model::ZagaWriter w = model::ZagaWriter::create(dir / "ZAGA.AUX");
    // The header comes first, then as many blocks as its NG says. Written in pieces and from
    // doubles, the trial must give the same bytes as write_trial does from floats.
    w.write_header({1.0e5f, 1.0e-6f, 2});
    std::vector<double> col1, col2;
    for (int k = 1; k <= 12; ++k) {
        col1.push_back(k);
        col2.push_back(-0.5 * k);
    }
    w.write_block(col1);
    w.write_block(col2);
    w.commit();
    EXPECT_EQ(dir.read("ZAGA.AUX"), TRIAL_RECORDS);
}

TEST(ZagaWriter, NoFileUntilCommittedAndNoneOverAnExistingOne) {
    TempDir dir;
    {
        // The inner scope destroys the writer without a commit, which is how an abandoned run
        // ends.
        model::ZagaWriter w = model::ZagaWriter::create(dir / "ZAGA.AUX");
        w.write_trial(twelve_knot_trial(1.0e-6f));
        EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    }  // a run that ends here (an error, a failed trial) leaves nothing
    EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    // Counting the directory entries goes further than checking the name: a leftover working file
    // under another name would fail here too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 0);

    dir.write("ZAGA.AUX", "old\n");
    // The refusal comes from create, before any trial is handed over, and the old content
    // survives.
    EXPECT_THROW(model::ZagaWriter::create(dir / "ZAGA.AUX"), records::RunError);
    EXPECT_EQ(dir.read("ZAGA.AUX"), "old\n");
}

TEST(ZagaReader, ReadsTrialByTrial) {
    TempDir dir;
    // Trials follow each other with no separator, so the reader has to find each header by
    // counting the records of the blocks before it.
    dir.write("ZAGA.AUX", std::string(TRIAL_RECORDS) + TRIAL_RECORDS + TRIAL_RECORDS);
    model::ZagaReader r = model::ZagaReader::open(dir / "ZAGA.AUX", 12);
    for (int t = 1; t <= 3; ++t) {
        // The argument is the NG the caller expects. The knot count was fixed at open, because the
        // file does not state it.
        std::optional<model::Trial> trial = r.next_trial(2);
        ASSERT_TRUE(trial) << t;
        EXPECT_EQ(trial->header.disp, 1.0e5f);
        EXPECT_EQ(trial->header.e_trial, 1.0e-6f);
        ASSERT_EQ(trial->blocks.size(), 2u);
        EXPECT_EQ(trial->blocks[0].values, twelve_knot_trial(1.0e-6f).blocks[0].values);
        EXPECT_EQ(trial->blocks[1].values, twelve_knot_trial(1.0e-6f).blocks[1].values);
    }
    EXPECT_EQ(r.trials_read(), 3);
    // An end of file exactly between two trials is an empty optional, not an error. An end inside
    // a trial throws, as the cut files further down show.
    EXPECT_FALSE(r.next_trial());
}

TEST(ZagaReader, RoundTripOfThreeTrials) {
    TempDir dir;
    model::ZagaWriter w = model::ZagaWriter::create(dir / "ZAGA.AUX");
    // Rates with few digits survive the five-digit header field, so the values read back are
    // compared for equality.
    const float rates[] = {0.5e-6f, 1.0e-6f, 2.0e-6f};
    for (float e : rates) w.write_trial(twelve_knot_trial(e));
    w.commit();
    const std::vector<model::Trial> trials = model::read_zaga(dir / "ZAGA.AUX", 12, 3, 2);
    ASSERT_EQ(trials.size(), 3u);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(trials[t].header.e_trial, rates[t]);
}

TEST(ZagaReader, HeaderAndBlocksApart) {
    TempDir dir;
    dir.write("ZAGA.AUX", TRIAL_RECORDS);
    model::ZagaReader r = model::ZagaReader::open(dir / "ZAGA.AUX", 12);
    std::optional<model::TrialHeader> h = r.next_header(2);
    ASSERT_TRUE(h);
    // The last value of column 1 stands on the second record of its block, so this also shows that
    // the block was read whole. Blocks come in file order, hence -0.5 at the front of the next
    // one.
    EXPECT_EQ(r.read_block().values.back(), 12.0f);
    EXPECT_EQ(r.read_block().values.front(), -0.5f);
    // next_header is meaningful only once both blocks of the trial have been taken; here it then
    // meets the end of the file.
    EXPECT_FALSE(r.next_header());
}

TEST(ZagaReader, FilesThatMustEndTheRun) {
    TempDir dir;
    const std::string trial = TRIAL_RECORDS;
    struct Case {
        const char* name;
        std::string text;
        int kount;
        int expected_ng;
        int trials;
    };
    // The cuts fall on record borders: before 0.1100E+02 the first block has 10 of its 12 values,
    // before -.5000E+00 the second has none. In the NG 6 case the expected NG is 6 as well, so a
    // mismatch cannot be what refuses it.
    const std::vector<Case> cases = {
        {"NG other than expected", trial, 12, 3, 1},
        {"end inside the first block", trial.substr(0, trial.find("0.1100E+02")), 12, 2, 1},
        {"end before the second block", trial.substr(0, trial.find("-.5000E+00")), 12, 2, 1},
        {"more knots than the file holds", trial, 13, 2, 1},
        {"end before the wanted trial", trial, 12, 2, 3},
        {"NG 6", "    0.10000E+06    0.10000E-05   6\n", 12, 6, 1},
        {"letters in the header", "    0.10000E+06    0.1000xE-05   2\n", 12, 2, 1},
        {"letters in a block", "    0.10000E+06    0.10000E-05   1\n0.1000E+01 abc\n", 2, 1, 1},
        {"empty file", "", 12, 2, 1},
        {"header cut off", trial + "    0.10000E+06\n", 12, 2, 1},
    };
    for (const Case& c : cases) {
        dir.write("ZAGA.AUX", c.text);
        try {
            // The order of the arguments differs from that of the struct: the number of trials
            // comes before the expected NG. Both are plain ints, so a swap would compile.
            model::read_zaga(dir / "ZAGA.AUX", c.kount, c.trials, c.expected_ng);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const records::RunError& e) {
            // The error carries the bare file name without the directory, and the message must
            // give a record so that the user can find the place.
            EXPECT_EQ(e.file(), "ZAGA.AUX") << c.name;
            EXPECT_NE(std::string(e.what()).find("record"), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(ZagaReader, EndsBeforeTrialNamesTheTrial) {
    TempDir dir;
    dir.write("ZAGA.AUX", TRIAL_RECORDS);
    model::ZagaReader r = model::ZagaReader::open(dir / "ZAGA.AUX", 12);
    ASSERT_TRUE(r.next_trial(2));
    // The first trial was read whole, so this is a clean end. Turning it into an error is left to
    // the caller, who does so with ends_before_trial.
    ASSERT_FALSE(r.next_trial(2));
    try {
        r.ends_before_trial(2);
        FAIL();
    } catch (const records::RunError& e) {
        // The trial that was read took five records, so the missing one is record 6.
        EXPECT_EQ(std::string(e.what()), "ZAGA.AUX: ends before record 6 (trial 2)");
    }
}

TEST(ZagaReader, MissingFileIsARunError) {
    TempDir dir;
    EXPECT_THROW(model::ZagaReader::open(dir / "ZAGA.AUX", 12), records::RunError);
}

}  // namespace
